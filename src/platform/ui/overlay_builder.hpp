#pragma once
// Turns the scene's overlay widgets into the renderer's overlay list: every active canvas by sort
// order, each widget tree back to front (later siblings on top), then the activity indicator.
#include <glm/vec2.hpp>

#include "platform/core/world.hpp"
#include "platform/render/overlay.hpp"
#include "platform/ui/picture_cache.hpp"

namespace cy::ui {

// Appends to `out`. Without `pictures`, widgets with pictures draw as plain colour (textures the
// game uploaded itself, by RawImage::textureId, still show).
void build_overlay(World& world, glm::ivec2 window_pixels, render::Overlay& out, PictureCache* pictures = nullptr);

}  // namespace cy::ui
