#include "app/host/RunMeasure.h"

#include <nlohmann/json.hpp>

namespace QVBaseCore {

void RunMeasure::Read(std::string_view line) {
    if (done_ || line.empty() || line.front() != '{') return;
    const auto has = [line](std::string_view s) { return line.find(s) != line.npos; };
    if (levelTime_) {
        // The count has ended: the wait goes on until the player sees the result.
        if (has("\"kind\":\"screen\",\"action\":\"open\",\"name\":\"RankUI\"") ||
            has("\"kind\":\"screen\",\"action\":\"open\",\"name\":\"FailureUI\"")) {
            resultShown_ = nlohmann::json::parse(line, nullptr, false).value("time", 0.0);
            done_ = true;
        }
        return;
    }
    if (has("\"RewardedVideoAdRewarded\"")) {
        ++videos_;
        return;
    }
    if (has("\"FailureUI\"") && has("\"open\"")) {
        done_ = true;  // lost in play: the rest is retries
        return;
    }
    // Most lines are the counters' posts; only their zeros (last ball out) matter.
    if (has("OnBall") && !has("\"payload\":0}")) return;
    // Only four posts matter; any other line is left unparsed.
    if (!has("\"name\":\"OnBallShootCountChange\"") && !has("\"name\":\"OnTopAllBallCollected\"") &&
        !has("\"name\":\"OnBallTopCountChange\"") && !has("\"name\":\"OnBottomAllBallCollected\""))
        return;
    const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    if (!event.is_object() || event.value("kind", "") != "post") return;
    const std::string name = event.value("name", "");
    const auto payload = event.find("payload");
    const bool zero = payload != event.end() && payload->is_number() && *payload == 0;
    const double t = event.value("time", 0.0);
    if (name == "OnBallShootCountChange" && zero && !topEnd_) {
        lastFire_ = t;
    } else if (name == "OnTopAllBallCollected" && !topEnd_) {
        topEnd_ = t;
    } else if (name == "OnBallTopCountChange" && zero && topEnd_) {
        lastPour_ = t;  // in the bottom view the pour posts its remaining balls here
    } else if (name == "OnBottomAllBallCollected") {
        levelTime_ = t;
    }
}

std::optional<double> RunMeasure::topWait() const {
    if (!lastFire_ || !topEnd_) return {};
    return *topEnd_ - *lastFire_;
}

std::optional<double> RunMeasure::bottomWait() const {
    if (!resultShown_ || !lastPour_) return {};
    return *resultShown_ - *lastPour_;
}

}  // namespace QVBaseCore
