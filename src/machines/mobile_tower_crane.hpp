#pragma once
// The truck-mounted crane: slewing superstructure, luffing boom with two telescopic sections and
// a rope with its hook, driven by four commands every physics step. It also opens the level-5
// placement targets one by one and loses the level when it touches a "Destroyer".
#include <cstdint>
#include <vector>

#include "machines/hook_rest.hpp"
#include "platform/core/component.hpp"

namespace cy {

class MobileTowerCrane : public Component {
 public:
  Ref<GameObject> body;
  Ref<GameObject> lBow;
  float minBody = -180;
  float maxBody = 180;
  float minLBow = -90;
  float maxLBow = 90;
  int32_t StateBody = 0;
  int32_t StateLBow = 0;
  int32_t StateExtexShrink = 0;
  int32_t DownUpStat = 0;
  Ref<GameObject> operatingControls;
  Ref<GameObject> extendPart1;
  Ref<GameObject> extendPart2;
  Ref<GameObject> rope;
  Ref<GameObject> hook;
  Ref<GameObject> followPoint;
  std::vector<Ref<GameObject>> positions;
  std::vector<Ref<GameObject>> objects;
  bool stop = false;

  static constexpr float kSlewPerStep = 0.4f;
  static constexpr float kLuffPerStep = 0.3f;
  // The first section's local X between fully extended and fully retracted.
  static constexpr float kTelescopeOut = -0.08088288f;
  static constexpr float kTelescopeIn = 0.0f;
  static constexpr float kShortestRope = 0.005611429f;

  void PlaceNext();

  float rope_value() const { return yAxis; }
  int placed_count() const { return count; }
  bool hook_resting() const { return rest.resting(); }

  void on_start() override;
  void on_step() override;
  void on_trigger_enter(const Contact& contact) override;

 private:
  void run_telescope();
  int32_t count = 0;
  float angle = 0;
  float yAxis = kShortestRope;
  HookRest rest;
};

}  // namespace cy
