#include "platform/render/material.hpp"

namespace cy::render {

TextureSlot* Material::texture_slot(std::string_view property) {
  return property == "_MainTex" ? &main_texture : nullptr;
}

}  // namespace cy::render
