/*
 * Pairs image widgets with the finished downloads they show. assign only records the pair, while
 * upload does all the work on the renderer: it removes retired textures, adds missing ones and
 * writes the ids into the widgets.
 */
#include "platform/services/ads_runtime_textures.hpp"

#include <algorithm>

#include "platform/render/renderer.hpp"

namespace cy::ads {

template <class Pred>
void PictureTextures::retire_if(Pred gone) {
  std::erase_if(entries_, [&](const Entry& e) {
    if (!gone(e)) return false;
    if (e.texture) retired_.push_back(e.texture);
    return true;
  });
}

void PictureTextures::assign(RawImage& image, web::WebRequestHandle download) {
  const ObjectId id = image.id();
  // A widget has one entry at most, and entries of destroyed widgets go too.
  retire_if([id](const Entry& e) { return !e.image || e.image.id() == id; });
  image.textureId = 0;
  // Only requests with a picture get an entry, which is why upload can dereference the picture
  // unchecked.
  if (!download || !download->picture()) return;
  entries_.push_back({Ref<RawImage>(image), std::move(download), 0});
}

const image::Image* PictureTextures::picture_of(const RawImage& image) const {
  for (const Entry& e : entries_)
    if (e.image.id() == image.id()) return e.download->picture();
  return nullptr;
}

void PictureTextures::upload(render::Renderer& renderer) {
  retire_if([](const Entry& e) { return !e.image; });
  // Texture ids mean something only to the renderer that made them, so after a change they are
  // forgotten, not removed.
  if (renderer_ == &renderer) {
    for (std::uint32_t t : retired_) renderer.remove_texture(render::TextureId{t});
  } else {
    for (Entry& e : entries_) e.texture = 0;
    renderer_ = &renderer;
  }
  retired_.clear();
  for (Entry& e : entries_) {
    if (e.texture == 0) {
      // Shown at about its size on the overlay: clamped at the edges, no mipmaps.
      e.texture = renderer.add_texture(*e.download->picture(), render::TextureOptions{false, true, false}).value;
    }
    e.image->textureId = static_cast<int>(e.texture);
  }
}

PictureTextures& downloaded_pictures() {
  static PictureTextures pictures;
  return pictures;
}

}  // namespace cy::ads
