#pragma once
// Pictures on scene objects as renderer textures, each loaded once. Unlike overlay pictures they
// wrap around (a scrolling offset never reaches an edge) and keep mipmaps for distant surfaces.
// A picture that cannot be read is reported once (file and problem) and then shows as plain colour.
#include <string>
#include <unordered_map>

#include "platform/core/asset.hpp"
#include "platform/render/renderer.hpp"

namespace cy {

class TextureCache {
 public:
  TextureCache(render::Renderer& renderer, std::string asset_dir)
      : renderer_(renderer), asset_dir_(std::move(asset_dir)) {}
  // A surface's colours are stored sRGB and read as linear light; normal and splat maps as stored.
  enum Kind { colours, data };
  // The uploaded picture, or none for an empty or unreadable one.
  render::TextureId get(const Picture& picture, Kind kind = colours);

 private:
  render::Renderer& renderer_;
  std::string asset_dir_;
  std::unordered_map<std::string, render::TextureId> textures_[2];  // by Kind
};

}  // namespace cy
