#pragma once
// The interface skin: the fonts, the icons by name and the named styles that overlay Images use
// (`Image.style`): rounded corners, a soft shadow, a sheen, rings, and how buttons answer the
// pointer. It is read from assets/ui/skin.json, so the look changes without touching a scene.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/render/font_set.hpp"

namespace cy::ui {

inline constexpr const char* kSkinFile = "ui/skin.json";  // under the asset folder

// Lengths are reference pixels of the widget's canvas, so they scale with the window.
struct Shadow {
  float blur = 0;  // 0: no shadow
  glm::vec2 offset{0, 0};
  glm::vec4 color{0, 0, 0, 0.35f};
};

struct Style {
  float radius = 0;  // corner radius; larger than half the shorter side makes a pill or a circle
  float ring = 0;    // > 0: only a band of this width inside the outline
  float sheen = 0;   // 0..1: the top lighter and the bottom darker by this share
  Shadow shadow;
  glm::vec4 hoverTint{1, 1, 1, 1};    // multiplies a button's colour while a mouse is over it
  glm::vec4 pressedTint{1, 1, 1, 1};  // multiplies a held on-screen control's colour (Buttons
                                      // have their own pressedColor)
  float pressedScale = 1;             // a held button or control is drawn this much smaller (0.5..1)
};

struct Skin {
  render::FontFiles fonts;
  std::map<std::string, std::uint32_t, std::less<>> icons;  // name -> codepoint of the icon font
  std::map<std::string, Style, std::less<>> styles;

  const Style* style(std::string_view name) const;
  std::optional<std::uint32_t> icon(std::string_view name) const;
  // "" when the name is known, else "unknown style \"x\"" with the nearest known name.
  std::string style_problem(std::string_view name) const;
  std::string icon_problem(std::string_view name) const;
};

// A skin file that cannot be used: "FILE: PLACE: PROBLEM" (PLACE like styles.button.radius).
struct SkinError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

Skin parse_skin(const nlohmann::json& document, const std::string& file);
Skin parse_skin_text(std::string_view text, const std::string& file);

// The skin of an asset folder; when its file is missing or bad, the plain skin (square corners,
// DejaVu only) and the reason in `problem`.
struct LoadedSkin {
  Skin skin;
  std::string problem;
};
LoadedSkin load_skin(const std::string& asset_dir);

}  // namespace cy::ui
