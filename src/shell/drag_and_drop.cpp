/*
 * Lets the player drag a picture onto a zone. Draggable keeps the picture under the pointer and
 * slides it home on release; DropZone compares the dropped object's name with the expected one
 * and, on a match, reveals its object, hides the picture and itself and reports the task. The two
 * depend on the picture letting pointer events through during the drag, so that the zone beneath
 * receives the drop. AnimateHand() separately runs the hint hand.
 */
#include "shell/drag_and_drop.hpp"

#include "platform/core/log.hpp"
#include "platform/core/object_path.hpp"
#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/layout.hpp"
#include "platform/ui/widgets.hpp"
#include "shell/level_actions.hpp"

namespace cy {
namespace {
constexpr float kReturnSeconds = 0.5f;
constexpr float kHandEndX = 288;
constexpr float kHandStartX = -827.8f;
constexpr int kHandSlides = 5;
}  // namespace

// pos1 is the picture's home, used by the slide back and by returntoposition(), so it must be read
// before any drag moves the picture.
void Draggable::on_start() {
  rightplace = false;
  if (GameObject* p = picture()) pos1 = p->transform().local_position();
}

// Adds the CanvasGroup when the picture has none, so the scene need not provide it.
void Draggable::set_catches_pointer(GameObject& p, bool catches) {
  CanvasGroup* group = p.get_component<CanvasGroup>();
  if (!group) group = &p.add_component<CanvasGroup>();
  group->blocksRaycasts = catches;
}

// The picture's pivot goes under the pointer.
void Draggable::follow_pointer(GameObject& p, const PointerEvent& e) {
  Transform& t = p.transform();
  // When no offset can be worked out the picture stays where it is; z is kept in any case.
  if (auto at = ui::local_offset_for(p, glm::ivec2(e.window), e.position))
    t.set_local_position({at->x, at->y, t.local_position().z});
}

void Draggable::on_begin_drag(const PointerEvent& e) {
  GameObject* p = picture();
  if (!p) return;
  follow_pointer(*p, e);
  // The zone under the picture must receive the drop.
  set_catches_pointer(*p, false);
}

void Draggable::on_drag(const PointerEvent& e) {
  if (GameObject* p = picture()) follow_pointer(*p, e);
}

void Draggable::on_end_drag(const PointerEvent&) {
  GameObject* p = picture();
  if (rightplace || !p) return;
  Ref<Draggable> self = this;
  // The picture catches the pointer again only once the 0.5-second slide has ended, not at the
  // moment of release.
  tween::move_local(*p, pos1, kReturnSeconds).ease(Ease::linear).on_complete([self] {
    if (!self) return;
    if (GameObject* back = self->picture()) set_catches_pointer(*back, true);
  });
}

// A failed lookup is logged with this object's path and gives null, on which both callers do
// nothing.
GameObject* Draggable::object_at(const std::string& path) const {
  const PathLookup found = find_active(world(), path);
  if (!found) log::error(game_object().path() + ": Draggable: " + path + ": " + found.problem);
  return found ? found.object : nullptr;
}

// Moves the object at the path to this Draggable's own starting position, not to where that object
// began.
void Draggable::returntoposition(const std::string& obj) {
  if (GameObject* o = object_at(obj)) o->transform().set_local_position(pos1);
}

void Draggable::destroy(const std::string& gb) {
  if (GameObject* o = object_at(gb)) world().destroy(*o);
}

// Drops of objects without a Draggable are ignored. The match goes by name, so any Draggable with
// the same name as dragObj is accepted.
void DropZone::on_drop(const PointerEvent& e) {
  Draggable* dragged = e.dragged ? e.dragged->get_component<Draggable>() : nullptr;
  if (!dragged) return;
  GameObject& picture = dragged->game_object();
  fieldname = picture.name;
  // A wrong picture slides back by its end-drag handler; with the right one removed, every one does.
  if (!dragObj || fieldname != dragObj->name) return;
  // activeObject is optional; without it the drop still counts and the task is reported.
  if (activeObject) {
    activeObject->set_active(true);
    tween::shake_rotation(*activeObject, 0.1f, vec3(10), 2, 0);
  }
  picture.set_active(false);
  game_object().set_active(false);
  actions::report_task(world());
}

// The first slide starts wherever the scene puts the hand; each later one starts at kHandStartX,
// where the completed slide sets it.
void DropZone::AnimateHand() {
  if (!hand) return;
  Ref<DropZone> self = this;
  tween::move_local_axis(*hand, 0, kHandEndX, 1.0f).on_complete([self] {
    if (!self || !self->hand) return;
    Transform& t = self->hand->transform();
    t.set_local_position({kHandStartX, t.local_position().y, t.local_position().z});
    // Counting from 0, the first four completions start another slide and the fifth hides the
    // hand. The count is not reset here.
    if (++self->handAnimCount < kHandSlides) self->AnimateHand();
    else self->hand->set_active(false);
  });
}

void DropZone::Levelcomplete() { actions::complete_level(world()); }

CY_COMPONENT(Draggable, "A picture the player drags on the screen overlay (the level 3 tutorial).") {
  r.field("Sprite", &Draggable::Sprite);
  r.op("returntoposition", &Draggable::returntoposition);
  r.op("destroy", &Draggable::destroy);
  // The picture to move is entry 0 of Sprite, so an empty list leaves nothing to drag.
  r.validate([](const Draggable& d) -> std::string {
    if (d.Sprite.empty()) return "Sprite: needs the picture that moves as entry 0";
    return {};
  });
}

CY_COMPONENT(DropZone, "Where a Draggable may be dropped; it then shows its object and hides the hint hand.") {
  r.field("dragObj", &DropZone::dragObj);
  r.field("activeObject", &DropZone::activeObject);
  r.field("hand", &DropZone::hand);
  r.op("AnimateHand", &DropZone::AnimateHand);
  r.op("Levelcomplete", &DropZone::Levelcomplete);
}

}  // namespace cy
