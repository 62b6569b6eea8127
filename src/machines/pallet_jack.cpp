/*
 * A pallet goes through take, lift and release. Collision with one parents it to the fork and
 * glides it onto the seat with the driver's control off; the end of the glide returns control and
 * starts the lift. A drop zone, or the fork reaching its bottom, releases it. The picked, placed,
 * moveUp and moveDown flags link these events to on_step, and released pallets wait in letting_go_
 * until the jack is clear of them.
 */
#include "machines/pallet_jack.hpp"

#include <utility>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/core/register.hpp"
#include "platform/core/trace.hpp"
#include "platform/core/world.hpp"
#include "platform/scene/audio_player.hpp"
#include "platform/scene/physics_components.hpp"
#include "platform/scene/render_components.hpp"
#include "platform/scene/vehicle_controller.hpp"
#include "shell/level_actions.hpp"

namespace cy {
namespace {
void disable_box(GameObject& o) {
  if (auto* box = o.get_component<BoxCollider>()) box->set_enabled(false);
}

const vec4 kLit{1.0f, 0.85f, 0.2f, 1.0f};  // the pallet's colours lean this way while lit

// Whether the pallet's box, taken as the sphere round it, reaches into one of the jack's solid
// boxes: a box switched on there would throw the jack aside.
bool touches(const GameObject& jack, const GameObject& pallet) {
  const auto* own = pallet.get_component<BoxCollider>();
  if (!own) return false;
  const vec3 centre = pallet.transform().transform_point(own->center);
  // Half the box's diagonal: a 2 x 1 x 2 box has a diagonal of 3 and so a radius of 1.5. The
  // sphere encloses the box, so the test errs towards touching.
  const float radius = glm::length(own->size * pallet.transform().lossy_scale()) * 0.5f;
  std::vector<BoxCollider*> boxes;
  jack.get_components_in_children(boxes);
  for (const BoxCollider* box : boxes) {
    if (box->isTrigger || !box->active_and_enabled()) continue;
    const Transform& t = box->transform();
    const vec3 scale = t.lossy_scale();
    const vec3 half = box->size * 0.5f * scale;
    // Multiplying by the scale turns local units back into world lengths, comparable with the
    // radius, along the box's own axes.
    const vec3 local = (t.inverse_transform_point(centre) - box->center) * scale;
    // The nearest point of the box to the centre. With a half size of 1 and the centre 3 out along
    // x, it lies at 1, a distance of 2, so a radius of 1.5 does not touch. A centre inside the box
    // gives 0.
    const vec3 nearest = glm::clamp(local, -half, half);
    if (glm::length(local - nearest) < radius) return true;
  }
  return false;
}
}  // namespace

void PalletJack::on_step() {
  // Done first, because the fork's limits below end the step early.
  make_clear_pallets_solid();
  Transform& fork = lifter->transform();
  const float travel = world().time().delta * moveSpeed;
  if (moveUp) {
    if (fork.local_position().y >= lifterHeightMax) return;
    fork.translate(vec3(0, travel, 0));
  }
  if (moveDown) {
    if (fork.local_position().y <= lifterHeightMin) {
      // Only an undelivered pallet is set down; after a drop myObject is empty and the fork just
      // stops here.
      if (myObject && !placed) set_down_here();
      return;
    }
    fork.translate(vec3(0, -travel, 0));
  }
}

void PalletJack::make_clear_pallets_solid() {
  // Returning true takes the pallet off the list: either it no longer exists, or it is clear and
  // its box is on again.
  std::erase_if(letting_go_, [&](const Ref<GameObject>& pallet) {
    if (!pallet) return true;
    if (touches(game_object(), *pallet)) return false;
    if (auto* box = pallet->get_component<BoxCollider>()) box->set_enabled(true);
    return true;
  });
}

void PalletJack::let_go(GameObject& pallet) { letting_go_.emplace_back(pallet); }

// Left where the fork came down: still a pallet to take, by driving into it again.
void PalletJack::set_down_here() {
  myObject->transform().detach();
  show_notice(false);
  let_go(*myObject);
  // Cleared only after let_go has used it. The flags end as after a delivery, but count stays and
  // the tag is kept, so the pallet can be taken again.
  myObject.reset();
  placed = true;
  picked = false;
}

void PalletJack::on_collision_enter(const Contact& contact) {
  if (contact.other->tag == "PickAble" && !picked) take(*contact.other);
}

void PalletJack::take(GameObject& pallet) {
  picked = true;
  actions::set_control(game_object(), false);
  myObject = pallet;
  pallet.transform().set_parent(lifter.get());
  disable_box(pallet);
  // Numbers this take, so that an older notice timer can tell it is out of date.
  ++takes_;
  trace::event("pick", {{"jack", game_object().path()}, {"pallet", pallet.path()}});
  if (auto* sound = game_object().get_component<AudioPlayer>()) sound->play();
  start_routine(light_up(pallet));
  // Onto the seat as the fork holds it, so the pallet ends there however far the jack still rolls.
  const Transform& fork = lifter->transform();
  const Transform& seat = objectPos->transform();
  // The seat's turn as seen from the fork: with the fork at 30 degrees and the seat at 120 about
  // the same axis, the local turn is 90.
  tween::rotate_local(pallet, to_euler(glm::inverse(fork.rotation()) * seat.rotation()), kTakeSeconds);
  // The jack may be gone before the glide ends; the reference then tests false.
  Ref<PalletJack> self = this;
  tween::move_local(pallet, fork.inverse_transform_point(seat.position()), kTakeSeconds).on_complete([self] {
    if (self) self->on_the_seat();
  });
}

void PalletJack::on_the_seat() {
  actions::set_control(game_object(), true);
  // A drop leaves moveDown set. With both flags on, on_step would raise and lower the fork by the
  // same travel.
  moveDown = false;
  // After an earlier release, placed stays true up to here. That keeps on_step from setting the
  // pallet down, and a drop zone from taking it, in mid-glide.
  placed = false;
  moveUp = true;
  show_notice(true);
  start_routine(hide_notice_later(takes_));
}

void PalletJack::show_notice(bool shown) {
  if (pickNotice) pickNotice->set_active(shown);
}

Routine PalletJack::hide_notice_later(int take) {
  co_await wait_seconds(kNoticeSeconds);
  // If pallet 2 is taken while pallet 1's timer runs, that timer finds 1 against 2 and leaves the
  // newer notice up.
  if (take == takes_) show_notice(false);
}

Routine PalletJack::light_up(Ref<GameObject> pallet) {
  std::vector<MeshRenderer*> renderers;
  pallet->get_components_in_children(renderers);
  std::vector<std::pair<Ref<MeshRenderer>, vec4>> lit;
  for (MeshRenderer* r : renderers) {
    lit.emplace_back(r, r->material.color);
    // Sixty percent of the way to kLit: a red of 0.5 becomes 0.5 * 0.4 + 1.0 * 0.6 = 0.8. The old
    // colour is saved first for the way back.
    r->material.color = glm::mix(r->material.color, kLit, 0.6f);
  }
  co_await wait_seconds(kLitSeconds);
  for (auto& [renderer, color] : lit)
    if (renderer) renderer->material.color = color;
}

void PalletJack::on_trigger_enter(const Contact& contact) {
  GameObject& other = *contact.other;
  if (other.name == "Thrower") {
    if (picked && !placed && myObject) drop(other);
  } else if (other.name == "Water") {
    actions::lose_level(world(), "The pallet jack went into the water");
  }
}

void PalletJack::drop(GameObject& zone) {
  picked = false;
  placed = true;
  GameObject& pallet = *myObject;
  pallet.transform().set_parent(&zone);
  disable_box(pallet);
  pallet.tag = "Untagged";  // delivered: solid again once in place, and never taken again
  show_notice(false);
  // count selects the drop point: after two deliveries it is 2, the third child. With no child
  // left, the error is logged and no task is reported, but the fork still goes down.
  if (GameObject* point = zone.transform().child(static_cast<size_t>(count))) {
    tween::rotate(pallet, point->transform().euler(), kDropTurnSeconds);
    Ref<PalletJack> self = this;
    Ref<GameObject> delivered = pallet;
    World* w = &world();
    const vec3 place_at = point->transform().position();
    tween::move(pallet, place_at, kDropMoveSeconds).on_complete([self, delivered, w, place_at] {
      if (self) {
        // Raised on arrival, not at the drop. The pallet also joins letting_go_ only now, so it
        // cannot turn solid while gliding.
        ++self->count;
        if (delivered) self->let_go(*delivered);
      }
      actions::sparkle(*w, place_at);
      actions::report_task(*w, "Pallet delivered");
    });
  } else {
    log::error("PalletJack: drop zone " + zone.path() + " has no drop point " + std::to_string(count));
  }
  moveDown = true;
  moveUp = false;
  // The glide holds its own reference in delivered, so clearing this one does not affect it.
  myObject.reset();
}

CY_COMPONENT(PalletJack, "The pallet jack's fork: takes a pallet on, sets it on a drop point and reports the task.") {
  r.convention("takes a pallet tagged \"PickAble\"");
  r.convention("a drop zone named \"Thrower\" holds the drop points as its children, in order");
  r.convention("an object named \"Water\" loses the level");
  r.field("lifter", &PalletJack::lifter);
  r.field("moveSpeed", &PalletJack::moveSpeed);
  r.field("picked", &PalletJack::picked);
  r.field("lifterHeightMin", &PalletJack::lifterHeightMin);
  r.field("lifterHeightMax", &PalletJack::lifterHeightMax);
  r.field("placed", &PalletJack::placed);
  r.field("moveUp", &PalletJack::moveUp);
  r.field("moveDown", &PalletJack::moveDown);
  // Empty whenever no pallet is on the fork.
  r.field("myObject", &PalletJack::myObject).optional();
  r.field("objectPos", &PalletJack::objectPos);
  r.field("pickNotice", &PalletJack::pickNotice).optional();
  r.op("Unload", &PalletJack::Unload);
}

}  // namespace cy
