#pragma once
// Glides a list of parts, one after another, from where they lie onto their target poses. In the
// multi-group levels (10, 12, 13) a finished group opens the next one: the screen flashes, and
// 2.5 s later the camera turns, the story reads "Place next parts" and only the next group shows.
#include <vector>

#include "platform/core/component.hpp"

namespace cy {

class PlacingObjects : public Component {
 public:
  std::vector<Ref<GameObject>> placingParents;
  std::vector<Ref<GameObject>> placingObjects;
  std::vector<Ref<GameObject>> placingObjectsPositions;
  Ref<GameObject> placer;
  float animationSpeed = 1;
  int count = 0;
  int placing = 0;
  Ref<GameObject> crane;
  Ref<GameObject> cranePosition;
  Ref<GameObject> cranParent;

  static constexpr float kNextGroupSeconds = 2.5f;

  void PlacingNow();

 private:
  void arrived();
  Routine WaitForAnother();
};

}  // namespace cy
