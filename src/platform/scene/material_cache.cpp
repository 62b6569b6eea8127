/*
 * Gives each distinct Material value a renderer slot and recycles slots by marking. get marks the
 * entry it returns; end_frame clears the marks and moves entries without one to the free list,
 * from which get serves new values before adding to the renderer. An id should therefore be
 * requested again every frame, not kept.
 */
#include "platform/scene/material_cache.hpp"

#include <functional>

namespace cy {

// Equal materials must hash alike, so a field that equality ignores must not be mixed in here.
size_t MaterialHash::operator()(const Material& m) const {
  size_t h = std::hash<std::string>()(m.texture.path);
  auto mix_hash = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  auto mix = [&mix_hash](float v) { mix_hash(std::hash<float>()(v)); };
  mix_hash(std::hash<std::string>()(m.normalMap.path));
  for (int i = 0; i < 4; ++i) mix(m.color[i]);
  for (int i = 0; i < 2; ++i) {
    mix(m.textureOffset[i]), mix(m.textureScale[i]);
    mix(m.normalOffset[i]), mix(m.normalScale[i]), mix(m.scroll[i]);
  }
  mix(m.transparent ? 1.0f : 0.0f), mix(m.onTop ? 1.0f : 0.0f);
  mix(m.roughness), mix(m.metalness), mix(static_cast<float>(m.shading));
  return h;
}

render::Material MaterialCache::describe(const Material& m) {
  render::Material out;
  out.colour = m.color;
  out.main_texture = {textures_.get(m.texture, TextureCache::colours), m.textureOffset, m.textureScale};
  // onTop wins when both flags are set.
  out.blend = m.onTop         ? render::BlendMode::on_top
              : m.transparent ? render::BlendMode::transparent
                              : render::BlendMode::opaque;
  out.roughness = m.roughness;
  out.metalness = m.metalness;
  out.normal_texture = {textures_.get(m.normalMap, TextureCache::data), m.normalOffset, m.normalScale};
  out.shading = m.shading == Shading::water ? render::Shading::water : render::Shading::standard;
  out.scroll = m.scroll;
  return out;
}

render::MaterialId MaterialCache::get(const Material& material) {
  if (auto it = in_use_.find(material); it != in_use_.end()) {
    it->second.used = true;
    return it->second.id;
  }
  render::MaterialId id;
  if (free_.empty()) {
    id = renderer_.add_material(describe(material));
  } else {
    id = free_.back();
    free_.pop_back();
    // Overwrites the slot's former material, whose entry end_frame has already erased.
    renderer_.material(id) = describe(material);
  }
  in_use_.emplace(material, Entry{id, true});
  return id;
}

// A value that changes every frame alternates between two slots: A takes the first, B the second
// while A is still listed, then A is freed and C reuses its slot. Calling this twice in a frame
// would free everything.
void MaterialCache::end_frame() {
  for (auto it = in_use_.begin(); it != in_use_.end();) {
    if (it->second.used) {
      it->second.used = false;
      ++it;
    } else {
      free_.push_back(it->second.id);
      it = in_use_.erase(it);
    }
  }
}

}  // namespace cy
