#pragma once

#include <memory>

#include "engine/assets/Asset.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace QVBaseCore {

// One row of the leaderboard: a rival's, or the player's own (the row without an icon image).
// Ranks are written "#{0}" and read the progress record's rank R, this level not yet recorded.
class RankItem : public eng::Component {
  public:
    eng::Ref<eng::Text> mLevel;
    eng::Ref<eng::Text> mName;
    // Unassigned on the player's row.
    eng::Ref<eng::Image> mIcon;
    eng::Ref<eng::Image> mBg;
    eng::Ref<eng::Text> mScore;
    // The row's place relative to the player's starting place; -1 for the player's row.
    int _idx = 0;
    // The record's rank R when the row was filled: the whole board counts from it, even once a
    // loss of focus has recorded the win on show and lowered the record's rank.
    int _rank = 0;

    // Fills the row. The player's row shows rank R and `score` plus the record's total score;
    // a rival row shows rank R - idx - 1, `icon` (none leaves the image without a sprite) and a
    // random name from the rival names table (no text when the table is empty).
    void Show(int idx, int score, std::shared_ptr<eng::ImageAsset> icon);
    // Fills a rival row with a given icon and name, drawing nothing at random.
    void ShowRival(int idx, std::shared_ptr<eng::ImageAsset> icon, std::string name);
    // The rank of a rival the player has passed: R - _idx, with R as Show read it.
    void CheckLevel();
    // Writes `rank` on the player's row, ticking ("split") when the text changes.
    void ResetSelfRank(int rank);

    bool IsSelf() const { return !mIcon; }

    BC_COMPONENT(RankItem)
    // Authored: "mLevel", "mName", "mIcon", "mBg", "mScore".
    void Reflect(eng::FieldVisitor& v) override;
};

}  // namespace QVBaseCore
