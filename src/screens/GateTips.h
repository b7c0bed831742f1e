#pragma once

#include <string>
#include <vector>

namespace eng {
class GameObject;
}

namespace QVBaseCore {

// One short line for each gate kind whose job isn't written on it (the multipliers and
// take-aways carry their numbers): shown the first time a level shows that kind, then never
// again. What has been seen is kept in the player's integer store beside the sound switches,
// one bit per kind under kKey.
class GateTips {
  public:
    static constexpr const char* kKey = "Key_GateTips";
    enum class Kind { Lock = 0, Reflect, Portal, MultiBand };
    static constexpr int kKinds = 4;

    static const char* Line(Kind kind);
    // The kinds shown in `view` (it and its active descendants), each once, in Kind order.
    static std::vector<Kind> KindsIn(const eng::GameObject& view);
    // The kinds in `view` not seen before, in Kind order.
    static std::vector<Kind> Unseen(const eng::GameObject& view);
    // `kind` counts as seen from now on (stored at once): call it when its line is shown, so
    // a line cut short by the view's end before it came up is shown another time.
    static void MarkSeen(Kind kind);
};

}  // namespace QVBaseCore
