#pragma once
// Overlay pictures as renderer textures: each asset path is loaded and uploaded once. A picture
// that cannot be read is reported once in the log and then drawn as plain colour.
#include <map>
#include <string>

#include "platform/render/renderer.hpp"

namespace cy::ui {

class PictureCache {
 public:
  PictureCache(render::Renderer& renderer, std::string asset_dir);
  ~PictureCache();  // removes its textures; the renderer's context must be current
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // `asset_path` is relative to the asset folder ("media/icon.png"); none for a failed load.
  render::TextureId texture(const std::string& asset_path);
  size_t size() const { return textures_.size(); }

 private:
  render::Renderer& renderer_;
  std::string asset_dir_;
  std::map<std::string, render::TextureId, std::less<>> textures_;
};

}  // namespace cy::ui
