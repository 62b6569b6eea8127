#pragma once
// The overlay widgets as scene components. They hold their state here; the presentation layer
// draws them and feeds them the pointer. Everything works headless.
#include <functional>
#include <string>

#include "platform/core/asset.hpp"
#include "platform/core/component.hpp"
#include "platform/core/event.hpp"

namespace cy {

// A screen overlay root: its widgets draw in sort order (higher on top), scaled from the reference
// resolution to the window.
class Canvas : public Component {
 public:
  int sortOrder = 0;
  vec2 referenceResolution{1920, 1080};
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

enum class TextAlign { upper_left, upper_center, upper_right, middle_left, middle_center, middle_right,
                       lower_left, lower_center, lower_right };

class Label : public Component {
 public:
  std::string text;
  float fontSize = 36;
  vec4 color{1, 1, 1, 1};
  TextAlign align = TextAlign::middle_center;
  bool wrap = true;
};

enum class FillMethod { none, horizontal, vertical, radial };

class Image : public Component {
 public:
  vec4 color{1, 1, 1, 1};
  Picture picture;
  FillMethod fillMethod = FillMethod::none;
  float fillAmount = 1;
  int fillOrigin = 0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 top, clockwise
  bool raycastTarget = true;
};

// Shows any picture, including one downloaded at run time (by texture id from the renderer).
class RawImage : public Component {
 public:
  vec4 color{1, 1, 1, 1};
  Picture picture;
  int textureId = 0;  // 0: use `picture`
};

class Button : public Component {
 public:
  bool interactable = true;
  Picture picture;
  Picture pressedPicture;
  Picture disabledPicture;
  Event onClick;

  // A click as the pointer or an input script gives it: ignored unless the button is active,
  // interactable and every canvas group above it lets the pointer through.
  bool click();
  bool accepts_pointer() const;
};

class Slider : public Component {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  Event onValueChanged;

  float value() const { return value_; }
  // Clamps (and rounds for whole numbers); tells the listeners when the value changes.
  void set_value(float v);
  void set_value_without_notify(float v);
  float initialValue = 0;

  void on_create() override { set_value_without_notify(initialValue); }

 private:
  float value_ = 0;
};

// Whether an object's canvas groups let the pointer through to it.
bool pointer_reaches(const GameObject& object);

}  // namespace cy
