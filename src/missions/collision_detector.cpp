/*
 * Trigger contacts record which receiver is inside, and the frame update pushes it. Stay renews
 * the record and exit clears it.
 */
#include "missions/collision_detector.hpp"

#include "platform/core/register.hpp"
#include "platform/core/world.hpp"

namespace cy {

void CollisionDetector::on_trigger_stay(const Contact& contact) {
  if (contact.other->name != "UpComing") return;
  upCommingObject = contact.other;
  moveUp = true;
}

void CollisionDetector::on_trigger_exit(const Contact& contact) {
  if (contact.other->name != "UpComing") return;
  upCommingObject.reset();
  moveUp = false;
}

void CollisionDetector::on_frame() {
  // The reference is tested as well as the flag, since the receiver may go away without an exit.
  if (!moveUp || !upCommingObject) return;
  Transform& t = upCommingObject->transform();
  // The height is measured relative to the receiver's parent, while the push follows its own up
  // axis.
  if (t.local_position().y >= kPushFromHeight) t.translate(kUp * (kPushSpeed * world().time().delta), Space::self);
}

CY_COMPONENT(
    CollisionDetector,
    "Keeps pushing the \"UpComing\" receiver upwards once it has risen past a set height inside this volume.") {
  r.convention("acts on the object named \"UpComing\"");
}

}  // namespace cy
