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
    // The lines of the kinds in `view` not seen before, in Kind order; they count as seen from
    // now on (stored at once).
    static std::vector<std::string> TakeNew(const eng::GameObject& view);
};

}  // namespace QVBaseCore
