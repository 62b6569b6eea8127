#pragma once
// Slow motion from the keyboard: four digit keys set the time scale to 0, 0.05, 0.3 and 1.
#include <string>

#include "platform/core/component.hpp"

namespace cy {

class KeyPressPaused : public Component {
 public:
  std::string motionSlow0 = "7";   // time scale 0
  std::string motionSlow1 = "8";   // 0.05
  std::string motionMedium = "9";  // 0.3
  std::string motionFast = "0";    // 1

  void on_frame() override;
};

}  // namespace cy
