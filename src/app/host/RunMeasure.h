#pragma once

#include <optional>
#include <string_view>

namespace QVBaseCore {

// Reads a level's trace as it is written and tells when the balance tool has what it needs:
// the result screen opening after the count's end (the rank screen, or the failure screen of
// a level lost by its score), or the failure screen of a level lost in play. Until then it
// takes the phase times: the last ball fired, the top phase's end, the last ball poured, the
// count's end (the bottom view's "OnBottomAllBallCollected"), and the rewarded videos watched
// during play. Lines after that point are not the played level's (a retry, the next offer)
// and are left out.
class RunMeasure {
  public:
    // One trace line (a JSON object, with or without its newline).
    void Read(std::string_view line);
    // The level's count ended or its failure screen opened.
    bool done() const { return done_; }

    bool ended() const { return levelTime_.has_value(); }
    int videos() const { return videos_; }
    // Game seconds: the count's end; from the last fired ball to the top phase's end; from the
    // last poured ball to the result screen opening. Empty when not seen.
    std::optional<double> levelTime() const { return levelTime_; }
    std::optional<double> topWait() const;
    std::optional<double> bottomWait() const;

  private:
    bool done_ = false;
    int videos_ = 0;
    std::optional<double> lastFire_, topEnd_, lastPour_, levelTime_, resultShown_;
};

}  // namespace QVBaseCore
