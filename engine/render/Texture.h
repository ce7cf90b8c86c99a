#pragma once
// An image the renderer can draw. The SDL renderer makes textures that live on the GPU (or the
// software surface); the no-output renderer makes ones that only know their size.
#include <memory>
#include <string>

namespace banked::engine {

class Texture {
  public:
    virtual ~Texture() = default;
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Where it was loaded from, or empty for generated textures (text, surfaces).
    const std::string& Source() const { return source_; }

  protected:
    Texture(int width, int height, std::string source)
        : width_(width), height_(height), source_(std::move(source)) {}

  private:
    int width_;
    int height_;
    std::string source_;
};

using TextureRef = std::shared_ptr<Texture>;

}  // namespace banked::engine
