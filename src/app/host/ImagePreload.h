#pragma once

#include <string>
#include <vector>

namespace QVBaseCore {

// The game's images, to decode ahead of the screens and effects that show them: a screen's
// first frame would otherwise wait for its images (a full-screen panel decodes for about
// 10 ms on one core).
class ImagePreload {
  public:
    // Every PNG under the assets folder, named as an image asset names its file (so the
    // renderer's cache finds them again), in name order.
    static std::vector<std::string> Files();
    // How long one frame may spend decoding before the rest waits for the next.
    static constexpr double kSliceSeconds = 0.003;
    // Frames to let pass first: the start screens draw (and decode their own images) in the
    // first frames, which a large image decoded beside them would push over a frame's time.
    static constexpr int kFramesFirst = 15;
};

}  // namespace QVBaseCore
