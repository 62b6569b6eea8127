#pragma once
// A stream of poured sand or gravel. In the levels with a pour rule its first hit on the receiving
// object named "UpComing" raises that object to the rule's height; one task is reported when it
// gets there, said under the progress bar as `taskText`.
#include <string>

#include "platform/core/component.hpp"

namespace cy {

class SandParticles : public Component {
 public:
  std::string taskText = "The poured load is up";

  void on_particle_hit(GameObject& other) override;
};

}  // namespace cy
