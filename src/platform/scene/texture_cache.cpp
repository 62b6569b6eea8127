/*
 * Loads scene pictures into renderer textures on first request and returns the remembered id
 * afterwards, with a separate map per kind because the kind affects how the texture is created.
 */
#include "platform/scene/texture_cache.hpp"

#include "platform/core/asset_path.hpp"
#include "platform/core/log.hpp"
#include "platform/image/image_codec.hpp"
#include "platform/render/render_error.hpp"

namespace cy {

render::TextureId TextureCache::get(const Picture& picture, Kind kind) {
  if (picture.empty()) return {};
  auto& textures = textures_[kind];
  if (auto it = textures.find(picture.path); it != textures.end()) return it->second;
  render::TextureId id;
  try {
    std::string problem;
    const std::optional<std::filesystem::path> file = asset_file(asset_dir_, picture.path, problem);
    if (!file) throw render::RenderError("picture path " + problem);
    id = renderer_.add_texture(image::load_file(file->string()),
                               render::TextureOptions{true, true, true, kind == colours});
  } catch (const std::runtime_error& e) {  // not a picture (ImageError) or no texture (RenderError)
    log::error(std::string("picture not shown: ") + e.what());
  }
  // Failures are remembered too, as a default id, so a bad picture is neither read nor logged
  // again.
  textures.emplace(picture.path, id);
  return id;
}

}  // namespace cy
