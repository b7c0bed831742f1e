#pragma once

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

// Private to the render folder: SDL's own words for what just failed.
namespace eng {

// Logs "renderer: <what>: <SDL's last error>" as an error.
inline void LogSdlError(const std::string& what) {
    Log::Error("renderer: " + what + ": " + SDL_GetError());
}

}  // namespace eng
