#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

namespace eng {

Ease TweenManager::defaultEase = Ease::OutQuad;

TweenPtr TweenManager::Add(TweenPtr tween) {
    tweens_.push_back(tween);
    fresh_.push_back(true);
    return tween;
}

void TweenManager::Tick(float gameDt, float realDt) {
    // Tweens made since the last tick start counting from now, so a 0.3 s tween made in
    // frame F ends in the frame 0.3 s after F.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenPtr t = tweens_[i];
        const bool fresh = fresh_[i];
        fresh_[i] = false;
        try {
            t->Advance(fresh ? 0 : gameDt, fresh ? 0 : realDt);
        } catch (const std::exception& e) {
            Log::Error(std::string("tween callback failed: ") + e.what());
            t->Kill();
        }
    }
    size_t out = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        if (!tweens_[i]->IsActive()) continue;
        tweens_[out] = std::move(tweens_[i]);
        fresh_[out] = fresh_[i];
        ++out;
    }
    tweens_.resize(out);
    fresh_.resize(out);
}

void TweenManager::KillAll() {
    for (auto& t : tweens_) t->Kill();
    tweens_.clear();
    fresh_.clear();
}

}  // namespace eng
