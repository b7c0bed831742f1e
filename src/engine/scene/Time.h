#pragma once

namespace eng {

// The clocks of the frame loop. Game time advances by the real frame time times the time
// scale; fixed steps are always 0.02 s of game time.
struct Time {
    static constexpr float fixedDeltaTime = 0.02f;

    double time = 0;      // game seconds since start
    double realTime = 0;  // real seconds since start (the virtual clock when headless)
    float deltaTime = 0;  // game seconds of this frame (fixedDeltaTime inside a fixed step)
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    long long frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace eng
