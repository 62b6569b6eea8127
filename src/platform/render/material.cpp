/*
 * Maps two property names to pointers into the material, valid while it lives.
 */
#include "platform/render/material.hpp"

namespace cy::render {

TextureSlot* Material::texture_slot(std::string_view property) {
  if (property == "_MainTex") return &main_texture;
  if (property == "_NormalMap") return &normal_texture;
  return nullptr;
}

}  // namespace cy::render
