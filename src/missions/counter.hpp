#pragma once
// The bricks line's bookkeeping: how many bricks are laid (and so which slot is next), which
// brick may be picked next, which slot is highlighted.
#include <vector>

#include "platform/core/component.hpp"

namespace cy {

class Counter : public Component {
 public:
  int count = 0;
  std::vector<Ref<GameObject>> placingObjects;
  std::vector<Ref<GameObject>> positions;

  void Counting();
  void ActiveCollider();

 private:
  int placeCount = 0;
};

}  // namespace cy
