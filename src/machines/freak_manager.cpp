#include "machines/freak_manager.hpp"

#include "machines/crane_motion.hpp"
#include "platform/core/log.hpp"
#include "platform/core/register.hpp"
#include "platform/input/axes.hpp"
#include "platform/input/axis_name.hpp"

namespace cy {
namespace {
// The rig axes read every frame, in the order of the commands below.
constexpr const char* kAxes[] = {"SCranRotateHor", "SCranRotateVer", "MobilerCranRH",
                                 "MobilerCraneRV", "MobilerCraneLH", "MobilerCraneLV"};
}  // namespace

void FreakManager::on_start() {
  // An axis no binding declares would leave a crane control silently dead.
  for (const char* axis : kAxes)
    if (const std::string problem = undeclared_axis(world(), axis); !problem.empty())
      log::error(game_object().path() + ": FreakManager: " + problem);
}

void FreakManager::on_frame() {
  Crane->StateRotatPart = command_from(axes::get(kAxes[0]));
  Crane->StateScroll = command_from(axes::get(kAxes[1]));
  mobilerTowerCrane->StateBody = command_from(axes::get(kAxes[2]));
  mobilerTowerCrane->StateLBow = command_from(axes::get(kAxes[3]));
  mobilerTowerCrane->StateExtexShrink = command_from(axes::get(kAxes[4]));
  mobilerTowerCrane->DownUpStat = command_from(axes::get(kAxes[5]));
}

CY_COMPONENT(FreakManager,
             "Turns the touch rig's six crane axes into the tower and mobile cranes' commands every frame.") {
  r.field("Crane", &FreakManager::Crane);
  r.field("mobilerTowerCrane", &FreakManager::mobilerTowerCrane);
}

}  // namespace cy
