#pragma once

#include <string>

namespace eng {
class RenderSystem;
}

namespace QVBaseCore {

// The run's screenshots: one every `every` seconds of the run's clock, numbered after
// `path` ("shot.png" gives shot-0001.png, ...), and the last frame under `path` itself.
// An empty path takes none; `every` 0 only the last.
class Screenshots {
  public:
    Screenshots(std::string path, double every) : path_(std::move(path)), every_(every) {
        next_ = every_;
    }

    // Whether the frame that ends at `at` is to be kept (and so drawn).
    bool DueAt(double at) const { return every_ > 0 && at + 1e-9 >= next_; }
    // Keeps the frame just drawn as the next numbered screenshot.
    void TakeNumbered(eng::RenderSystem& render);
    // Draws the final frame and keeps it under the path, when there is one.
    void TakeLast(eng::RenderSystem& render);

    int taken() const { return taken_; }
    int failed() const { return failed_; }
    // "shot.png" and 3: "shot-0003.png".
    static std::string Numbered(const std::string& path, int n);

  private:
    void Keep(eng::RenderSystem& render, const std::string& file);

    std::string path_;
    double every_;
    double next_ = 0;
    int taken_ = 0;
    int failed_ = 0;
};

}  // namespace QVBaseCore
