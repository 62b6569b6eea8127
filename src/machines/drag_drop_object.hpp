#pragma once
// Dragging a "PickAble" object through the world with a finger or the mouse: it moves in a plane
// facing the camera, keeping the offset it was touched at, and glides back to its slot (the object
// it was a child of) when let go. One instance serves every pickable object of the scene.
#include "platform/core/component.hpp"
#include "platform/render/camera.hpp"

namespace cy {

// A plane as normal and distance: the points p with dot(normal, p) + distance = 0.
struct DragPlane {
  vec3 normal{0, 0, 1};
  float distance = 0;

  static DragPlane through(vec3 normal, vec3 point) { return {normal, -glm::dot(normal, point)}; }
  // Distance along the ray to the plane; false when the ray runs parallel to it or points away.
  bool raycast(const render::Ray& ray, float& enter) const;
};

class DragDropObject : public Component {
 public:
  Ref<GameObject> gObj;

  static constexpr float kReturnSeconds = 1.0f;

  void on_frame() override;

 private:
  render::Ray GenerateMouseRay() const;
  void press();
  void drag();
  void release();
  Ref<GameObject> initialPos;
  DragPlane objPlane;
  vec3 mO{0};
};

}  // namespace cy
