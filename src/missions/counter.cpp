/*
 * Keeps two separate counts: count picks the slot shown, placeCount the brick whose collider is
 * enabled. Call Counting before ActiveCollider, or the slot just filled stays shown.
 */
#include "missions/counter.hpp"

#include "platform/core/log.hpp"
#include "platform/core/register.hpp"
#include "platform/scene/physics_components.hpp"

namespace cy {

void Counter::Counting() { ++count; }

void Counter::ActiveCollider() {
  // Raised before use, so the first call enables brick 1; brick 0 is not enabled here.
  ++placeCount;
  if (static_cast<size_t>(placeCount) < placingObjects.size()) {
    GameObject* brick = placingObjects[placeCount].get();
    BoxCollider* box = brick ? brick->get_component<BoxCollider>() : nullptr;
    if (box) box->set_enabled(true);
    else
      log::error("Counter: brick " + std::to_string(placeCount) +
                 " is gone or has no BoxCollider to make it available");
  }
  // Shows the slot whose index equals count and hides the rest; once count reaches the list's
  // size, none is shown.
  for (size_t i = 0; i < positions.size(); ++i)
    if (positions[i]) positions[i]->set_active(static_cast<int>(i) == count);
}

CY_COMPONENT(Counter,
             "The bricks line's bookkeeping: bricks laid, the next brick that may be picked and the slot shown.") {
  r.field("count", &Counter::count);
  r.field("placingObjects", &Counter::placingObjects);
  r.field("positions", &Counter::positions);
  r.op("Counting", &Counter::Counting);
  r.op("ActiveCollider", &Counter::ActiveCollider);
}

}  // namespace cy
