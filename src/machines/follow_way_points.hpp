#pragma once
// Drives an object round a path, point after point, for ever: the traffic of the port.
#include <cstdint>

#include "machines/way_points.hpp"
#include "platform/core/component.hpp"

namespace cy {

class FollowWayPoints : public Component {
 public:
  Ref<WayPoints> pathToFollow;
  int32_t currentWayPointID = 0;
  float speed = 0;
  float rotationSpeed = 5;

  static constexpr float kReachDistance = 1.0f;

  void on_frame() override;
};

}  // namespace cy
