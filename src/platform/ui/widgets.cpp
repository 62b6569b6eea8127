/*
 * Implements the behaviour of the overlay widgets and describes their fields, checks and callable
 * operations to the component registry. A click or a slider move passes through a small gate
 * first: a button asks its own state and then the canvas groups above it, and a slider clamps and
 * rounds before it compares. Only then do listeners hear of it. The registration blocks bind text
 * names to members, and some add a validator that returns an empty string when the values are
 * acceptable and a message otherwise.
 */
#include "platform/ui/widgets.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/register.hpp"
#include "platform/core/world.hpp"

namespace cy {

// Pairs each enumerator with its text name. A value added to the enum needs a row here too, or it
// has no name.
template <>
struct EnumNames<TextAlign> {
  static constexpr std::pair<TextAlign, const char*> values[] = {
      {TextAlign::upper_left, "upper_left"},       {TextAlign::upper_center, "upper_center"},
      {TextAlign::upper_right, "upper_right"},     {TextAlign::middle_left, "middle_left"},
      {TextAlign::middle_center, "middle_center"}, {TextAlign::middle_right, "middle_right"},
      {TextAlign::lower_left, "lower_left"},       {TextAlign::lower_center, "lower_center"},
      {TextAlign::lower_right, "lower_right"}};
};
template <>
struct EnumNames<LabelFont> {
  static constexpr std::pair<LabelFont, const char*> values[] = {{LabelFont::body, "body"},
                                                                 {LabelFont::display, "display"}};
};
template <>
struct EnumNames<CanvasScale> {
  static constexpr std::pair<CanvasScale, const char*> values[] = {{CanvasScale::fit, "fit"},
                                                                   {CanvasScale::blend, "blend"}};
};
template <>
struct EnumNames<FillMethod> {
  static constexpr std::pair<FillMethod, const char*> values[] = {{FillMethod::none, "none"},
                                                                  {FillMethod::horizontal, "horizontal"},
                                                                  {FillMethod::vertical, "vertical"},
                                                                  {FillMethod::radial, "radial"}};
};

// Walks from the object itself up to the root, so one closed group at any level is enough to
// refuse the pointer. A disabled group is passed over, whatever its switches say. Whether the
// object is active is not looked at here; Button::accepts_pointer() tests that separately.
bool pointer_reaches(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent()) {
    if (auto* g = o->get_component<CanvasGroup>(); g && g->enabled() && (!g->interactable || !g->blocksRaycasts))
      return false;
  }
  return true;
}

// Restarts the animation: shown() measures from this moment. Until the first enable the start lies
// far in the past, so a panel counts as fully in place.
void PanelTransition::on_enable() { shown_at_ = world().time().real_time; }

float PanelTransition::shown(double real_time) const {
  // Zero seconds means no animation, and leaving here also avoids the division by zero below.
  // Written as a negation, the test catches NaN as well.
  if (!(seconds > 0)) return 1;
  // The subtraction is done in double and only the small quotient is narrowed, so precision holds
  // up in a long session. A time before the start gives 0.
  const float t = std::clamp(static_cast<float>((real_time - shown_at_) / seconds), 0.0f, 1.0f);
  // Cubic ease-out: halfway through, t = 0.5 gives 1 - 0.125 = 0.875, so most of the movement
  // happens early.
  return 1 - (1 - t) * (1 - t) * (1 - t);
}

bool Button::accepts_pointer() const { return active_and_enabled() && interactable && pointer_reaches(game_object()); }

// Returns whether the click was delivered. The state is tested at the moment of the call, so a
// button switched off since it was pressed does not fire.
bool Button::click() {
  if (!accepts_pointer()) return false;
  onClick.invoke();
  return true;
}

// Stores the value without telling listeners, which lets on_create() apply the starting value
// without an event.
void Slider::set_value_without_notify(float v) {
  // std::clamp needs its low bound first, so the bounds are sorted here; a slider with minValue 10
  // and maxValue 0 works too.
  v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (wholeNumbers) v = std::round(v);
  value_ = v;
}

// The sign cancels out when the bounds are reversed: from 10 to 0, a value of 2.5 gives -7.5 / -10
// = 0.75. Equal bounds would divide by zero and give 0 instead.
float Slider::normalized_value() const {
  return maxValue == minValue ? 0.0f : std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

// Goes through set_value(), so listeners are told. With bounds 0 to 10 a share of 0.25 gives 2.5,
// which becomes 3 when wholeNumbers is set.
void Slider::set_normalized_value(float share) {
  set_value(minValue + std::clamp(share, 0.0f, 1.0f) * (maxValue - minValue));
}

void Slider::set_value(float v) {
  const float before = value_;
  set_value_without_notify(v);
  // Compares what was stored, not what was asked for: with whole numbers and a value of 4, setting
  // 4.3 rounds back to 4 and stays silent during a drag.
  if (value_ != before) onValueChanged.invoke();
}

CY_COMPONENT(Canvas, "The root of a screen overlay: sort order and how it scales to the window.") {
  r.field("sortOrder", &Canvas::sortOrder);
  r.field("referenceResolution", &Canvas::referenceResolution);
  r.field("scaleMode", &Canvas::scaleMode);
  r.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  r.validate([](const Canvas& c) -> std::string {
    // Both checks are negated so that NaN, which fails every comparison, is refused too.
    if (!(c.referenceResolution.x > 0 && c.referenceResolution.y > 0)) return "referenceResolution must be positive";
    if (!(c.matchWidthOrHeight >= 0 && c.matchWidthOrHeight <= 1)) return "matchWidthOrHeight must be between 0 and 1";
    return {};
  });
}
CY_COMPONENT(PanelTransition, "Slides and fades a panel in each time it is shown (drawing only).") {
  r.field("seconds", &PanelTransition::seconds);
  r.field("slide", &PanelTransition::slide);
  r.validate([](const PanelTransition& t) -> std::string {
    // Zero is allowed and shows the panel at once, as shown() then returns 1.
    return t.seconds >= 0 && t.seconds <= 5 ? std::string() : "seconds must be between 0 and 5";
  });
}
CY_COMPONENT(CanvasGroup, "Fades a panel and switches whether its widgets take the pointer.") {
  // pointer_reaches() does not read alpha, so a group faded to 0 still lets the pointer through
  // unless one of the two switches is off.
  r.field("alpha", &CanvasGroup::alpha);
  r.field("interactable", &CanvasGroup::interactable);
  r.field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}
CY_COMPONENT(UiRect, "Places a widget on the screen overlay: anchors, pivot, position and size.") {
  r.field("anchorMin", &UiRect::anchorMin);
  r.field("anchorMax", &UiRect::anchorMax);
  r.field("pivot", &UiRect::pivot);
  r.field("anchoredPosition", &UiRect::anchoredPosition);
  r.field("size", &UiRect::size);
}
CY_COMPONENT(Label, "Text on the screen overlay.") {
  r.field("text", &Label::text);
  r.field("fontSize", &Label::fontSize);
  r.field("color", &Label::color);
  r.field("align", &Label::align);
  r.field("wrap", &Label::wrap);
  r.field("font", &Label::font);
  r.field("icon", &Label::icon);
}
CY_COMPONENT(Image, "A picture or colour on the screen overlay, with a fill amount for bars.") {
  r.field("color", &Image::color);
  r.field("style", &Image::style);
  r.field("picture", &Image::picture);
  r.field("fillMethod", &Image::fillMethod);
  r.field("fillAmount", &Image::fillAmount);
  r.field("fillOrigin", &Image::fillOrigin);
  r.field("fillClockwise", &Image::fillClockwise);
  r.field("raycastTarget", &Image::raycastTarget);
  r.validate([](const Image& i) -> std::string {
    // A radial fill can start from four sides, the other methods from two. So fillOrigin 3 is
    // valid for radial, but with horizontal it reports "fillOrigin 3 is not between 0 and 1".
    const int last_origin = i.fillMethod == FillMethod::radial ? 3 : 1;
    if (i.fillOrigin < 0 || i.fillOrigin > last_origin)
      return "fillOrigin " + std::to_string(i.fillOrigin) + " is not between 0 and " + std::to_string(last_origin);
    return {};
  });
}
// textureId is not registered, since it names a renderer texture that exists only at run time.
CY_COMPONENT(RawImage, "A picture drawn as is on the screen overlay.") {
  r.field("color", &RawImage::color);
  r.field("picture", &RawImage::picture);
}
CY_COMPONENT(Button, "An on-screen button that calls its bindings when clicked.") {
  r.field("interactable", &Button::interactable);
  r.field("picture", &Button::picture);
  r.field("pressedPicture", &Button::pressedPicture);
  r.field("disabledPicture", &Button::disabledPicture);
  r.field("normalColor", &Button::normalColor);
  r.field("pressedColor", &Button::pressedColor);
  r.field("disabledColor", &Button::disabledColor);
  r.field("onClick", &Button::onClick);
  // Takes the same path as a pointer click, so it is refused when the button does not accept the
  // pointer.
  r.op("click", &Button::click);
}
CY_COMPONENT(TaskIcons, "One icon per task along a progress bar, lit as its fill passes the task.") {
  r.field("fill", &TaskIcons::fill);
  r.field("count", &TaskIcons::count);
  r.field("icon", &TaskIcons::icon);
  r.field("doneIcon", &TaskIcons::doneIcon);
  r.field("text", &TaskIcons::text);
  r.field("doneText", &TaskIcons::doneText);
  r.field("iconSize", &TaskIcons::iconSize);
  r.field("color", &TaskIcons::color);
  r.field("doneColor", &TaskIcons::doneColor);
}
CY_COMPONENT(Slider, "An on-screen slider with a value between its bounds.") {
  r.field("minValue", &Slider::minValue);
  r.field("maxValue", &Slider::maxValue);
  r.field("wholeNumbers", &Slider::wholeNumbers);
  r.field("interactable", &Slider::interactable);
  r.field("vertical", &Slider::vertical);
  r.field("trackColor", &Slider::trackColor);
  r.field("fillColor", &Slider::fillColor);
  r.field("handleColor", &Slider::handleColor);
  r.field("handleLength", &Slider::handleLength);
  r.field("trackStyle", &Slider::trackStyle);
  r.field("fillStyle", &Slider::fillStyle);
  r.field("handleStyle", &Slider::handleStyle);
  // The name "value" is bound to initialValue, which on_create() clamps into the live value.
  // Writing this field later does not move the slider; set_value does, and it notifies.
  r.field("value", &Slider::initialValue);
  r.field("onValueChanged", &Slider::onValueChanged);
  r.op("set_value", &Slider::set_value);
}

}  // namespace cy
