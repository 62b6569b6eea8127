#include "machines/freak_manager.hpp"

#include "machines/crane_motion.hpp"
#include "platform/core/register.hpp"
#include "platform/input/axes.hpp"

namespace cy {

void FreakManager::on_frame() {
  Crane->StateRotatPart = command_from(axes::get("SCranRotateHor"));
  Crane->StateScroll = command_from(axes::get("SCranRotateVer"));
  mobilerTowerCrane->StateBody = command_from(axes::get("MobilerCranRH"));
  mobilerTowerCrane->StateLBow = command_from(axes::get("MobilerCraneRV"));
  mobilerTowerCrane->StateExtexShrink = command_from(axes::get("MobilerCraneLH"));
  mobilerTowerCrane->DownUpStat = command_from(axes::get("MobilerCraneLV"));
}

CY_COMPONENT(FreakManager) {
  r.field("Crane", &FreakManager::Crane);
  r.field("mobilerTowerCrane", &FreakManager::mobilerTowerCrane);
}

}  // namespace cy
