#include "shell/mission_ai.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/register.hpp"
#include "platform/core/trace.hpp"
#include "platform/core/world.hpp"
#include "platform/input/axes.hpp"
#include "platform/scene/physics_system.hpp"
#include "platform/scene/vehicle_controller.hpp"

namespace cy {
namespace {
constexpr float kPanelShown = 0;
constexpr float kPanelHidden = 1601;

void place(GameObject& machine, GameObject& pose) {
  machine.transform().set_position(pose.transform().position());
  machine.transform().set_rotation(pose.transform().rotation());
}
}  // namespace

void MissionAI::on_start() {
  if (firstPlayer) {
    place(*firstPlayer, *firstPlayerPosition);
    firstPlayer->set_active(true);
    if (driver) {
      driver->set_active(true);
      if (auto* vehicle = firstPlayer->get_component_in_children<VehicleController>(true)) vehicle->canControl = true;
    }
  }
  if (secondPlayer) {
    secondPlayer->set_active(true);
    place(*secondPlayer, *secondPlayerPosition);
  }
  if (thirdPlayer) {
    thirdPlayer->set_active(true);
    place(*thirdPlayer, *thirdPlayerPosition);
  }
  if (driveControls) driveControls->set_active(true);
  if (missionPanel) {
    ShowBriefening();
    if (txtStory) txtStory->text = levelStory;
    trace::event("instruction", {{"text", levelStory}});
  }
}

// The card covers the place where the player works: no vehicle moves until it is closed.
void MissionAI::hold_vehicles(bool held) {
  holding_ = held;
  controls_let_go_ = !driving_controls_pushed();
  if (auto* physics = PhysicsSystem::of(world())) physics->hold_drivers(held);
}

// Asked every step while the card is up: the world's live list, not a walk of every object.
bool MissionAI::driving_controls_pushed() const {
  for (VehicleController* v : world().live_components<VehicleController>())
    if (v->canControl && (axes::get(v->throttleAxis) != 0 || axes::get(v->steerAxis) != 0)) return true;
  return false;
}

// A push on the controls of a vehicle the player drives closes the card, before the physics step
// that moves the vehicle.
void MissionAI::on_step() {
  if (!holding_) return;
  if (!driving_controls_pushed()) controls_let_go_ = true;
  else if (controls_let_go_) HideBriefening();
}

// Mission scripts and scene events may ask for the panel in scenes that have none (or no longer
// have it): there is then no briefing to show.
void MissionAI::ShowBriefening() {
  if (!missionPanel || !panelChild) return;
  hold_vehicles(true);
  missionPanel->set_active(true);
  tween::move_local_axis(*panelChild, 1, kPanelShown, 0.5f);
  trace::event("briefing", {{"text", txtStory ? txtStory->text : levelStory}});
}

void MissionAI::ShowInstruction(const std::string& text) {
  if (txtStory) txtStory->text = text;
  trace::event("instruction", {{"text", text}});
  ShowBriefening();
}

void MissionAI::HideBriefening() {
  if (audioSource) audioSource->play_clip(buttonSound);
  world().time().scale = 1;
  hold_vehicles(false);
  if (!panelChild) return;
  Ref<GameObject> panel = missionPanel;
  tween::move_local_axis(*panelChild, 1, kPanelHidden, 0.5f).on_complete([panel] {
    if (panel) panel->set_active(false);
  });
}

CY_COMPONENT(MissionAI,
             "A level's opening: places the machines, hands the first one to the player and shows the story.") {
  r.field("buttonSound", &MissionAI::buttonSound);
  r.field("audioSource", &MissionAI::audioSource);
  r.field("firstPlayer", &MissionAI::firstPlayer).optional();
  r.field("driver", &MissionAI::driver).optional();
  r.field("firstPlayerPosition", &MissionAI::firstPlayerPosition).optional();
  r.field("secondPlayer", &MissionAI::secondPlayer).optional();
  r.field("secondPlayerPosition", &MissionAI::secondPlayerPosition).optional();
  r.field("thirdPlayer", &MissionAI::thirdPlayer).optional();
  r.field("thirdPlayerPosition", &MissionAI::thirdPlayerPosition).optional();
  r.field("taskCounter", &MissionAI::taskCounter);
  r.field("txtStory", &MissionAI::txtStory);
  r.field("levelStory", &MissionAI::levelStory);
  r.field("missionPanel", &MissionAI::missionPanel).optional();
  r.field("panelChild", &MissionAI::panelChild);
  r.field("driveControls", &MissionAI::driveControls).optional();
  r.op("ShowBriefening", &MissionAI::ShowBriefening);
  r.op("HideBriefening", &MissionAI::HideBriefening);
  r.op("ShowInstruction", &MissionAI::ShowInstruction);
  // A machine with no start pose cannot be placed: say so when the scene loads.
  r.validate([](const MissionAI& m) -> std::string {
    if (m.firstPlayer && !m.firstPlayerPosition) return "firstPlayer is set but firstPlayerPosition is not";
    if (m.secondPlayer && !m.secondPlayerPosition) return "secondPlayer is set but secondPlayerPosition is not";
    if (m.thirdPlayer && !m.thirdPlayerPosition) return "thirdPlayer is set but thirdPlayerPosition is not";
    return {};
  });
}

}  // namespace cy
