/*
 * Shows the result of a won level and moves the game on to the next. OnOpen reads the score and
 * InitUI fills the texts, stars and leaderboard from it, while the progress record still holds the
 * level just won. The record changes only in RecordWin, reached either from Next by way of
 * DoMainUIAnimation or from a loss of focus. Two flags, reset at each opening, keep a repeated
 * press or a second path from counting the win twice.
 */
#include "screens/RankUI.h"

#include <fmt/format.h>

#include <charconv>
#include <string>

#include "data/UserInfoManager.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/platform/BrowserPage.h"
#include "engine/platform/Language.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "gameplay/SceneManager.h"
#include "screens/MainUI.h"
#include "screens/RankList.h"
#include "screens/ScreenRegistration.h"
#include "screens/StarRating.h"
#include "services/AdSdkManager.h"
#include "services/AnalyticsSdkManager.h"
#include "ui/UIManager.h"

namespace QVBaseCore {

namespace {

// The score carried by the user data: an int, or text holding a decimal integer.
bool ScoreFrom(const std::any& userdata, int& score) {
    // The pointer form of any_cast gives null for another type instead of throwing, so the text
    // form can be tried next.
    if (const int* value = std::any_cast<int>(&userdata)) {
        score = *value;
        return true;
    }
    const std::string* text = std::any_cast<std::string>(&userdata);
    if (!text) return false;
    const char* end = text->data() + text->size();
    auto [ptr, ec] = std::from_chars(text->data(), end, score);
    // The whole text must be a number: "120" passes, while "120x", an empty text and a value too
    // large for an int fail.
    return ec == std::errc() && ptr == end;
}

}  // namespace

void RankUI::Reflect(eng::FieldVisitor& v) {
    v.Field("mNormaSprite", mNormaSprite);
    v.Field("mMaxSprite", mMaxSprite);
    v.Field("mFillImags", mFillImags);
    v.Field("mLevelText", mLevelText);
    v.Field("mNext", mNext);
    v.Field("mScoreText", mScoreText);
    v.Field("mBestText", mBestText);
    v.Field("mlist", mlist);
}

BC_SCREEN(RankUI, OnNextButtonEvent)

void RankUI::OnOpen(UIType type, std::any userdata) {
    UIBase::OnOpen(type, userdata);
    _movingOn = false;
    _recorded = false;
    _score = 0;
    if (!ScoreFrom(userdata, _score)) {
        // A failed parse may have written a part: "12x" leaves 12 in _score.
        _score = 0;
        eng::Log::Error("RankUI opened without a score; showing 0");
    }
    InitUI();
    const int level = UserInfoManager::instance().CurrentLevel();
    // In a phone's browser: a share button with the score, beside this screen.
    eng::BrowserPage::OfferShare(
        "Ball Cascade",
        fmt::format(fmt::runtime(eng::Tr("I scored {0} on level {1} of Ball Cascade!")), _score,
                    level));
    AnalyticsSdkManager::instance().LogEvent("Level_Sucess",
                                             {{"level_id", fmt::format("{0}", level)}});
}

void RankUI::Close() {
    UIBase::Close();
    eng::BrowserPage::WithdrawShare();
}

std::string RankUI::BestText(int score, int storedBest) {
    // A score equal to the stored best reads as BEST, not NEW BEST. The format is known only at
    // run time because it comes from the translation, hence fmt::runtime.
    if (score > storedBest) return fmt::format(fmt::runtime(eng::Tr("NEW BEST {0}")), score);
    return fmt::format(fmt::runtime(eng::Tr("BEST {0}")), storedBest);
}

void RankUI::InitUI() {
    const UserInfoManager& record = UserInfoManager::instance();
    if (mLevelText)
        mLevelText->text = fmt::format(fmt::runtime(eng::Tr("Level {0}")), record.CurrentLevel());
    if (mScoreText) mScoreText->text = fmt::format("{0}", _score);
    if (mBestText) mBestText->text = BestText(_score, record.BestScore());
    // Stars are emptied before the fills below start, so nothing remains from an earlier opening.
    for (auto& star : mFillImags) {
        if (!star) continue;
        star->fillAmount = 0;
        // Untinted: this screen's unearned sprite is drawn to read as progress on its own,
        // cool where an earned star is gold.
        star->sprite = mNormaSprite;
        star->color = eng::Color{};
    }
    const StarRating t = StarRating::Current();
    auto fill = [this](size_t idx, float target, float delay) {
        if (idx >= mFillImags.size() || !mFillImags[idx]) return;
        eng::UITweens::FillAmount(*mFillImags[idx], target, kFillTime)->SetDelay(delay);
    };
    fill(0, 1.0f, 0);
    // The first star is filled and lit whatever the score, since winning the level earns it.
    OnStarMax(0);
    // A star starts to fill once the threshold before it is reached, and is lit only at its own. A
    // score between t.two and t.three lights the first two, and the third fills by its progress
    // but stays unlit.
    if (_score >= t.one) {
        fill(1, StarRating::Progress(_score, t.one, t.two), kFillTime);
        if (_score >= t.two) OnStarMax(1);
    }
    if (_score >= t.two) {
        // Waits 0.6 s, the time the first two stars take to fill in turn.
        fill(2, StarRating::Progress(_score, t.two, t.three), 2 * kFillTime);
        if (_score >= t.three) OnStarMax(2);
    }
    if (mlist) mlist->InitUI(_score);
    // RankList::Settle shows the button again, so Next can't be pressed before the board has
    // finished.
    if (mNext) mNext->gameObject()->SetActive(false);
}

void RankUI::OnStarMax(int idx) {
    if (idx < 0 || idx >= static_cast<int>(mFillImags.size()) || !mFillImags[idx]) return;
    StarRating::Light(*mFillImags[idx], mMaxSprite);
}

void RankUI::OnNextButtonEvent() {
    if (_movingOn) return;
    _movingOn = true;
    BaseAdSdk* ads = AdSdkManager::instance();
    // The level just won, whether or not a loss of focus has recorded it already.
    const int level = UserInfoManager::instance().CurrentLevel() - (_recorded ? 1 : 0);
    if (level < 2 || !ads->isCanShowInterstital) {
        DoMainUIAnimation();
        return;
    }
    // The ad's callbacks may run after this screen is gone; the reference is tested then, where a
    // captured this could dangle.
    eng::Ref<RankUI> self(this);
    auto moveOn = [self] {
        if (self) self->DoMainUIAnimation();
    };
    ads->ShowInterstitial(moveOn, {}, moveOn, [moveOn](bool) { moveOn(); });
}

void RankUI::RecordWin() {
    // Without this test, losing focus and then pressing Next would raise the level twice.
    if (_recorded) return;
    _recorded = true;
    UserInfoManager& record = UserInfoManager::instance();
    record.SetScore(_score);
    record.NextLevel();
    // Straight to disk: a run that ends any other way (killed, crashed, a lost display) must
    // not take the win with it.
    record.SaveUserInfo();
}

void RankUI::OnApplicationFocus(bool hasFocus) {
    // The game may never come back (quit, logout): keep the win shown here.
    UIManager* ui = UIManager::Instance();
    // Only an open screen holds a win to record; while it is closed, _score may be left over from
    // an earlier level.
    if (!hasFocus && ui && ui->IsOpen(UIType::RankUI)) RecordWin();
}

void RankUI::DoMainUIAnimation() {
    // Comes before OnGameEnd, so the scene moves on with the win already in the record. It does
    // nothing if a loss of focus got there first.
    RecordWin();
    if (SceneManager* scene = SceneManager::Instance()) scene->OnGameEnd();
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->CloseUI(UIType::RankUI);
    UICache* main = ui->GetUI(UIType::MainUI);
    if (auto* screen = main ? dynamic_cast<MainUI*>(main->UI()) : nullptr)
        screen->DoTopButtonAnimation();
}

}  // namespace QVBaseCore
