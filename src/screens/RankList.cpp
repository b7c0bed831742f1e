#include "screens/RankList.h"

#include "audio/SoundsManger.h"
#include "data/Saturating.h"
#include "data/UserInfoManager.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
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
    StopRoutine(_delayed);
    for (auto& row : _onUse) {
        if (!row) continue;
        row->gameObject()->SetParent(nullptr);
        _free.push_back(row);
    }
    _onUse.clear();
    _Bottom.clear();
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
    for (int idx = -6; idx < desRank + 6; ++idx) {
        if (idx == 0) continue;
        RankItem* row = GetFreeItem();
        if (!row) break;
        row->gameObject()->SetActive(true);
        row->Show(idx, 0, GetRandomIcon());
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

eng::Routine RankList::DelayedAnimation() {
    co_await eng::WaitSeconds(kStartDelay);
    Doanimation();
}

RankItem* RankList::GetFreeItem() {
    RankItem* row = nullptr;
    while (!row && !_free.empty()) {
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
    eng::Tweens::Scale(mSelf->transform(), kPopScale, kPopTime)->OnComplete([this] {
        const float scroll = static_cast<float>(desRank) * kRowSpacing - kRowSpacing;
        if (mTopTwo)
            eng::UITweens::AnchorPosY(*mTopTwo, mTopTwo->anchoredPosition().y - scroll,
                                      AnimationTime);
        if (mBottom)
            eng::UITweens::AnchorPosY(*mBottom, mBottom->anchoredPosition().y - scroll,
                                      AnimationTime)
                ->OnComplete([this] { Settle(); });
        const int rank = UserInfoManager::instance().Rank();
        eng::Tweens::Value(this, static_cast<float>(rank),
                           static_cast<float>(Saturating::Add(rank, -int64_t{desRank})),
                           AnimationTime, [this](float value) {
                               if (mSelf) mSelf->ResetSelfRank(Saturating::FromFloat(value));
                           });
    });
}

void RankList::Settle() {
    if (mBottom)
        eng::UITweens::AnchorPosY(*mBottom, mBottom->anchoredPosition().y - kRowSpacing,
                                  kSettleTime)
            ->OnComplete([] {
                if (SoundsManger* sounds = SoundsManger::Instance())
                    sounds->PlaySound(AudioSourceType::finish2, false, 1.0f);
            });
    if (mSelf) eng::Tweens::Scale(mSelf->transform(), 1.0f, kSettleTime);
    for (auto& row : _Bottom)
        if (row) row->CheckLevel();
    UIManager* ui = UIManager::Instance();
    UICache* record = ui ? ui->GetUI(UIType::RankUI) : nullptr;
    if (auto* rank = record ? dynamic_cast<RankUI*>(record->UI()) : nullptr)
        if (rank->mNext) rank->mNext->gameObject()->SetActive(true);
}

}  // namespace QVBaseCore
