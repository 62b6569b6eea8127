#pragma once
// The overlay widgets as scene components. They hold their state here; the presentation layer
// draws them and feeds them the pointer. Everything works headless.
#include <functional>
#include <string>

#include "platform/core/asset.hpp"
#include "platform/core/component.hpp"
#include "platform/core/event.hpp"

namespace cy {

// How a canvas scales its reference resolution to the window: `fit` keeps the whole reference
// rectangle on screen (the window side that is shorter relative to it decides), `blend` mixes the
// width and height ratios by `matchWidthOrHeight` (0 width, 1 height).
enum class CanvasScale { fit, blend };

// A screen overlay root: its widgets draw in sort order (higher on top), scaled from the reference
// resolution to the window. A canvas inside another canvas is drawn as part of the outer one.
class Canvas : public Component {
 public:
  int sortOrder = 0;
  vec2 referenceResolution{1920, 1080};
  CanvasScale scaleMode = CanvasScale::fit;
  float matchWidthOrHeight = 0.5f;
};

// Slides a panel in from `slide` (reference pixels away from its place) and fades it in over
// `seconds` of real time each time it is shown, so pauses animate too. Only the drawing moves: the
// pointer finds its widgets where they end up from the first frame.
class PanelTransition : public Component {
 public:
  float seconds = 0.22f;
  vec2 slide{0, -60};

  void on_enable() override;
  // 0 when just shown, 1 once in place (eased out).
  float shown(double real_time) const;

 private:
  double shown_at_ = -1e9;
};

// Fades a widget sub-tree and decides whether it takes the pointer.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// The widget's rectangle, laid out inside its parent's: anchors and pivot in 0..1 of the parent,
// anchored position and size in reference pixels.
class UiRect : public Component {
 public:
  vec2 anchorMin{0.5f, 0.5f};
  vec2 anchorMax{0.5f, 0.5f};
  vec2 pivot{0.5f, 0.5f};
  vec2 anchoredPosition{0, 0};
  vec2 size{100, 100};
};

enum class TextAlign {
  upper_left,
  upper_center,
  upper_right,
  middle_left,
  middle_center,
  middle_right,
  lower_left,
  lower_center,
  lower_right
};

// Which of the skin's typefaces a label uses: `display` for titles and buttons, `body` for the rest.
enum class LabelFont { body, display };

// Text, or with `icon` an icon of the skin's icon font (drawn as `text` when that font is missing).
class Label : public Component {
 public:
  std::string text;
  float fontSize = 36;
  vec4 color{1, 1, 1, 1};
  TextAlign align = TextAlign::middle_center;
  bool wrap = true;
  LabelFont font = LabelFont::body;
  std::string icon;
};

enum class FillMethod { none, horizontal, vertical, radial };

// `style` names a look of the skin (ui/skin.json): corners, shadow, sheen; empty draws it square.
class Image : public Component {
 public:
  vec4 color{1, 1, 1, 1};
  std::string style;
  Picture picture;
  FillMethod fillMethod = FillMethod::none;
  float fillAmount = 1;
  int fillOrigin =
      0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 top, 1 right, 2 bottom, 3 left
  bool fillClockwise = true;  // radial fills
  bool raycastTarget = true;
};

// Shows any picture, including one downloaded at run time (by texture id from the renderer).
// It always catches the pointer.
class RawImage : public Component {
 public:
  vec4 color{1, 1, 1, 1};
  Picture picture;
  int textureId = 0;  // 0: use `picture`
};

// A button's looks apply to the Image on its object: the picture of the state (an empty one keeps
// the Image's own) and a tint multiplied into the Image's colour.
class Button : public Component {
 public:
  bool interactable = true;
  Picture picture;
  Picture pressedPicture;
  Picture disabledPicture;
  vec4 normalColor{1, 1, 1, 1};
  vec4 pressedColor{0.78f, 0.78f, 0.78f, 1};
  vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  Event onClick;

  // A click as the pointer or an input script gives it: ignored unless the button is active,
  // interactable and every canvas group above it lets the pointer through.
  bool click();
  bool accepts_pointer() const;

  // Held down by a pointer, or under the mouse (the event system sets both); they only change
  // how the button is drawn.
  bool pressed() const { return pressed_; }
  void set_pressed(bool pressed) { pressed_ = pressed; }
  bool hovered() const { return hovered_; }
  void set_hovered(bool hovered) { hovered_ = hovered; }
  void on_disable() override { pressed_ = hovered_ = false; }

 private:
  bool pressed_ = false;
  bool hovered_ = false;
};

// A track with a fill up to the value and a handle on it; the pointer sets the value by pressing
// on the track and dragging along it (left to right, or bottom to top when `vertical`). The three
// styles name looks of the skin (ui/skin.json); a styled handle is a knob at least as thick as the
// track, and an empty name draws that piece square.
class Slider : public Component {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  bool vertical = false;
  vec4 trackColor{0.1f, 0.1f, 0.1f, 0.6f};
  vec4 fillColor{0.95f, 0.69f, 0.12f, 1};
  vec4 handleColor{1, 1, 1, 1};
  float handleLength = 40;  // reference pixels along the track
  std::string trackStyle = "slider-track";
  std::string fillStyle = "slider-fill";
  std::string handleStyle = "slider-handle";
  Event onValueChanged;

  // The value as a share 0..1 of the track, and the value at a share (clamped, rounded as set).
  float normalized_value() const;
  void set_normalized_value(float share);

  float value() const { return value_; }
  // Clamps (and rounds for whole numbers); tells the listeners when the value changes.
  void set_value(float v);
  void set_value_without_notify(float v);
  float initialValue = 0;

  void on_create() override { set_value_without_notify(initialValue); }

 private:
  float value_ = 0;
};

// A row of icons along a progress bar, one per task, each lit once the bar's fill reaches the end
// of its task's share. The game sets `count` (the level's task total); without the icon font the
// icons are drawn as their fall-back texts.
class TaskIcons : public Component {
 public:
  Ref<Image> fill;
  int count = 0;
  std::string icon = "task_open";
  std::string doneIcon = "task";
  std::string text = "o";  // fall-backs
  std::string doneText = "+";
  float iconSize = 34;  // reference pixels
  vec4 color{1, 1, 1, 0.55f};
  vec4 doneColor{1, 1, 1, 1};
};

// Whether an object's canvas groups let the pointer through to it.
bool pointer_reaches(const GameObject& object);

}  // namespace cy
