#include "machines/drag_drop_object.hpp"

#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "platform/input/rig.hpp"
#include "platform/scene/main_camera.hpp"
#include "platform/scene/physics_query.hpp"

namespace cy {

bool DragPlane::raycast(const render::Ray& ray, float& enter) const {
  const float along = glm::dot(ray.direction, normal);
  const float from = -glm::dot(ray.origin, normal) - distance;
  if (std::abs(along) < 1e-6f) {
    enter = 0;
    return false;
  }
  enter = from / along;
  return enter > 0;
}

// The rig folds the first touch into its pointer queries (a finger beginning, moving or lifting
// reads as the primary button going down, being held or going up), so one test serves both.
void DragDropObject::on_frame() {
  if (rig::pointer_went_down()) press();
  else if (gObj && rig::pointer_held()) drag();
  else if (gObj && rig::pointer_went_up() && gObj->tag == "PickAble") release();
}

render::Ray DragDropObject::GenerateMouseRay() const {
  const vec2 p = rig::pointer_position();
  const vec3 from = main_camera::screen_to_world(world(), vec3(p, main_camera::near_clip(world())));
  const vec3 to = main_camera::screen_to_world(world(), vec3(p, main_camera::far_clip(world())));
  return {from, glm::normalize(to - from)};
}

// A press on a widget (a button, a panel, an ad's card) is the widget's, not a grab in the world.
void DragDropObject::press() {
  if (rig::pointer_over_ui()) return;
  const render::Ray ray = GenerateMouseRay();
  const auto hit = ray_cast(world(), ray.origin, ray.direction);
  if (!hit || hit->object->tag != "PickAble") return;
  initialPos = hit->object->transform().parent();
  gObj = hit->object;
  const vec3 back = -main_camera::view(world()).rotation * kForward;
  objPlane = DragPlane::through(back, gObj->transform().position());
  const render::Ray pointer = main_camera::screen_ray(world(), rig::pointer_position());
  float enter = 0;
  objPlane.raycast(pointer, enter);
  mO = gObj->transform().position() - (pointer.origin + pointer.direction * enter);
}

void DragDropObject::drag() {
  const render::Ray pointer = main_camera::screen_ray(world(), rig::pointer_position());
  float enter = 0;
  if (objPlane.raycast(pointer, enter)) gObj->transform().set_position(pointer.origin + pointer.direction * enter + mO);
}

void DragDropObject::release() {
  GameObject& o = *gObj;
  if (initialPos) {
    tween::move(o, initialPos->transform().position(), kReturnSeconds).ease(Ease::in_out_sine);
    o.transform().set_parent(initialPos.get());
  }
  gObj.reset();
}

CY_COMPONENT(DragDropObject,
             "Drags \"PickAble\" objects through the world with a finger or the mouse and glides them back.") {
  r.convention("drags objects tagged \"PickAble\"; the object each was a child of is the slot it glides back to");
  r.field("gObj", &DragDropObject::gObj).optional();
}

}  // namespace cy
