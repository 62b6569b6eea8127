#pragma once
// The consent gate, first scene of the build: a player who accepted on an earlier launch passes
// through at once; everyone else sees the panel until Continue or Quit.
#include <string>

#include "platform/core/component.hpp"

namespace cy {

class TovikPrivacyPolicyController : public Component {
 public:
  // The privacy-policy page (setting "privacy.page"), read when the component is created.
  std::string PrivacyPolicyLink;

  void OnClickContinueButton();
  void OnClickQuitButton();
  void OnClickPrivayButton();

  void on_create() override;
  void on_start() override;
};

// Requests the scene after the running one in the build order; logs an error when there is none.
void load_next_in_build_order(World& world);

}  // namespace cy
