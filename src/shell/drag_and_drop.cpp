#include "shell/drag_and_drop.hpp"

#include "platform/core/log.hpp"
#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input_script.hpp"
#include "platform/ui/layout.hpp"
#include "platform/ui/widgets.hpp"
#include "shell/game_manager.hpp"
#include "shell/progress_bar.hpp"

namespace cy {
namespace {
constexpr float kReturnSeconds = 0.5f;
constexpr float kHandEndX = 288;
constexpr float kHandStartX = -827.8f;
constexpr int kHandSlides = 5;
}  // namespace

void Draggable::on_start() {
  rightplace = false;
  pos1 = picture().transform().local_position();
}

void Draggable::set_catches_pointer(bool catches) {
  GameObject& p = picture();
  CanvasGroup* group = p.get_component<CanvasGroup>();
  if (!group) group = &p.add_component<CanvasGroup>();
  group->blocksRaycasts = catches;
}

// The picture's pivot goes under the pointer.
void Draggable::follow_pointer(const PointerEvent& e) {
  Transform& t = picture().transform();
  if (auto at = ui::local_offset_for(picture(), glm::ivec2(e.window), e.position))
    t.set_local_position({at->x, at->y, t.local_position().z});
}

void Draggable::on_begin_drag(const PointerEvent& e) {
  follow_pointer(e);
  // The zone under the picture must receive the drop.
  set_catches_pointer(false);
}

void Draggable::on_drag(const PointerEvent& e) { follow_pointer(e); }

void Draggable::on_end_drag(const PointerEvent&) {
  if (rightplace) return;
  Ref<Draggable> self = this;
  tween::move_local(picture(), pos1, kReturnSeconds).ease(Ease::linear).on_complete([self] {
    if (self && self->Sprite[0]) self->set_catches_pointer(true);
  });
}

GameObject* Draggable::object_at(const std::string& path) const {
  GameObject* o = find_by_path(world(), path);
  if (!o) log::error(game_object().path() + ": Draggable: no active object at " + path);
  return o;
}

void Draggable::returntoposition(const std::string& obj) {
  if (GameObject* o = object_at(obj)) o->transform().set_local_position(pos1);
}

void Draggable::destroy(const std::string& gb) {
  if (GameObject* o = object_at(gb)) world().destroy(*o);
}

void DropZone::on_drop(const PointerEvent& e) {
  Draggable* dragged = e.dragged ? e.dragged->get_component<Draggable>() : nullptr;
  if (!dragged) return;
  GameObject& picture = dragged->game_object();
  fieldname = picture.name;
  if (fieldname != dragObj->name) return;  // the picture slides back by its end-drag handler
  activeObject->set_active(true);
  tween::shake_rotation(*activeObject, 0.1f, vec3(10), 2, 0);
  picture.set_active(false);
  game_object().set_active(false);
  if (ProgressBar* bar = world().find_component<ProgressBar>()) bar->Progress(100);
}

void DropZone::AnimateHand() {
  Ref<DropZone> self = this;
  tween::move_local_axis(*hand, 0, kHandEndX, 1.0f).on_complete([self] {
    if (!self || !self->hand) return;
    Transform& t = self->hand->transform();
    t.set_local_position({kHandStartX, t.local_position().y, t.local_position().z});
    if (++self->handAnimCount < kHandSlides) self->AnimateHand();
    else self->hand->set_active(false);
  });
}

void DropZone::Levelcomplete() {
  if (GameManager* gm = world().find_component<GameManager>()) gm->LevelComplete();
}

CY_COMPONENT(Draggable) {
  r.field("Sprite", &Draggable::Sprite);
  r.op("returntoposition", &Draggable::returntoposition);
  r.op("destroy", &Draggable::destroy);
  r.validate([](const Draggable& d) -> std::string {
    if (d.Sprite.empty()) return "Sprite: needs the picture that moves as entry 0";
    return {};
  });
}

CY_COMPONENT(DropZone) {
  r.field("dragObj", &DropZone::dragObj);
  r.field("activeObject", &DropZone::activeObject);
  r.field("hand", &DropZone::hand);
  r.op("AnimateHand", &DropZone::AnimateHand);
  r.op("Levelcomplete", &DropZone::Levelcomplete);
}

}  // namespace cy
