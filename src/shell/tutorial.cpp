/*
 * Walks through nine messages with one counter, count, naming the step now awaited. step hides
 * that step's panel, advances count and starts a 1 s routine that shows the panel count names by
 * then; calls for other steps are ignored.
 */
#include "shell/tutorial.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/register.hpp"
#include "platform/core/trace.hpp"
#include "shell/level_rules.hpp"

namespace cy {
namespace {
constexpr int kSteps = 9;
}

void Tutorial::on_start() {
  count = 0;
  tutorials[0]->set_active(true);
}

// Only the step whose message is showing counts, and only in level 1.
void Tutorial::step(int k) {
  if (!rules::tutorial_steps_act(current_level()) || count != k) return;
  tutorials[static_cast<size_t>(k)]->set_active(false);
  count = k + 1;
  trace::event("tutorial", {{"step", k}});
  start_routine(WaitNextMessage(1));
}

Routine Tutorial::WaitNextMessage(int t) {
  co_await wait_seconds(static_cast<float>(t));
  // Reads count after the wait, so if the next step was done meanwhile the newest message shows;
  // at 9 there is no panel left.
  if (count != kSteps) tutorials[static_cast<size_t>(count)]->set_active(true);
}

CY_COMPONENT(Tutorial, "Tutorial hints: shows the next step's message as the player moves and turns.") {
  r.field("tutorials", &Tutorial::tutorials);
  r.op("CharacterMove", &Tutorial::CharacterMove);
  r.op("CharacterRotate", &Tutorial::CharacterRotate);
  r.op("PickUpCar", &Tutorial::PickUpCar);
  r.op("GunAimSet", &Tutorial::GunAimSet);
  r.op("ShootFire", &Tutorial::ShootFire);
  r.op("PlayerHealth", &Tutorial::PlayerHealth);
  r.op("MissionHelp", &Tutorial::MissionHelp);
  r.op("MissionKey", &Tutorial::MissionKey);
  r.op("Radar", &Tutorial::Radar);
  // Exactly nine panels, since step and WaitNextMessage index 0 to 8 without a check.
  r.validate([](const Tutorial& t) -> std::string {
    if (t.tutorials.size() != kSteps)
      return "tutorials: expected " + std::to_string(kSteps) + " message panels, found " +
             std::to_string(t.tutorials.size());
    return {};
  });
}

}  // namespace cy
