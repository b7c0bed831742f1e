#pragma once

namespace QVBaseCore {

// The kind of an asset requested through ResourceManager; part of its resource key.
enum class ResType { UI = 0, Config = 1, Scene = 2 };

}  // namespace QVBaseCore
