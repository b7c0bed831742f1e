#pragma once

#include <memory>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Object.h"
#include "ui/UIBase.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

namespace QVBaseCore {

class RankList;

// The result and rank screen of a won level (UIType RankUI), opened by the star show with the
// score as user data: the level caption, the score, the best-score figure, three stars filled
// one after the other and lit at once where earned, and the leaderboard. Its Next button
// (shown when the leaderboard has settled) records the score, raises the level, saves the
// record and starts the next one, after an interstitial from level 2 on when the ad service
// allows one. Losing focus (quitting included) while the screen is open records and saves
// the win at once; Next then moves on without recording it again.
//
// The best-score figure reads "BEST {0}" with the best score the record will hold once this
// level is recorded (the larger of the score and the stored best), or "NEW BEST {0}" when this
// score beats the stored best.
class RankUI : public UIBase {
  public:
    std::shared_ptr<eng::ImageAsset> mNormaSprite;
    std::shared_ptr<eng::ImageAsset> mMaxSprite;
    std::vector<eng::Ref<eng::Image>> mFillImags;
    eng::Ref<eng::Text> mLevelText;
    eng::Ref<eng::Button> mNext;
    eng::Ref<eng::Text> mScoreText;
    eng::Ref<eng::Text> mBestText;
    int _score = 0;
    eng::Ref<RankList> mlist;

    static constexpr float kFillTime = 0.3f;

    // The user data is the score (an int, or its decimal text); anything else counts as 0
    // and is logged.
    void OnOpen(UIType type, std::any userdata) override;
    void Close() override;
    void InitUI();
    void OnStarMax(int idx);
    void OnNextButtonEvent();
    void DoMainUIAnimation();
    void OnApplicationFocus(bool hasFocus) override;

    // The best-score figure for a score against the stored best.
    static std::string BestText(int score, int storedBest);

    BC_COMPONENT(RankUI)
    // Authored: "mNormaSprite", "mMaxSprite", "mFillImags", "mLevelText", "mNext",
    // "mScoreText", "mBestText", "mlist".
    void Reflect(eng::FieldVisitor& v) override;

  private:
    // Set by the first Next of an opening: a second press while an interstitial is on screen
    // must not record the level twice.
    bool _movingOn = false;
    // Set once this opening's win is in the record (by Next or by a loss of focus).
    bool _recorded = false;

    // SetScore, NextLevel and a save, once per opening.
    void RecordWin();
};

}  // namespace QVBaseCore
