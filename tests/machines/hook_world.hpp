#pragma once
// The game-play shell's parts (progress bar, game manager, briefing) in a stored level with a physics
// system, the three cranes, and the tower crane's hook carrying a Hook with a trigger volume.
// Loads and markers are plain static boxes that tests move into the hook.
#include "machine_world.hpp"
#include "machines/hook.hpp"
#include "machines/new_ship.hpp"
#include "platform/scene/audio_player.hpp"
#include "platform/scene/physics_components.hpp"
#include "platform/scene/physics_system.hpp"
#include "platform/scene/render_components.hpp"
#include "platform/scene/vehicle_controller.hpp"
#include "shell/game_manager.hpp"
#include "shell/mission_ai.hpp"
#include "shell/progress_bar.hpp"

namespace cy::testing {

class HookWorld : public MachineWorld {
 protected:
  void start(int level) {
    store_level(level);
    shell();
    physics = std::make_unique<PhysicsSystem>(*world);
    tower = &tower_crane();
    mobile = &mobile_crane();
    port = &sea_port_crane();
    GameObject& hook_object = *tower->hook;
    hook_object.transform().set_position({0, 39, 20});
    auto& trigger = hook_object.add_component<BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = vec3(1.5f);
    hook = &hook_object.add_component<Hook>();
    hook->pickObjectPos = make("PickPoint", &hook_object, {0, -1.2f, 0});
    hook->towerCrane = tower;
    hook->mobileCrane = mobile;
    hook->seaPortCrane = port;
    hook->cranControls = make("CraneControls");
    hook->driveControls = make("DriveControls");
    hook->driveControls->set_active(false);
    hook->mobileTowerCrane = mobile->game_object();
    hook->ship = make("Ship", nullptr, {0, 0, 80});
    hook->ship->add_component<Rigidbody>().useGravity = false;
    hook->ship->add_component<VehicleController>().mode = VehicleMode::boat;
    hook->secondPlacingObjects = make("SecondLoads");
    hook->secondPlacingObjects->set_active(false);
    frame();
    bar = world->find_component<ProgressBar>();
    gm = world->find_component<GameManager>();
  }
  void frame() { world->frame(1.0f / 60); }

  // The parts of the game-play shell the hook talks to: outcomes and the flash, the progress bar
  // of three tasks and the briefing panel.
  void shell() {
    GameObject& canvas = make("Canvas");
    auto panel = [&](const char* name) -> GameObject& {
      GameObject& p = make(name, &canvas);
      p.set_active(false);
      return p;
    };
    GameObject& shell = make("Shell");
    shell.set_active(false);  // its components wake up once their references are set
    auto& manager = shell.add_component<GameManager>();
    GameObject& fade = panel("FadeScreen");
    manager.fadAnimation = &fade.add_component<ClipPlayer>();
    manager.fadScreen = fade;
    manager.pnLevelComplete = panel("pnLevelComplete");
    manager.pnGameOver = panel("pnGameOver");
    manager.pnPause = panel("pnPause");
    manager.pnPleaseWait = panel("pnPleaseWait");
    manager.nextButton = make("btn_Next", &*manager.pnLevelComplete);
    manager.pnGamePlay = make("pnGamePlay", &canvas);
    manager.interal = make("Interal", &canvas);
    manager.all = make("All", &canvas);
    manager.emptyObject = make("Timer");
    auto& progress = shell.add_component<ProgressBar>();
    progress.progressBar = make("Progress", &*manager.pnGamePlay);
    progress.tovikCredits = panel("Credits");
    progress.allControls = manager.all;
    progress.progressCount = &make("Count", &*progress.progressBar).add_component<Label>();
    progress.fillImage = &make("Fill", &*progress.progressBar).add_component<Image>();
    GameObject& level = make("Level");
    auto& mission = level.add_component<MissionAI>();
    mission.taskCounter = 3;
    mission.audioSource = &shell.add_component<AudioPlayer>();
    mission.missionPanel = panel("MissionPanel");
    mission.panelChild = make("Card", &*mission.missionPanel);
    mission.txtStory = &make("Story", &*mission.panelChild).add_component<Label>();
    shell.set_active(true);
  }
  double now() const { return world->time().time; }

  GameObject& load(const char* name = "Container", vec3 at = {30, 0, 30}) {
    GameObject& o = make(name, nullptr, at);
    o.tag = "PickAble";
    o.add_component<BoxCollider>().size = vec3(1);
    o.add_component<MeshRenderer>();
    frame();  // in the physics world where it stands, so that moving it makes it meet the hook
    return o;
  }
  // A "Position" marker whose first child is the exact pose for the load.
  GameObject& marker(vec3 pose_at, vec3 pose_euler, vec3 at = {-30, 0, -30}) {
    GameObject& m = make("Position", nullptr, at);
    m.add_component<BoxCollider>().isTrigger = true;
    m.add_component<MeshRenderer>();
    GameObject& pose = make("Pose", &m);
    pose.transform().set_position(pose_at);
    pose.transform().set_euler(pose_euler);
    frame();
    return m;
  }
  // Puts an object where the hook hangs; the contact comes with the next physics step.
  void touch(GameObject& o) { o.transform().set_position(hook->transform().position()); }
  void grab(GameObject& o) {
    touch(o);
    frame();
    frame();
    ASSERT_TRUE(hook->isPick) << o.name << " was not grabbed";
  }

  std::unique_ptr<PhysicsSystem> physics;
  CranController* tower = nullptr;
  MobileTowerCrane* mobile = nullptr;
  SeaPortCrane* port = nullptr;
  Hook* hook = nullptr;
  ProgressBar* bar = nullptr;
  GameManager* gm = nullptr;
};

}  // namespace cy::testing
