/*
 * Paints the scene's widgets as quads and texts in a list whose order is the drawing order.
 * build_overlay makes one Painter per call, and visit_widgets hands it widgets with their
 * placement and alpha. Images and sliders go through styled, which adds shadow and shape, and then
 * quad, which drops what is invisible. Skin lookups fall back to a plain look when a name is
 * unknown, and report_once keeps that from filling the log.
 */
#include "platform/ui/overlay_builder.hpp"

#include <algorithm>
#include <set>
#include <tuple>

#include "platform/core/log.hpp"
#include "platform/core/object_path.hpp"
#include "platform/system/device.hpp"
#include "platform/ui/activity_indicator.hpp"
#include "platform/ui/layout.hpp"
#include "platform/ui/pointer.hpp"

namespace cy::ui {
namespace {

// Said once per problem and run: the overlay is built every frame.
void report_once(const GameObject& object, const std::string& problem) {
  static std::set<std::string> said;
  const std::string line = "overlay: " + path_to(object) + ": " + problem + "; drawn plain";
  if (said.insert(line).second) log::error(line);
}

// An on-screen control other than a Button (a hold button, a stick) held by a pointer or its keys.
bool held_down(const GameObject& object) {
  for (const auto& c : object.components()) {
    const auto* handler = dynamic_cast<const PointerHandler*>(c.get());
    if (handler && c->active_and_enabled() && handler->shows_pressed()) return true;
  }
  return false;
}

// The position moves before the size shrinks, because the shift needs the old width and height:
// 100 wide at 0.9 moves x by 5 and leaves a width of 90, so the centre stays put.
render::Rect scaled_about_centre(render::Rect r, float by) {
  r.x += r.width * (1 - by) / 2;
  r.y += r.height * (1 - by) / 2;
  r.width *= by;
  r.height *= by;
  return r;
}

struct Painter {
  render::Overlay& out;
  PictureCache* pictures;
  OverlayLook look;

  render::TextureId texture(const Picture& picture) const {
    return picture.empty() || !pictures ? render::TextureId{} : pictures->texture(picture.path);
  }
  // The widget's alpha multiplies the colour's own, so 0.5 in a widget at 0.5 draws at 0.25; at 0
  // or less nothing is added to the list.
  void quad(const render::Rect& rect, vec4 colour, float alpha, render::TextureId texture = {}, render::Fill fill = {},
            render::Shape shape = {}) const {
    colour.a *= alpha;
    if (colour.a <= 0) return;
    out.push_back(render::OverlayQuad{rect, colour, texture, {0, 0, 1, 1}, fill, shape});
  }
  // Null stands for no name, no skin or an unknown name, and callers draw all three plain; only
  // the unknown name is logged.
  const Style* style(const GameObject& owner, const std::string& name) const {
    if (name.empty() || !look.skin) return nullptr;
    const Style* found = look.skin->style(name);
    if (!found) report_once(owner, look.skin->style_problem(name));
    return found;
  }
  // A quad in a skin style (none: square): its rounded shape over its soft shadow.
  void styled(const render::Rect& rect, vec4 colour, const Style* skin, const WidgetVisit& v,
              render::TextureId picture = {}, render::Fill fill = {}) const;

  void image(const Image& image, const Button* button, const WidgetVisit& v) const;
  void raw_image(const RawImage& raw, const WidgetVisit& v) const {
    const render::TextureId t =
        raw.textureId > 0 ? render::TextureId{static_cast<std::uint32_t>(raw.textureId)} : texture(raw.picture);
    quad(v.placement.rect(), raw.color, v.alpha, t);
  }
  void slider(const Slider& slider, const WidgetVisit& v) const;
  void label(const Label& label, const WidgetVisit& v) const;
  void task_icons(const TaskIcons& icons, const WidgetVisit& v) const;
  // The glyph and face of a named icon, or `fallback` in the body font.
  std::pair<std::string, render::FontFace> icon_text(const GameObject& owner, const std::string& name,
                                                     const std::string& fallback) const;
};

// fillOrigin depends on the method: 1 is right for horizontal, top for vertical and right for
// radial, where 0 to 3 run clockwise from the top. Other radial values are clamped, so 7 starts at
// the left.
render::Fill fill_of(const Image& image) {
  render::Fill f;
  f.amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
  switch (image.fillMethod) {
    case FillMethod::none:
      return render::Fill{};
    case FillMethod::horizontal:
      f.method = render::FillMethod::horizontal;
      f.origin = image.fillOrigin == 1 ? render::FillOrigin::right : render::FillOrigin::left;
      break;
    case FillMethod::vertical:
      f.method = render::FillMethod::vertical;
      f.origin = image.fillOrigin == 1 ? render::FillOrigin::top : render::FillOrigin::bottom;
      break;
    case FillMethod::radial: {
      constexpr render::FillOrigin origins[] = {render::FillOrigin::top, render::FillOrigin::right,
                                                render::FillOrigin::bottom, render::FillOrigin::left};
      f.method = render::FillMethod::radial360;
      f.origin = origins[std::clamp(image.fillOrigin, 0, 3)];
      f.clockwise = image.fillClockwise;
      break;
    }
  }
  return f;
}

// Disabled wins over pressed and pressed over hovered, so one look applies at a time. The state's
// colour multiplies the Image's, alpha included, and hoverTint comes on top of normalColor. The
// shrink and the tints need a skin style, while the button's own colours and pictures work without
// one.
void Painter::image(const Image& image, const Button* button, const WidgetVisit& v) const {
  vec4 colour = image.color;
  const Picture* picture = &image.picture;
  const Style* skin = style(image.game_object(), image.style);
  render::Rect rect = v.placement.rect();
  if (button) {
    // The state's picture replaces the Image's when the button has one for it.
    const bool disabled = !button->accepts_pointer();
    const bool pressed = !disabled && button->pressed();
    const Picture& state = disabled ? button->disabledPicture : pressed ? button->pressedPicture : button->picture;
    colour *= disabled ? button->disabledColor : pressed ? button->pressedColor : button->normalColor;
    if (!state.empty()) picture = &state;
    if (skin && pressed) rect = scaled_about_centre(rect, skin->pressedScale);
    if (skin && !disabled && !pressed && button->hovered()) colour *= skin->hoverTint;
  }
  if (!button && skin && held_down(image.game_object())) {
    rect = scaled_about_centre(rect, skin->pressedScale);
    colour *= skin->pressedTint;
  }
  styled(rect, colour, skin, v, texture(*picture), fill_of(image));
}

void Painter::styled(const render::Rect& rect, vec4 colour, const Style* skin, const WidgetVisit& v,
                     render::TextureId picture, render::Fill fill) const {
  render::Shape shape;
  if (skin) {
    // Lengths in the skin are reference pixels. The smaller of the two scales is used so that
    // corners stay round on a stretched widget: 2 units at scale (1, 0.5) give a factor of 1, so a
    // radius of 12 is 12 pixels.
    const float units = v.placement.units * std::min(std::abs(v.placement.scale.x), std::abs(v.placement.scale.y));
    shape = {skin->radius * units, 0, skin->ring * units, skin->sheen};
    if (skin->shadow.blur > 0) {
      // The shadow is pushed before the widget's quad so that it lies beneath. It fades with the
      // widget: 0.35 at a colour alpha of 0.5 becomes 0.175, before the widget's own alpha.
      render::Rect under = rect;
      under.x += skin->shadow.offset.x * units;
      under.y += skin->shadow.offset.y * units;
      vec4 shade = skin->shadow.color;
      shade.a *= colour.a;
      quad(under, shade, v.alpha, {}, {}, {shape.radius, skin->shadow.blur * units, 0, 0});
    }
  }
  quad(rect, colour, v.alpha, picture, fill, shape);
}

// Plain, the handle is a bar of handleLength across the whole track and the fill ends at the
// value; styled, the handle is a knob at least as thick as the track, centred on it, and the fill
// runs to the knob's middle, so a round fill's end hides under the knob.
void Painter::slider(const Slider& slider, const WidgetVisit& v) const {
  const GameObject& owner = slider.game_object();
  const Style* knob_style = style(owner, slider.handleStyle);
  const render::Rect track = v.placement.rect();
  const float share = slider.normalized_value();
  const int along = slider.vertical ? 1 : 0;
  const float length = along ? track.height : track.width;
  const float thickness = along ? track.width : track.height;
  const float bar = slider.handleLength * v.placement.units * v.placement.scale[along];
  // Capping the handle at the track's length keeps its travel, length - handle, from going
  // negative. On a track 200 by 20 with a bar of 10 and a share of 0.5, plain gives a handle of 10
  // at 95 and styled a knob of 20 at 90, both with a fill of 100. At share 0 the plain fill is 0
  // and the styled one 10, half the knob.
  const float handle = std::min(length, knob_style ? std::max(bar, thickness) : bar);
  const float start = along ? track.y : track.x;
  const float knob_start = start + (length - handle) * share;
  const float fill_length = knob_style ? knob_start + handle / 2 - start : length * share;
  const float knob_across = knob_style ? handle : thickness;
  render::Rect fill = track, knob = track;
  if (slider.vertical) {
    fill.height = fill_length;
    knob = {track.x + (thickness - knob_across) / 2, knob_start, knob_across, handle};
  } else {
    fill.width = fill_length;
    knob = {knob_start, track.y + (thickness - knob_across) / 2, handle, knob_across};
  }
  styled(track, slider.trackColor, style(owner, slider.trackStyle), v);
  styled(fill, slider.fillColor, style(owner, slider.fillStyle), v);
  styled(knob, slider.handleColor, knob_style, v);
}

void Painter::label(const Label& label, const WidgetVisit& v) const {
  std::string text = label.text;
  render::FontFace face = label.font == LabelFont::display ? render::FontFace::display : render::FontFace::body;
  if (!label.icon.empty()) {
    auto [glyph, glyph_face] = icon_text(label.game_object(), label.icon, label.text);
    // Only a real glyph replaces text and face; the fallback's body font is ignored so that a
    // label set to display keeps it.
    if (glyph_face == render::FontFace::icons) std::tie(text, face) = std::tie(glyph, glyph_face);
  }
  if (text.empty()) return;
  static constexpr render::HorizontalAlign across[] = {render::HorizontalAlign::left, render::HorizontalAlign::centre,
                                                       render::HorizontalAlign::right};
  static constexpr render::VerticalAlign down[] = {render::VerticalAlign::top, render::VerticalAlign::middle,
                                                   render::VerticalAlign::bottom};
  // The align value counts row by row from the top left, three to a row: 5 gives column 2, right,
  // and row 1, middle. Both tables rely on values from 0 to 8 in that order.
  const int a = static_cast<int>(label.align);
  render::TextStyle style;
  style.size = label.fontSize * v.placement.units * std::abs(v.placement.scale.y);
  style.colour = label.color;
  style.colour.a *= v.alpha;
  style.horizontal = across[a % 3];
  style.vertical = down[a / 3];
  style.wrap = label.wrap;
  style.face = face;
  if (style.size < 1 || style.colour.a <= 0) return;
  out.push_back(render::OverlayText{v.placement.rect(), std::move(text), style});
}

std::pair<std::string, render::FontFace> Painter::icon_text(const GameObject& owner, const std::string& name,
                                                            const std::string& fallback) const {
  if (!look.skin) return {fallback, render::FontFace::body};
  const std::optional<std::uint32_t> glyph = look.skin->icon(name);
  // The unknown name is reported before the icon font is checked, so a wrong name shows in the log
  // even when the font did not load.
  if (!glyph) report_once(owner, look.skin->icon_problem(name));
  if (!glyph || !look.icon_font) return {fallback, render::FontFace::body};
  return {utf8(*glyph), render::FontFace::icons};
}

void Painter::task_icons(const TaskIcons& icons, const WidgetVisit& v) const {
  if (icons.count <= 0) return;
  const float filled = icons.fill ? icons.fill->fillAmount : 0.0f;
  const render::Rect bar = v.placement.rect();
  const float size = icons.iconSize * v.placement.units * std::abs(v.placement.scale.y);
  // More tasks than fit side by side show no icons rather than a smear.
  if (size < 1 || static_cast<float>(icons.count) * size * 1.2f > bar.width) return;
  for (int i = 0; i < icons.count; ++i) {
    // Each icon sits at the end of its task's share of the bar, inside it.
    const float end = static_cast<float>(i + 1) / static_cast<float>(icons.count);
    // Four tasks end at 0.25, 0.5, 0.75 and 1, so a fill of 0.5 marks the first two as done. The
    // small tolerance lets a fill that rounding left just short of an end still count.
    const bool done = filled >= end - 1e-4f;
    auto [text, face] =
        icon_text(icons.game_object(), done ? icons.doneIcon : icons.icon, done ? icons.doneText : icons.text);
    render::TextStyle style{size,
                            done ? icons.doneColor : icons.color,
                            render::HorizontalAlign::centre,
                            render::VerticalAlign::middle,
                            false,
                            face};
    style.colour.a *= v.alpha;
    // The icon's centre lies half the bar's height before the end: on a bar at x 0, 400 by 20, a
    // 16 pixel icon for end 0.5 starts at 200 - 10 - 8 = 182 and stops at 198.
    const float x = bar.x + bar.width * end - bar.height * 0.5f - size * 0.5f;
    out.push_back(render::OverlayText{{x, bar.y + (bar.height - size) * 0.5f, size, size}, std::move(text), style});
  }
}

}  // namespace

// The lead byte's high bits tell the length, and each further byte carries six bits. 0xE034 falls
// in the three-byte range and becomes EE 80 B4. The caller keeps the codepoint at or below
// 0x10FFFF, as the skin reader does for icons.
std::string utf8(std::uint32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

void build_overlay(World& world, glm::ivec2 window_pixels, render::Overlay& out, PictureCache* pictures,
                   OverlayLook look) {
  if (window_pixels.x <= 0 || window_pixels.y <= 0) return;
  const Painter paint{out, pictures, look};
  visit_widgets(world, window_pixels, [&](const WidgetVisit& at) {
    if (at.alpha <= 0) return;
    Placement moved = at.placement;
    // The shift is added to the origin once, here, so the paint methods take v.placement.rect() as
    // final; v still carries the shift, and adding it again would move the widget twice.
    moved.origin += at.shift;
    const WidgetVisit v{at.object, moved, at.alpha, at.rays_blocked, at.shift};
    const GameObject& o = v.object;
    const auto* button = o.get_component<Button>();
    // An inactive Button counts as none, so the Image shows its own picture and colour.
    if (button && !button->active_and_enabled()) button = nullptr;
    // These run from back to front within one object, so its Label lies over its Image.
    if (const auto* c = o.get_component<Image>(); c && c->active_and_enabled()) paint.image(*c, button, v);
    if (const auto* c = o.get_component<RawImage>(); c && c->active_and_enabled()) paint.raw_image(*c, v);
    if (const auto* c = o.get_component<Slider>(); c && c->active_and_enabled()) paint.slider(*c, v);
    if (const auto* c = o.get_component<Label>(); c && c->active_and_enabled()) paint.label(*c, v);
    if (const auto* c = o.get_component<TaskIcons>(); c && c->active_and_enabled()) paint.task_icons(*c, v);
  });
  if (device::activity_indicator_shown())
    add_activity_indicator(out, activity_indicator_rect(world, window_pixels), world.time().real_time);
}

}  // namespace cy::ui
