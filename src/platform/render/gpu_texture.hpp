#pragma once
// A texture uploaded to the GPU. Pictures are stored so that v = 0 is their bottom row.
#include "platform/image/image.hpp"
#include "platform/render/gl_object.hpp"

namespace cy::render {

struct TextureOptions {
  bool repeat = true;   // wrap around (scrolling water); false clamps at the edges (overlay pictures)
  bool smooth = true;   // linear filtering; false keeps hard pixels
  bool mipmaps = true;  // smooth at a distance
  bool srgb = false;    // a world surface's colours, stored sRGB and read as linear light; overlay
                        // pictures, normal and splat maps are read as stored
  // Mipmapped surfaces seen at a slant stay sharp up to this many samples where the GL can;
  // the renderer sets it from its settings.
  float anisotropy = 1.0f;
};

class GpuTexture {
 public:
  GpuTexture(const image::Image& image, TextureOptions options);
  // Replaces the pixels, for instance when a downloaded picture arrives; the size may change.
  void update(const image::Image& image);
  void bind(unsigned unit) const;

 private:
  GlTexture texture_;
  TextureOptions options_;
};

}  // namespace cy::render
