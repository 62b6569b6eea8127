#pragma once
// The wheel loader with its tipping body. It shows the level's cargo, lets the scene raise and
// lower the visible load, stops at its destination marker and, by level, completes the level at
// once (2, 8) or tips its sand out and completes the level once the body is back down (3). The
// hand-overs to the gate crane, the fork lifter and the excavator and the 90 s completion timer
// are started by name from scene events.
#include "platform/core/component.hpp"

namespace cy {

class Loader : public Component {
 public:
  Ref<GameObject> trailer;
  Ref<GameObject> trailerDoor;
  Ref<GameObject> loaderSand;
  Ref<GameObject> unloadParticles;
  Ref<GameObject> gate;
  Ref<GameObject> furniture;
  Ref<GameObject> unComingDig;
  Ref<GameObject> level10HideObjects;
  Ref<GameObject> level10ShowObjects;
  Ref<GameObject> newPos;
  Ref<GameObject> towerCraneControls;
  Ref<GameObject> forkLifter;
  Ref<GameObject> activatedObjects;
  Ref<GameObject> excvator;
  Ref<GameObject> excvatorControls;

  static constexpr float kSandStep = 0.0068f;
  static constexpr float kSandSeconds = 2.0f;
  static constexpr float kUnloadDelay = 1.5f;
  static constexpr float kTipSeconds = 3.0f;
  static constexpr float kDigHeight = -3.0f;
  static constexpr float kDigSeconds = 5.0f;
  static constexpr float kSandShrinkSeconds = 3.0f;
  static constexpr float kEmptyDelay = 1.5f;
  static constexpr float kCompleteSeconds = 90.0f;
  static constexpr float kSwitchSeconds = 1.5f;
  static constexpr float kVehicleSwitchSeconds = 2.5f;

  void LoaderSandUp();
  void LoaderSandDown(float decrementValue);
  void UnloadLoader();
  Routine WaitTocomplete();
  Routine SwitchToMobileTowerCrane();
  Routine SwitchToForklifter();
  Routine SwitchToExcvator();

  float sand_target() const { return sandYValue; }

  void on_start() override;
  void on_trigger_enter(const Contact& contact) override;

 private:
  void move_sand();
  void tipped();
  void back_down();
  Routine WaitToUnload();
  Routine WaitToEmpty();
  float sandYValue = 0;
};

}  // namespace cy
