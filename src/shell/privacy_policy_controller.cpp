/*
 * Decides at start whether the consent panel is needed. A stored agreement of 1 hides the object
 * and moves on to the next scene; otherwise the panel waits for its buttons, and Continue moves on
 * through the same function and stores the agreement for later launches. The next scene is worked
 * out from the active one's place in the build order.
 */
#include "shell/privacy_policy_controller.hpp"

#include <algorithm>

#include "monetisation/privacy_consent.hpp"
#include "platform/core/log.hpp"
#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "platform/services/config.hpp"
#include "platform/storage/settings_store.hpp"
#include "platform/system/device.hpp"

namespace cy {
void load_next_in_build_order(World& world) {
  SceneManager& scenes = world.scenes();
  const auto& order = scenes.build_order();
  const auto at = std::find(order.begin(), order.end(), scenes.active_scene());
  // Covers both an active scene that is not in the order and one that is last; testing for end()
  // first keeps at + 1 from being formed past the end.
  if (at == order.end() || at + 1 == order.end()) {
    log::error("scene \"" + scenes.active_scene() + "\" has no next scene in the build order");
    return;
  }
  // With the active scene at position 0 this loads index 1.
  scenes.load(static_cast<int>(at - order.begin()) + 1);
}

void TovikPrivacyPolicyController::on_create() { PrivacyPolicyLink = config::get("privacy.page"); }

void TovikPrivacyPolicyController::on_start() {
  if (SettingsStore::instance().get(kPolicyAgreedKey, 0) != 1) return;
  // Hidden before the first frame is drawn: a returning player never sees the panel.
  game_object().set_active(false);
  load_next_in_build_order(world());
}

void TovikPrivacyPolicyController::OnClickContinueButton() {
  load_next_in_build_order(world());
  SettingsStore& store = SettingsStore::instance();
  store.set(kPolicyAgreedKey, 1);
  // Flushed at once: a player who accepts and quits straight away is not asked again.
  store.flush();
  game_object().set_active(false);
}

void TovikPrivacyPolicyController::OnClickQuitButton() { world().request_quit(0); }

void TovikPrivacyPolicyController::OnClickPrivayButton() { device::open_url(PrivacyPolicyLink); }

CY_COMPONENT(TovikPrivacyPolicyController, "The privacy-policy consent screen: continue, quit or read the policy.") {
  r.op("OnClickContinueButton", &TovikPrivacyPolicyController::OnClickContinueButton);
  r.op("OnClickQuitButton", &TovikPrivacyPolicyController::OnClickQuitButton);
  r.op("OnClickPrivayButton", &TovikPrivacyPolicyController::OnClickPrivayButton);
}

}  // namespace cy
