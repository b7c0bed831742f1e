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
    // How long one frame may spend handing decoded images to the renderer (they are read on
    // a worker thread).
    static constexpr double kSliceSeconds = 0.003;
    // Frames to let pass first: the start screens draw (and read their own images) in the
    // first frames.
    static constexpr int kFramesFirst = 15;
};

}  // namespace QVBaseCore
