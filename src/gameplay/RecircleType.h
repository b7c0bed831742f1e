#pragma once

namespace QVBaseCore {

// Why a ball leaves play, as BallManager::OnBallRecircle is told; the values are those the
// game has always passed.
enum class RecircleType {
    LeftPlay = 1,     // it entered the collecting cup, fell out of the world or came to rest
    TakenByGate = 2,  // a Decrease gate took it
};

}  // namespace QVBaseCore
