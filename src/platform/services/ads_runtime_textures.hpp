#pragma once
// Downloaded pictures shown on RawImage widgets. The picture stays with its finished web request; the
// render system uploads each one once, before it draws, and points the widget at the texture. Without a
// renderer (headless runs, tests) the assignment is still kept and can be read back.
#include <cstdint>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/ui/widgets.hpp"
#include "platform/web/web_request.hpp"

namespace cy::render {
class Renderer;
}

namespace cy::ads {

class PictureTextures {
 public:
  PictureTextures() = default;
  PictureTextures(const PictureTextures&) = delete;
  PictureTextures& operator=(const PictureTextures&) = delete;

  // Shows the picture of `download` on `image` from the next drawn frame on; a request without a
  // picture (failed, or not yet finished) clears the image instead.
  void assign(RawImage& image, web::WebRequestHandle download);
  // The picture `image` was given, or nullptr.
  const image::Image* picture_of(const RawImage& image) const;

  // Uploads what `renderer` has not got yet and sets the widgets' texture ids. A different renderer
  // than last time gets every picture anew (its predecessor's textures went with it).
  void upload(render::Renderer& renderer);

 private:
  struct Entry {
    Ref<RawImage> image;
    web::WebRequestHandle download;
    std::uint32_t texture = 0;  // on the renderer of the last upload; 0: not yet uploaded
  };

  // Drops the entries `gone` picks; their textures are removed at the next upload.
  template <class Pred>
  void retire_if(Pred gone);

  std::vector<Entry> entries_;
  std::vector<std::uint32_t> retired_;  // textures of the last renderer no widget shows any more
  const render::Renderer* renderer_ = nullptr;
};

// The game's one registry: components assign to it, the render system uploads from it.
PictureTextures& downloaded_pictures();

}  // namespace cy::ads
