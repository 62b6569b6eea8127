#pragma once
// A surface: base colour times an optional texture, a roughness and metalness, an optional normal
// map, and how it is shaded (plain lit surface, water or splat-mapped terrain). Colours are given as
// a paint picker shows them (sRGB) and lit in linear light. Materials are shared: every draw item
// naming one changes look when it changes.
#include "platform/render/handles.hpp"

#include <glm/glm.hpp>

#include <array>
#include <string_view>

namespace cy::render {

struct TextureSlot {
  TextureId texture;  // none: plain colour (or, for a normal map, a flat surface)
  glm::vec2 offset{0.0f};
  glm::vec2 scale{1.0f};
};

// on_top: blended like transparent, after it and without the depth test, so that markers the
// player must find (where a load will land) show through a crane's beams.
enum class BlendMode { opaque, transparent, on_top };

// standard: lit surface. water: `colour` is the deep water, the normal map is read twice, scrolling
// at `scroll` and at a slower crossing speed, and the sky is reflected by the fresnel term.
// terrain: `main_texture` is the splat map (red dirt, green gravel, blue sand, alpha concrete,
// grass where they leave room) and `layers` hold the five surfaces, repeated every `layer_metres`.
enum class Shading { standard, water, terrain };

inline constexpr int terrain_layer_count = 5;  // grass, dirt, gravel, sand, concrete

struct Material {
  glm::vec4 colour{1.0f};
  TextureSlot main_texture;
  BlendMode blend = BlendMode::opaque;
  float roughness = 0.8f;  // 0 mirror-smooth .. 1 fully matt
  float metalness = 0.0f;  // 0 paint, stone, wood .. 1 bare metal
  TextureSlot normal_texture;
  Shading shading = Shading::standard;
  glm::vec2 scroll{0.0f};  // water: normal-map offset per second
  std::array<TextureId, terrain_layer_count> layers{};
  float layer_metres = 4.0f;

  // The texture slot a material property names: "_MainTex" the main texture, "_NormalMap" the
  // normal map. Null for a property this material does not have.
  TextureSlot* texture_slot(std::string_view property);
};

}  // namespace cy::render
