#pragma once
// Scene materials on the renderer, one renderer material per distinct Material value in use, so
// that identical pieces share one and draw together. A value nobody used in the last frame gives
// its slot to the next new value: a scrolling texture offset (a new value every frame) keeps
// reusing the same slot instead of piling up materials.
#include <unordered_map>
#include <vector>

#include "platform/render/renderer.hpp"
#include "platform/scene/render_components.hpp"
#include "platform/scene/texture_cache.hpp"

namespace cy {

struct MaterialHash {
  size_t operator()(const Material& m) const;
};

class MaterialCache {
 public:
  MaterialCache(render::Renderer& renderer, TextureCache& textures) : renderer_(renderer), textures_(textures) {}

  render::MaterialId get(const Material& material);
  // Ends a frame: values not asked for since the last call free their slots.
  void end_frame();
  size_t slots() const { return in_use_.size() + free_.size(); }

 private:
  struct Entry {
    render::MaterialId id;
    bool used = false;
  };
  render::Material describe(const Material& material);

  render::Renderer& renderer_;
  TextureCache& textures_;
  std::unordered_map<Material, Entry, MaterialHash> in_use_;
  std::vector<render::MaterialId> free_;
};

}  // namespace cy
