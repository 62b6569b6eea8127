/*
 * Sets the world's time scale when one of four configurable keys goes down. The table runs from
 * slowest to fastest and the first match ends the search, so 8 and 9 pressed in the same frame
 * give 0.05. The scale then stays until something writes it again.
 */
#include "shell/key_press_paused.hpp"

#include <utility>

#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "platform/input/rig.hpp"
#include "shell/key_binding.hpp"

namespace cy {

void KeyPressPaused::on_frame() {
  const std::pair<const std::string*, float> keys[] = {
      {&motionSlow0, 0.0f}, {&motionSlow1, 0.05f}, {&motionMedium, 0.3f}, {&motionFast, 1.0f}};
  for (auto& [key, scale] : keys) {
    if (rig::key_went_down(*key)) {
      world().time().scale = scale;
      return;
    }
  }
}

CY_COMPONENT(KeyPressPaused, "Slow motion from the keyboard: digit keys set the time scale.") {
  r.field("motionSlow0", &KeyPressPaused::motionSlow0);
  r.field("motionSlow1", &KeyPressPaused::motionSlow1);
  r.field("motionMedium", &KeyPressPaused::motionMedium);
  r.field("motionFast", &KeyPressPaused::motionFast);
  r.validate([](const KeyPressPaused& k) {
    std::string problem;
    // Reports the first bad key name only: once a problem is found, the remaining fields are
    // passed over.
    for (auto [field, key] : {std::pair{"motionSlow0", &k.motionSlow0}, std::pair{"motionSlow1", &k.motionSlow1},
                              std::pair{"motionMedium", &k.motionMedium}, std::pair{"motionFast", &k.motionFast}})
      if (problem.empty()) problem = rig::key_name_problem(field, *key);
    return problem;
  });
}

}  // namespace cy
