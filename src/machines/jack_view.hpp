#pragma once
// Where the pallet jack's follow camera aims: ahead over the forks while the jack goes for a
// pallet, so the forks and the pallet show, and back over the jack while it carries one, so the
// drop zone it reverses into shows. It re-aims whichever follow camera follows the jack.
#include "platform/core/component.hpp"

namespace cy {

class JackView : public Component {
 public:
  Ref<GameObject> ahead;   // a point ahead of the tines, facing forwards
  Ref<GameObject> behind;  // a point behind the jack, facing backwards

  void on_late_frame() override;
};

}  // namespace cy
