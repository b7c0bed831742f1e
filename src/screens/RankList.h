#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace eng {
class RectTransform;
}

namespace QVBaseCore {

class RankItem;

// The result screen's leaderboard: the player's row among rival rows, which scrolls as if the
// player climbed past `desRank` = score / 21 rivals (the rank drop that recording the score
// will make) while the player's rank counts down with a tick per step.
//
// Rival row idx (-6 .. d + 5) starts at 110 x idx; rows with idx < d sit in `mBottom` (the
// rivals the player will pass and those below), the others in `mTopTwo`. Row 0, the rival in
// the player's starting place, stays hidden under the player's row until it pops; as the
// player climbs it is left behind in the slot the player leaves, which would otherwise stay
// empty. Rival names are distinct within a board (while the name table lasts).
// Timeline from Creat: 0.8 s pause, the player's row pops (0.2 s), both containers scroll by
// d x 110 - 110 while the rank counts R -> R - d (`AnimationTime`), then `mBottom` settles one
// more row down (0.2 s), the passed rows renumber and the result screen's Next appears.
// Rows are pooled for the whole run, never destroyed.
class RankList : public eng::Component {
  public:
    eng::Ref<RankItem> mDefaultItem;
    eng::Ref<RankItem> mSelf;
    eng::Ref<eng::RectTransform> mTopTwo;
    eng::Ref<eng::RectTransform> mBottom;
    std::vector<std::shared_ptr<eng::ImageAsset>> mIcons;
    std::deque<eng::Ref<RankItem>> _free;
    std::vector<eng::Ref<RankItem>> _onUse;
    std::vector<eng::Ref<RankItem>> _Bottom;
    int desRank = 0;
    float AnimationTime = 2.0f;
    int count = 0;

    static constexpr float kRowSpacing = 110;
    static constexpr float kStartDelay = 0.8f;
    static constexpr float kPopTime = 0.2f;
    static constexpr float kSettleTime = 0.2f;
    static constexpr float kPopScale = 1.2f;

    // Rebuilds the board for `Score`: earlier rows go back to the pool, the containers and
    // the player's row return to the origin, and the animation starts over.
    void InitUI(int Score);
    // Places the rival rows and schedules Doanimation after 0.8 s.
    void Creat();
    // A row from the pool, or a new copy of the row template; a child of the list either way.
    RankItem* GetFreeItem();
    // A uniformly drawn rival icon, or none when there are no icons.
    std::shared_ptr<eng::ImageAsset> GetRandomIcon();
    // The pop, the scroll with the counting rank, and the settle.
    void Doanimation();
    // `drawn` if no row of this board bears it yet, else the next name in the table's order
    // that none does.
    std::string DistinctName(const std::string& drawn) const;

    BC_COMPONENT(RankList)
    // Authored: "mDefaultItem", "mSelf", "mTopTwo", "mBottom", "mIcons", "AnimationTime".
    void Reflect(eng::FieldVisitor& v) override;
    // Hides the row template.
    void Awake() override;

  private:
    void Settle();
    eng::Routine DelayedAnimation();
    eng::RoutineHandle _delayed;
    // The rival row in the player's starting place (idx 0), shown once the player's row pops.
    eng::Ref<RankItem> _stayer;
    // The names on the board, in the order the rows were placed.
    std::vector<std::string> _names;
    std::shared_ptr<eng::ImageAsset> _lastIcon;
    // The icon after the last one placed, drawn from nothing at random.
    std::shared_ptr<eng::ImageAsset> NextIcon() const;
};

}  // namespace QVBaseCore
