#pragma once
// The bridge from the touch-control rig to the tower and mobile cranes: every frame it turns six
// named rig axes into crane commands.
#include "machines/cran_controller.hpp"
#include "machines/mobile_tower_crane.hpp"
#include "platform/core/component.hpp"

namespace cy {

class FreakManager : public Component {
 public:
  Ref<CranController> Crane;
  Ref<MobileTowerCrane> mobilerTowerCrane;

  void on_start() override;
  void on_frame() override;
};

}  // namespace cy
