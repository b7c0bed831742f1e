#pragma once

#include <string_view>

namespace QVBaseCore {

// The event names of the game; each equals its field's name. Compile-time constants, so they
// are usable from any static initialiser.
struct NotificationKey {
    static constexpr std::string_view OnTopAllBallCollected = "OnTopAllBallCollected";
    static constexpr std::string_view OnBottomAllBallCollected = "OnBottomAllBallCollected";
    static constexpr std::string_view OnTopViewShow = "OnTopViewShow";
    static constexpr std::string_view OnBottomViewShow = "OnBottomViewShow";
    static constexpr std::string_view OnBallThrowEvent = "OnBallThrowEvent";
    static constexpr std::string_view OnBallShootCountChange = "OnBallShootCountChange";
    static constexpr std::string_view OnBallTopCountChange = "OnBallTopCountChange";
};

}  // namespace QVBaseCore
