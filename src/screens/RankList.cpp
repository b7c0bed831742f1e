/*
 * Builds the result screen's board and plays the player's climb through it. InitUI clears the last
 * board and calls Creat, which places the rival rows in two containers and starts a delayed
 * routine. That routine runs Doanimation, whose tweens lead by completion callbacks to Settle,
 * where the passed rows get new ranks and the Next button appears. The player's row stays in place
 * while the containers move down behind it, so the climb is an illusion made by scrolling.
 */
#include "screens/RankList.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "audio/SoundsManger.h"
#include "data/Saturating.h"
#include "data/nameLD.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "screens/RankItem.h"
#include "screens/RankUI.h"
#include "ui/UIManager.h"

namespace QVBaseCore {

namespace {
// Moves `object` to the end of its parent's children, so it draws above its siblings.
void MakeLastChild(eng::GameObject& object) {
    eng::GameObject* parent = object.parent();
    if (!parent) return;
    object.SetParent(nullptr, false);
    object.SetParent(parent, false);
}
}  // namespace

void RankList::Reflect(eng::FieldVisitor& v) {
    v.Field("mDefaultItem", mDefaultItem);
    v.Field("mSelf", mSelf);
    v.Field("mTopTwo", mTopTwo);
    v.Field("mBottom", mBottom);
    v.Field("mIcons", mIcons);
    v.Field("AnimationTime", AnimationTime);
}

void RankList::Awake() {
    if (mDefaultItem) mDefaultItem->gameObject()->SetActive(false);
}

void RankList::InitUI(int Score) {
    // A start still waiting out its delay would otherwise animate the rebuilt board a second time.
    StopRoutine(_delayed);
    _stayer = {};
    _lastIcon = nullptr;
    for (auto& row : _onUse) {
        if (!row) continue;
        // Rows leave the scrolled containers here; GetFreeItem puts them back under the list when
        // they are reused.
        row->gameObject()->SetParent(nullptr);
        _free.push_back(row);
    }
    _onUse.clear();
    _Bottom.clear();
    // Integer division drops the remainder: a score of 100 gives 4 places, and a score below 21
    // gives none.
    desRank = Score / 21;
    if (mTopTwo) mTopTwo->SetAnchoredPosition({0, 0, 0});
    if (mBottom) mBottom->SetAnchoredPosition({0, 0, 0});
    if (mSelf) {
        auto* self = mSelf->gameObject()->GetComponent<eng::RectTransform>();
        if (self) self->SetAnchoredPosition({0, 0, 0});
        mSelf->transform().SetLocalScale({1, 1, 1});
        mSelf->Show(-1, Score, nullptr);
    }
    Creat();
}

void RankList::Creat() {
    _names.clear();
    // With desRank 4 this places 16 rows, -6 to 9: ten of them (-6 to 3) go to mBottom and six (4
    // to 9) to mTopTwo. The six extra at either end keep rows in reach beyond the player's first
    // and last places.
    for (int idx = -6; idx < desRank + 6; ++idx) {
        RankItem* row = GetFreeItem();
        if (!row) break;
        // A pooled row may be the last board's row 0, which is still inactive if that board never
        // got to its pop.
        row->gameObject()->SetActive(true);
        if (idx == 0) {
            // The rival in the player's starting place: hidden under the player's row until it
            // pops, then left behind as the player climbs, so the slot the player leaves is
            // filled. It draws nothing at random, so every later draw stays as it was.
            _stayer = row;
            // Passing the previous row's name, which is already taken when the table has two or
            // more distinct names, makes DistinctName step on to a later one in the table.
            row->ShowRival(0, NextIcon(), DistinctName(_names.empty() ? "" : _names.back()));
            row->gameObject()->SetActive(false);
        } else {
            row->Show(idx, 0, GetRandomIcon());
            if (row->mName) row->mName->text = DistinctName(row->mName->text);
        }
        // The name is recorded only after DistinctName has run, or the row would find its own name
        // taken.
        if (row->mName) _names.push_back(row->mName->text);
        if (row->mIcon) _lastIcon = row->mIcon->sprite;
        if (auto* rect = row->gameObject()->GetComponent<eng::RectTransform>())
            rect->SetAnchoredPosition({0, kRowSpacing * static_cast<float>(idx), 0});
        if (idx < desRank) {
            if (mBottom) row->gameObject()->SetParent(mBottom->gameObject());
            _Bottom.emplace_back(row);
        } else if (mTopTwo) {
            row->gameObject()->SetParent(mTopTwo->gameObject());
        }
    }
    _delayed = StartRoutine(DelayedAnimation());
}

std::string RankList::DistinctName(const std::string& drawn) const {
    const std::vector<nameModel>& table = nameLD::instance().Rows();
    // With more rows than names a repeat can't be helped: names stay distinct among the
    // nearest (names in the table - 1) rows, many more than a player sees at once.
    std::set<std::string_view> distinct;
    for (const nameModel& row : table) distinct.insert(row.name);
    // With 5 distinct names only the last 4 rows are compared, which leaves at least one name
    // free.
    const size_t window = distinct.empty() ? 0 : distinct.size() - 1;
    auto taken = [&](const std::string& name) {
        const size_t from = _names.size() > window ? _names.size() - window : 0;
        return std::find(_names.begin() + static_cast<std::ptrdiff_t>(from), _names.end(), name) !=
               _names.end();
    };
    // An empty drawn name goes on to the search, unless the table has no names to offer.
    if (table.empty() || (!drawn.empty() && !taken(drawn))) return drawn;
    // The next name in the table's order that isn't on the board yet.
    const auto at = std::find_if(table.begin(), table.end(),
                                 [&](const nameModel& row) { return row.name == drawn; });
    // The search starts just after the drawn name and wraps round the table; a name that isn't in
    // the table starts it at the first entry.
    const size_t start = at == table.end() ? 0 : static_cast<size_t>(at - table.begin()) + 1;
    for (size_t step = 0; step < table.size(); ++step) {
        const std::string& name = table[(start + step) % table.size()].name;
        if (!taken(name)) return name;
    }
    // A fallback for the compiler's sake as much as the caller's: the window is smaller than the
    // number of distinct names, so the loop above finds one.
    return drawn;
}

std::shared_ptr<eng::ImageAsset> RankList::NextIcon() const {
    if (mIcons.empty()) return nullptr;
    const auto at = std::find(mIcons.begin(), mIcons.end(), _lastIcon);
    // Wraps from the last icon to the first, and also takes the first when the last placed icon
    // isn't in the list.
    return at == mIcons.end() || at + 1 == mIcons.end() ? mIcons.front() : *(at + 1);
}

eng::Routine RankList::DelayedAnimation() {
    co_await eng::WaitSeconds(kStartDelay);
    Doanimation();
}

RankItem* RankList::GetFreeItem() {
    RankItem* row = nullptr;
    while (!row && !_free.empty()) {
        // A pooled reference can be null if its row is gone, so the loop discards entries until it
        // meets a live one or runs out.
        row = _free.front().Get();
        _free.pop_front();
    }
    if (!row) {
        if (!mDefaultItem) return nullptr;
        eng::GameObject* copy =
            eng::TemplateLoader::Clone(*mDefaultItem->gameObject(), gameObject());
        row = copy ? copy->GetComponent<RankItem>() : nullptr;
        if (!row) return nullptr;
    }
    row->gameObject()->SetParent(gameObject());
    // Each row handed out is listed here, so the next InitUI can return it to the pool.
    _onUse.emplace_back(row);
    return row;
}

std::shared_ptr<eng::ImageAsset> RankList::GetRandomIcon() {
    if (mIcons.empty()) return nullptr;
    return mIcons[eng::Engine::Current().random().Range(0, static_cast<int>(mIcons.size()))];
}

void RankList::Doanimation() {
    if (!mSelf) return;
    MakeLastChild(*mSelf->gameObject());
    // The rank the board opened with: a loss of focus may record the win (and lower the
    // record's rank) at any time from here on.
    const int rank = mSelf->_rank;
    eng::Tweens::Scale(mSelf->transform(), kPopScale, kPopTime)->OnComplete([this, rank] {
        if (_stayer) _stayer->gameObject()->SetActive(true);
        // One row short of desRank, because Settle moves mBottom the last row. With desRank 4 the
        // scroll is 330: row 4 goes from 440 to 110, just above the player, and row 3 from 330 to
        // 0, from where Settle takes it to -110. With desRank 0 the scroll is -110, so row 0 rises
        // to 110 and clears the player's place.
        const float scroll = static_cast<float>(desRank) * kRowSpacing - kRowSpacing;
        if (mTopTwo)
            eng::UITweens::AnchorPosY(*mTopTwo, mTopTwo->anchoredPosition().y - scroll,
                                      AnimationTime);
        if (mBottom)
            eng::UITweens::AnchorPosY(*mBottom, mBottom->anchoredPosition().y - scroll,
                                      AnimationTime)
                ->OnComplete([this] { Settle(); });
        // Counts in step with the scroll, as both take AnimationTime; from rank 50 with desRank 4
        // it runs down to 46.
        eng::Tweens::Value(this, static_cast<float>(rank),
                           static_cast<float>(Saturating::Add(rank, -int64_t{desRank})),
                           AnimationTime, [this](float value) {
                               if (mSelf) mSelf->ResetSelfRank(Saturating::FromFloat(value));
                           });
    });
}

void RankList::Settle() {
    // Reads the container's position as the scroll left it, so this must run after that tween has
    // ended.
    if (mBottom)
        eng::UITweens::AnchorPosY(*mBottom, mBottom->anchoredPosition().y - kRowSpacing,
                                  kSettleTime)
            ->OnComplete([] {
                if (SoundsManger* sounds = SoundsManger::Instance())
                    sounds->PlaySound(AudioSourceType::finish2, false, 1.0f);
            });
    if (mSelf) eng::Tweens::Scale(mSelf->transform(), 1.0f, kSettleTime);
    // Only rows in mBottom change rank, as those in mTopTwo are still ahead. With rank 50 and
    // desRank 4 the player ends at 46, row 3 changes from 46 to 47, and row 4 keeps 45.
    for (auto& row : _Bottom)
        if (row) row->CheckLevel();
    UIManager* ui = UIManager::Instance();
    UICache* record = ui ? ui->GetUI(UIType::RankUI) : nullptr;
    if (auto* rank = record ? dynamic_cast<RankUI*>(record->UI()) : nullptr)
        if (rank->mNext) rank->mNext->gameObject()->SetActive(true);
}

}  // namespace QVBaseCore
