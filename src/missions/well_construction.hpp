#pragma once
// Builds a structure piece by piece from a pile of material. When a blueprint (tag "Well") enters
// the pile's trigger volume, every child of the blueprint in turn gets a copy of the piece
// template dressed with its mesh and material, which flies from the pile to the child's place while
// growing to its size; the pile shrinks a little with every piece. The level completes 3 s after
// the last piece (levels 6 and 7: after a fixed number of pieces).
#include <vector>

#include "platform/core/component.hpp"

namespace cy {

class WellConstruction : public Component {
 public:
  Ref<GameObject> placingTemplate;
  Ref<GameObject> level5NewCamTarget;
  Ref<GameObject> level6NewCamTarget;
  bool isAllow = false;
  float timeSpeed = 0.5f;

  static constexpr float kCompleteSeconds = 3.0f;
  static constexpr float kCameraClosestDistance = 40.0f;

  void on_trigger_enter(const Contact& contact) override;

  int pieces_total() const { return total; }
  int piece_index() const { return current; }

 private:
  void start(GameObject& blueprint);
  void ConstructionMagic(int n);
  void finish();
  void shrink_pile();
  void fly_piece(GameObject& part);
  Routine WaitForComplete();

  int total = 0;
  int current = 0;
  Ref<GameObject> temp;
  vec3 currentPos{0};
  vec3 currentScale{1};
  vec3 orgScale{1};
  quat currentRot{1, 0, 0, 0};
  // The blueprint's children as the construction found them: the clones join the blueprint as
  // further children, and a removed piece must not shift the later ones onto them.
  std::vector<Ref<GameObject>> plan_;
};

}  // namespace cy
