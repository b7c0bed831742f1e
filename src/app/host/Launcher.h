#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace QVBaseCore {

// Brings the game's services up in order when the start scene starts, spreading the waits
// over frames, and saves the player's progress whenever the application loses focus.
class Launcher : public eng::Component {
  public:
    BC_COMPONENT(Launcher)
    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;

    // The start-up routine; runs once per run.
    eng::Routine Load();
    // Decodes the game's images a bounded slice a frame, so no screen or effect waits for
    // one when it first shows; only in a run that draws.
    eng::Routine PreloadImages();
    // Makes the texts of the screens shown first (their font sizes, glyphs and textures) a
    // slice a frame while the configuration loads, so the frame that shows them doesn't pay
    // for all of them; only in a run that draws.
    eng::Routine WarmFirstTexts();
};

}  // namespace QVBaseCore
