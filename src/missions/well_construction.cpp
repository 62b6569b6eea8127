/*
 * Runs a construction as a chain of tweens. start copies the blueprint's children into plan_ and
 * calls ConstructionMagic(0). For each piece, that method shrinks the pile and launches a clone,
 * whose arrival advances `current` and calls ConstructionMagic again. When the index reaches the
 * total, or the level's last-piece rule, finish hides the template and starts the wait that
 * completes the level.
 */
#include "missions/well_construction.hpp"

#include "platform/core/log.hpp"
#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "platform/scene/physics_components.hpp"
#include "platform/scene/render_components.hpp"
#include "shell/level_actions.hpp"
#include "shell/level_rules.hpp"

namespace cy {

void WellConstruction::on_trigger_enter(const Contact& contact) {
  GameObject& other = *contact.other;
  if (other.tag == "Well" && isAllow) start(other);
}

void WellConstruction::start(GameObject& blueprint) {
  // Without the tag, the same blueprint entering the volume again does not restart the
  // construction.
  blueprint.tag = "Untagged";
  temp = blueprint;
  if (GameObject* highlight = world().find_with_tag("Blinking")) highlight->set_active(false);
  else log::error("WellConstruction: no active object tagged \"Blinking\" to hide");
  plan_.clear();
  for (const auto& child : blueprint.children()) plan_.push_back(child.get());
  total = static_cast<int>(plan_.size());
  current = 0;
  orgScale = transform().local_scale();
  // The first piece is launched before the camera is looked up, so a missing camera does not hold
  // up the building.
  ConstructionMagic(0);
  FreeLookCamera* camera = actions::free_look_camera(world(), "following the construction");
  if (!camera) return;
  switch (rules::well_camera_target(current_level())) {
    case rules::WellCameraTarget::level5:
      camera->set_target(level5NewCamTarget.get());
      break;
    case rules::WellCameraTarget::level6:
      camera->set_target(level6NewCamTarget.get());
      break;
    case rules::WellCameraTarget::unchanged:
      break;
  }
  camera->closestDistance = kCameraClosestDistance;
}

void WellConstruction::ConstructionMagic(int n) {
  // A blueprint without children has a total of 0 and finishes at once, which also keeps
  // shrink_pile() from dividing by zero.
  if (n >= total) {
    if (auto* renderer = game_object().get_component<MeshRenderer>()) renderer->set_enabled(false);
    finish();
    return;
  }
  // Later pieces still fly, as inactive clones of the deactivated template.
  const std::optional<int> last_piece = rules::well_last_piece(current_level());
  // The index counts from 0: with a last piece of 5, the closing wait starts as the sixth piece is
  // about to fly.
  if (last_piece && n >= *last_piece) finish();
  shrink_pile();
  GameObject* part = static_cast<size_t>(current) < plan_.size() ? plan_[static_cast<size_t>(current)].get() : nullptr;
  if (!part || !temp) {
    log::error("WellConstruction: piece " + std::to_string(current) + " of the blueprint no longer exists; skipped");
    // Without the blueprint there is nothing to attach pieces to, so the chain ends. If only one
    // piece is gone, it is skipped and the next one is tried.
    if (!temp) return;
    ++current;
    ConstructionMagic(current);
    return;
  }
  fly_piece(*part);
}

void WellConstruction::finish() {
  start_routine(WaitForComplete());
  actions::set_active(placingTemplate.get(), false, "WellConstruction.placingTemplate");
}

void WellConstruction::shrink_pile() {
  // Each step takes a share of what is left, not of the first size: with 4 pieces a scale of 1
  // goes to 0.75, 0.5625, about 0.42 and about 0.32. It does not reach zero, which is why
  // ConstructionMagic switches the pile's renderer off at the end.
  orgScale -= orgScale / static_cast<float>(total);
  tween::scale(game_object(), orgScale, timeSpeed);
}

void WellConstruction::fly_piece(GameObject& part) {
  currentPos = part.transform().position();
  currentRot = part.transform().rotation();
  currentScale = part.transform().local_scale();
  if (!placingTemplate) {
    log::error("WellConstruction: the piece template is gone");
    return;
  }
  GameObject& piece = world().clone(*placingTemplate, transform().position(), currentRot);
  auto* piece_renderer = piece.get_component<MeshRenderer>();
  auto* part_renderer = part.get_component<MeshRenderer>();
  if (piece_renderer && part_renderer) piece_renderer->material = part_renderer->material;
  piece.transform().set_parent(temp.get());
  auto* piece_mesh = piece.get_component<MeshFilter>();
  auto* part_mesh = part.get_component<MeshFilter>();
  if (piece_mesh && part_mesh) piece_mesh->mesh = part_mesh->mesh;
  // Set again now that the clone hangs under the blueprint, so that it ends with the rotation of
  // the child it stands for.
  piece.transform().set_rotation(currentRot);
  // The target is the child's local scale, so the clone has to be under the same parent before it
  // grows to it.
  for (int axis = 0; axis < 3; ++axis) tween::scale_axis(piece, axis, currentScale[axis], timeSpeed);
  Ref<WellConstruction> self = this;
  // The next piece starts only when this one lands, so one piece flies at a time. The Ref is
  // tested because the pile may be gone by then.
  tween::move(piece, currentPos, timeSpeed).on_complete([self] {
    if (!self) return;
    ++self->current;
    self->ConstructionMagic(self->current);
  });
}

Routine WellConstruction::WaitForComplete() {
  co_await wait_seconds(kCompleteSeconds);
  actions::complete_level(world());
}

CY_COMPONENT(WellConstruction, "Builds a structure piece by piece when a blueprint (tag \"Well\") enters its volume.") {
  r.convention("a blueprint is tagged \"Well\"");
  r.convention("the object tagged \"Blinking\" is hidden when construction starts");
  r.field("placingTemplate", &WellConstruction::placingTemplate);
  r.field("level5NewCamTarget", &WellConstruction::level5NewCamTarget);
  r.field("level6NewCamTarget", &WellConstruction::level6NewCamTarget);
  r.field("isAllow", &WellConstruction::isAllow);
  r.field("timeSpeed", &WellConstruction::timeSpeed);
  // fly_piece() gives each clone its mesh and material through these two components, and passes
  // over that step silently when one is missing.
  r.validate([](const WellConstruction& w) -> std::string {
    if (!w.placingTemplate->get_component<MeshFilter>() || !w.placingTemplate->get_component<MeshRenderer>())
      return "placingTemplate needs a MeshFilter and a MeshRenderer";
    if (!w.game_object().get_component<MeshRenderer>()) return "the pile needs a MeshRenderer";
    if (w.timeSpeed < 0) return "timeSpeed must not be negative";
    return {};
  });
}

}  // namespace cy
