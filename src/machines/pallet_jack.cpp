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
}  // namespace

void PalletJack::on_step() {
  Transform& fork = lifter->transform();
  const float travel = world().time().delta * moveSpeed;
  if (moveUp) {
    if (fork.local_position().y >= lifterHeightMax) return;
    fork.translate(vec3(0, travel, 0));
  }
  if (moveDown) {
    if (fork.local_position().y <= lifterHeightMin) {
      if (myObject && !placed) set_down_here();
      return;
    }
    fork.translate(vec3(0, -travel, 0));
  }
}

void PalletJack::set_down_here() {
  myObject->transform().detach();
  myObject->tag = "Untagged";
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
  start_routine(tell_taken(pallet));
  tween::rotate(pallet, objectPos->transform().euler(), kTakeSeconds);
  Ref<PalletJack> self = this;
  tween::move(pallet, objectPos->transform().position(), kTakeSeconds).on_complete([self] {
    if (!self) return;
    actions::set_control(self->game_object(), true);
    self->moveDown = false;
    self->placed = false;
    self->moveUp = true;
  });
}

Routine PalletJack::tell_taken(Ref<GameObject> pallet) {
  trace::event("pick", {{"jack", game_object().path()}, {"pallet", pallet->path()}});
  if (auto* sound = game_object().get_component<AudioPlayer>()) sound->play();
  if (pickNotice) pickNotice->set_active(true);
  std::vector<MeshRenderer*> renderers;
  pallet->get_components_in_children(renderers);
  std::vector<std::pair<Ref<MeshRenderer>, vec4>> lit;
  for (MeshRenderer* r : renderers) {
    lit.emplace_back(r, r->material.color);
    r->material.color = glm::mix(r->material.color, kLit, 0.6f);
  }
  co_await wait_seconds(kLitSeconds);
  for (auto& [renderer, color] : lit)
    if (renderer) renderer->material.color = color;
  co_await wait_seconds(kNoticeSeconds - kLitSeconds);
  if (pickNotice) pickNotice->set_active(false);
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
  if (GameObject* point = zone.transform().child(static_cast<size_t>(count))) {
    tween::rotate(pallet, point->transform().euler(), kDropTurnSeconds);
    Ref<PalletJack> self = this;
    World* w = &world();
    const vec3 place_at = point->transform().position();
    tween::move(pallet, place_at, kDropMoveSeconds).on_complete([self, w, place_at] {
      if (self) ++self->count;
      actions::sparkle(*w, place_at);
      actions::report_task(*w);
    });
  } else {
    log::error("PalletJack: drop zone " + zone.path() + " has no drop point " + std::to_string(count));
  }
  moveDown = true;
  moveUp = false;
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
  r.field("myObject", &PalletJack::myObject).optional();
  r.field("objectPos", &PalletJack::objectPos);
  r.field("pickNotice", &PalletJack::pickNotice).optional();
  r.op("Unload", &PalletJack::Unload);
}

}  // namespace cy
