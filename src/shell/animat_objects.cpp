/*
 * Runs up to three independent loops, each a chain of tweens whose last completion callback calls
 * the same method again. on_start() launches the loops whose flags are on, then reads the scale
 * and the renderer that later blink steps use. The callbacks hold Refs and test them before use,
 * because the component or the animated object may be destroyed while a tween runs; a failed test
 * ends the chain.
 */
#include "shell/animat_objects.hpp"

#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "platform/scene/render_records.hpp"

namespace cy {
namespace {
constexpr float kBlinkHalf = 0.2f;
constexpr float kPulseHalf = 0.2f;
constexpr float kRiseSeconds = 1.5f;
}  // namespace

void AnimatObjects::on_start() {
  // The loops start before the scale is read, so the first blink aims at the default (1, 1, 1).
  if (blinking) BlinkingObject();
  if (animatPointingArea) PointingArea();
  if (animatUpDown) AnimateUpDown();
  const vec3 s = transform().local_scale();
  xValue = s.x;
  yValue = s.y;
  zValue = s.z;
  blinkObject = game_object().get_component<MeshRenderer>();
}

// The scale tweens only time the blink: the scale already has these values.
void AnimatObjects::BlinkingObject() {
  // Clearing `blinking` lets the current cycle finish, so the loop stops with mat1 showing.
  // Setting it again does not restart the loop; that takes another call.
  if (!blinking) return;
  Ref<AnimatObjects> self = this;
  tween::scale(game_object(), vec3(xValue, yValue, zValue), kBlinkHalf).on_complete([self] {
    if (!self) return;
    if (self->blinkObject) self->blinkObject->material = self->mat2;
    // The second half of the cycle: mat2 shows for these 0.2 seconds, then mat1 returns and the
    // next cycle begins, 0.4 seconds in all.
    tween::scale(self->game_object(), vec3(self->xValue, self->yValue, self->zValue), kBlinkHalf).on_complete([self] {
      if (!self) return;
      if (self->blinkObject) self->blinkObject->material = self->mat1;
      self->BlinkingObject();
    });
  });
}

// Goes to full size first and then to animateValue, 0.2 seconds each way. The flag is read only in
// on_start(), so clearing it later does not stop the pulse.
void AnimatObjects::PointingArea() {
  Ref<AnimatObjects> self = this;
  tween::scale(*animateArea, 1.0f, kPulseHalf).on_complete([self] {
    if (!self || !self->animateArea) return;
    tween::scale(*self->animateArea, self->animateValue, kPulseHalf).on_complete([self] {
      if (self && self->animateArea) self->PointingArea();
    });
  });
}

void AnimatObjects::AnimateUpDown() {
  Ref<AnimatObjects> self = this;
  tween::move_local_axis(*animateObject, 1, moveValue, kRiseSeconds).on_complete([self] {
    if (!self || !self->animateObject) return;
    Transform& t = self->animateObject->transform();
    // Putting y back to 0 makes the object drop at once and gives every later rise the same
    // starting height; x and z keep their current values.
    t.set_local_position({t.local_position().x, 0, t.local_position().z});
    self->AnimateUpDown();
  });
}

CY_COMPONENT(AnimatObjects,
             "A tutorial marker's endless animation: blinking between two materials, pulsing or bobbing.") {
  r.field("blinking", &AnimatObjects::blinking);
  r.field("mat1", &AnimatObjects::mat1);
  r.field("mat2", &AnimatObjects::mat2);
  r.field("animatPointingArea", &AnimatObjects::animatPointingArea);
  r.field("animateArea", &AnimatObjects::animateArea).optional();
  r.field("animateValue", &AnimatObjects::animateValue);
  r.field("animatUpDown", &AnimatObjects::animatUpDown);
  r.field("animateObject", &AnimatObjects::animateObject).optional();
  r.field("moveValue", &AnimatObjects::moveValue);
  r.op("BlinkingObject", &AnimatObjects::BlinkingObject);
  r.op("PointingArea", &AnimatObjects::PointingArea);
  r.op("AnimateUpDown", &AnimatObjects::AnimateUpDown);
  // PointingArea() and AnimateUpDown() dereference their object without a test when they start, so
  // a loop that is switched on must have its object set.
  r.validate([](const AnimatObjects& a) -> std::string {
    if (a.animatPointingArea && !a.animateArea) return "animateArea: required when animatPointingArea is on";
    if (a.animatUpDown && !a.animateObject) return "animateObject: required when animatUpDown is on";
    return {};
  });
}

}  // namespace cy
