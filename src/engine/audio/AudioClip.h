#pragma once

#include "engine/assets/Asset.h"

namespace eng {

// A sound clip is a sound file of the built-in resources (".wav" or ".ogg"), loaded by path
// like any other asset; its name is the last part of its path ("Sounds/drop" is "drop"). The
// audio device decodes it on first play and keeps the decoded samples for the whole run.
using AudioClip = FileAsset;

}  // namespace eng
