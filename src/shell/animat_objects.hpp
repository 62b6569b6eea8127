#pragma once
// A tutorial marker's endless animations: blinking between two materials, pulsing in size, or
// rising and dropping back. Each loop runs for as long as its object lives.
#include "platform/core/component.hpp"
#include "platform/scene/render_components.hpp"

namespace cy {

class AnimatObjects : public Component {
 public:
  bool blinking = true;  // read again before every blink cycle
  Material mat1;
  Material mat2;
  bool animatPointingArea = false;
  Ref<GameObject> animateArea;  // needed when animatPointingArea is on
  float animateValue = 0.8f;
  bool animatUpDown = false;
  Ref<GameObject> animateObject;  // needed when animatUpDown is on
  float moveValue = 0.44f;
  float xValue = 1, yValue = 1, zValue = 1;  // the object's own scale, read on the first frame
  Ref<MeshRenderer> blinkObject;             // the object's renderer, fetched on the first frame

  void BlinkingObject();
  void PointingArea();
  void AnimateUpDown();

  void on_start() override;
};

}  // namespace cy
