#pragma once

namespace QVBaseCore {

// The gate kinds; templates store the number.
enum class StratagemType { Multi = 0, Decrease = 1, Move = 2, Portal = 3, Reflect = 4, Lock = 5 };

}  // namespace QVBaseCore
