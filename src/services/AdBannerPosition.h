#pragma once

#include <cstdint>

// Where the advertising banner sits on screen.
enum class AdBannerPosition : int32_t { BOTTOM = 0, TOP = 1 };
