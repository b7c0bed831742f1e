#pragma once

namespace eng {

// An image uploaded to a Renderer. The renderer that made it owns it; it stays valid for the
// renderer's whole life (loaded images are never evicted).
class Texture {
  public:
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

  protected:
    Texture(int width, int height) : width_(width), height_(height) {}

  private:
    int width_;
    int height_;
};

}  // namespace eng
