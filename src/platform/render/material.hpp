#pragma once
// A surface: base colour times an optional texture, with the texture's offset and scale.
// Materials are shared: every draw item naming one changes look when it changes.
#include "platform/render/handles.hpp"

#include <glm/glm.hpp>

#include <string_view>

namespace cy::render {

struct TextureSlot {
  TextureId texture;  // none: plain colour
  glm::vec2 offset{0.0f};
  glm::vec2 scale{1.0f};
};

enum class BlendMode { opaque, transparent };

struct Material {
  glm::vec4 colour{1.0f};
  TextureSlot main_texture;
  BlendMode blend = BlendMode::opaque;

  // The texture slot a material property names; the main texture is "_MainTex". Null for a
  // property this material does not have.
  TextureSlot* texture_slot(std::string_view property);
};

}  // namespace cy::render
