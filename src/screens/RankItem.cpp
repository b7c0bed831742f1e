/*
 * Fills one leaderboard row and rewrites its rank as the board moves. Show or ShowRival has to run
 * first, because they store the rank and index that CheckLevel counts from. Text and image
 * references are tested before use, so a row may lack some of them.
 */
#include "screens/RankItem.h"

#include <fmt/format.h>

#include "audio/SoundsManger.h"
#include "data/Saturating.h"
#include "data/UserInfoManager.h"
#include "data/nameLD.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace QVBaseCore {

namespace {
std::string RankText(int rank) {
    return fmt::format("#{0}", rank);
}
}  // namespace

void RankItem::Reflect(eng::FieldVisitor& v) {
    v.Field("mLevel", mLevel);
    v.Field("mName", mName);
    v.Field("mIcon", mIcon);
    v.Field("mBg", mBg);
    v.Field("mScore", mScore);
}

void RankItem::Show(int idx, int score, std::shared_ptr<eng::ImageAsset> icon) {
    _idx = idx;
    const UserInfoManager& record = UserInfoManager::instance();
    _rank = record.Rank();
    if (IsSelf()) {
        if (mLevel) mLevel->text = RankText(_rank);
        if (mScore) mScore->text = fmt::format("{0}", Saturating::Add(score, record.TotalScore()));
        return;
    }
    ShowRival(idx, std::move(icon), nameLD::instance().GetRandomName().name);
}

void RankItem::ShowRival(int idx, std::shared_ptr<eng::ImageAsset> icon, std::string name) {
    _idx = idx;
    _rank = UserInfoManager::instance().Rank();
    // With _rank 50 and idx 3 the row reads #46. Widening idx to 64 bits before negating it keeps
    // even the smallest int from overflowing.
    if (mLevel) mLevel->text = RankText(Saturating::Add(_rank, -int64_t{idx} - 1));
    if (mIcon) mIcon->sprite = std::move(icon);
    if (mName) mName->text = std::move(name);
}

void RankItem::CheckLevel() {
    // One more than ShowRival wrote: with _rank 50 and _idx 3, #46 becomes #47, since the player
    // now stands above this rival.
    if (mLevel) mLevel->text = RankText(Saturating::Add(_rank, -int64_t{_idx}));
}

void RankItem::ResetSelfRank(int rank) {
    if (!mLevel) return;
    std::string text = RankText(rank);
    // The counting tween passes many values that round to the same rank; comparing the texts gives
    // one tick per new number.
    if (mLevel->text != text) {
        if (SoundsManger* sounds = SoundsManger::Instance())
            sounds->PlaySound(AudioSourceType::split, false, 1.0f);
    }
    mLevel->text = std::move(text);
}

}  // namespace QVBaseCore
