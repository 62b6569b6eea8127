/*
 * Keeps one renderer texture for each asset path asked for, loading on the first request and
 * answering later ones from a map until the destructor removes the textures; the renderer is held
 * by reference and must outlive the cache.
 */
#include "platform/ui/picture_cache.hpp"

#include "platform/core/asset_path.hpp"
#include "platform/core/log.hpp"
#include "platform/image/image_codec.hpp"
#include "platform/render/render_error.hpp"

namespace cy::ui {

PictureCache::PictureCache(render::Renderer& renderer, std::string asset_dir)
    : renderer_(renderer), asset_dir_(std::move(asset_dir)) {}

PictureCache::~PictureCache() {
  for (auto& [path, texture] : textures_)
    if (texture) renderer_.remove_texture(texture);
}

render::TextureId PictureCache::texture(const std::string& asset_path) {
  if (auto known = textures_.find(asset_path); known != textures_.end()) return known->second;
  render::TextureId id;
  try {
    std::string problem;
    const std::optional<std::filesystem::path> file = asset_file(asset_dir_, asset_path, problem);
    if (!file) throw render::RenderError("path " + problem);
    // Overlay pictures are shown at about their size: no repeat, no mipmaps.
    id = renderer_.add_texture(image::load_file(file->string()), render::TextureOptions{false, true, false});
  } catch (const std::runtime_error& e) {  // not a picture (ImageError) or no texture (RenderError)
    log::error("overlay picture " + asset_path + ": " + e.what());
  }
  // Failures are stored too, as an empty id, so a bad file is neither read nor logged again on the
  // next frame, and the destructor skips it.
  textures_.emplace(asset_path, id);
  return id;
}

}  // namespace cy::ui
