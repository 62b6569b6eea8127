#pragma once
// Turns the scene's overlay widgets into the renderer's overlay list: every active canvas by sort
// order, each widget tree back to front (later siblings on top), then the activity indicator.
#include <glm/vec2.hpp>

#include "platform/core/world.hpp"
#include "platform/render/overlay.hpp"
#include "platform/ui/picture_cache.hpp"
#include "platform/ui/skin.hpp"

namespace cy::ui {

// The skin the widgets are drawn in, and whether its icon font could be loaded.
struct OverlayLook {
  const Skin* skin = nullptr;  // none: every widget square, labels in the body font
  bool icon_font = false;
};

// Appends to `out`. Without `pictures`, widgets with pictures draw as plain colour (textures the
// game uploaded itself, by RawImage::textureId, still show). A style or icon the skin lacks is
// said once in the log and drawn plain (an icon as its label's text).
void build_overlay(World& world, glm::ivec2 window_pixels, render::Overlay& out, PictureCache* pictures = nullptr,
                   OverlayLook look = {});

// The UTF-8 text of one codepoint (an icon's glyph as a label's text).
std::string utf8(std::uint32_t codepoint);

}  // namespace cy::ui
