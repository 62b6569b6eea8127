#pragma once
// A trigger volume that keeps pushing the "UpComing" receiver upwards once it has risen past a
// fixed height inside the volume.
#include "platform/core/component.hpp"

namespace cy {

class CollisionDetector : public Component {
 public:
  static constexpr float kPushFromHeight = 8.0f;
  static constexpr float kPushSpeed = 10.0f;  // units per second along the receiver's own up axis

  void on_trigger_stay(const Contact& contact) override;
  void on_trigger_exit(const Contact& contact) override;
  void on_frame() override;

 private:
  bool moveUp = false;
  Ref<GameObject> upCommingObject;
};

}  // namespace cy
