/*
 * Keeps the tree of scene objects, their world poses and their active state in step. A pose change
 * stamps the transform and marks its subtree dirty; the next read works the world pose out from
 * the parents down. Changes of parent or active flag end in refresh_active, which tells the world
 * which components went live or dead and then descends to the children. Hooks may run during that
 * walk and change the tree, so state is set before they are called.
 */
#include "platform/core/game_object.hpp"

#include <algorithm>
#include <ostream>

#include "platform/core/component.hpp"
#include "platform/core/world.hpp"

namespace cy {

std::ostream& operator<<(std::ostream& out, const Tag& tag) { return out << tag.str(); }

// --- Transform -------------------------------------------------------------------------------

GameObject* Transform::parent() const { return owner_.parent_; }
size_t Transform::child_count() const { return owner_.children_.size(); }
GameObject* Transform::child(size_t index) const {
  return index < owner_.children_.size() ? owner_.children_[index].get() : nullptr;
}

void Transform::refresh_world_pose() const {
  const GameObject* p = owner_.parent_;
  if (p) {
    // This may refresh the parent first, and so on up to the root. With a parent at x = 10 scaled
    // by 2 and no rotation, a local x of 1 gives a world x of 12.
    const WorldPose& up = p->transform_.world_pose();
    world_.matrix = up.matrix * local_matrix();
    world_.rotation = glm::normalize(up.rotation * local_rotation_);
    world_.position = vec3(up.matrix * vec4(local_position_, 1));
    world_.scale = up.scale * local_scale_;
  } else {
    world_ = {local_matrix(), local_rotation_, local_position_, local_scale_};
  }
  world_dirty_ = false;
  // Kept for changed_since, which compares it with the reader's time.
  world_at_ = clock_;
}

void Transform::mark_world_dirty() {
  if (world_dirty_) return;
  world_dirty_ = true;
  for (auto& child : owner_.children_) child->transform_.mark_world_dirty();
}

void Transform::set_position(vec3 world_position) {
  const GameObject* p = owner_.parent_;
  local_position_ = p ? p->transform_.inverse_transform_point(world_position) : world_position;
  touch();
}

void Transform::set_rotation(quat world_rotation) {
  const GameObject* p = owner_.parent_;
  local_rotation_ = glm::normalize(p ? glm::inverse(p->transform_.rotation()) * world_rotation : world_rotation);
  touch();
}

void Transform::translate(vec3 delta, Space space) {
  set_position(position() + (space == Space::self ? rotation() * delta : delta));
}

void Transform::rotate(vec3 euler_degrees, Space space) {
  const quat r = from_euler(euler_degrees);
  // A turn about the object's own axes multiplies on the right of the local rotation; one about
  // world axes multiplies on the left of the world rotation.
  if (space == Space::self) {
    local_rotation_ = glm::normalize(local_rotation_ * r);
    touch();
  } else {
    set_rotation(r * rotation());
  }
}

bool Transform::changed_since(std::uint64_t time) const {
  // A kept world pose was worked out after every change up to the root.
  if (!world_dirty_ && world_at_ <= time) return false;
  // Reached when the pose is dirty or was worked out after `time`. Working it out again is no
  // change in itself, so the stamps up to the root decide.
  for (const GameObject* o = &owner_; o; o = o->parent_)
    if (o->transform_.stamp_ > time) return true;
  return false;
}

mat4 Transform::local_matrix() const {
  mat4 m = glm::mat4_cast(local_rotation_);
  // Scaling the rotation's columns applies scale first, then rotation, then the translation in the
  // last column.
  m[0] *= local_scale_.x;
  m[1] *= local_scale_.y;
  m[2] *= local_scale_.z;
  m[3] = vec4(local_position_, 1);
  return m;
}

vec3 Transform::transform_point(vec3 local) const { return vec3(world_matrix() * vec4(local, 1)); }
vec3 Transform::inverse_transform_point(vec3 world) const {
  return vec3(glm::inverse(world_matrix()) * vec4(world, 1));
}

void Transform::set_parent(GameObject* new_parent, bool keep_world_pose) {
  GameObject& self = owner_;
  if (new_parent == self.parent_) return;
  if (new_parent && (new_parent == &self || new_parent->is_descendant_of(self))) return;  // would make a cycle
  // The world pose has to be read before the parent changes, as it is worked out through the old
  // one.
  const vec3 pos = position();
  const quat rot = rotation();
  const vec3 scale = lossy_scale();
  // The unique_ptr keeps this object alive between leaving the old list and joining the new one.
  std::unique_ptr<GameObject> owned = self.world_.take_out(self);
  self.parent_ = new_parent;
  touch_parent();
  if (new_parent) new_parent->children_.push_back(std::move(owned));
  else self.world_.roots_.push_back(std::move(owned));
  if (keep_world_pose) {
    set_position(pos);
    set_rotation(rot);
    // The local scale is the world scale divided by the parent's: 6 under a parent of 2 gives 3.
    // On an axis where the parent's scale is 0, the world value is kept to avoid dividing by zero.
    const vec3 ps = new_parent ? new_parent->transform_.lossy_scale() : vec3(1);
    local_scale_ = vec3(ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                        ps.z != 0 ? scale.z / ps.z : scale.z);
    touch();
  }
  if (!new_parent) self.in_scene_ = true;
  self.refresh_active(new_parent ? new_parent->active_in_hierarchy_ : self.in_scene_);
}

// --- GameObject ------------------------------------------------------------------------------

GameObject::GameObject(World& world, std::string n) : name(std::move(n)), world_(world) {}

GameObject::~GameObject() {
  // Children and components go first, while this object still exists for them to look at.
  children_.clear();
  components_.clear();
}

void GameObject::set_active(bool active) {
  if (active_self_ == active) return;
  active_self_ = active;
  refresh_active(parent_ ? parent_->active_in_hierarchy_ : in_scene_);
}

void GameObject::keep_across_loads() {
  if (parent_) transform_.set_parent(nullptr);
  kept_ = true;
}

void GameObject::attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // Owner and list are set first, because hooks run by the live call may use game_object() or look
  // the component up.
  c.owner_ = this;
  components_.push_back(std::move(component));
  if (active_in_hierarchy_) world_.component_went_live(c);
}

void GameObject::adopt(std::unique_ptr<GameObject> child) {
  GameObject& c = *child;
  // Unlike set_parent, this keeps the local pose, so the child moves with its new parent's frame.
  c.parent_ = this;
  c.transform_.touch_parent();
  children_.push_back(std::move(child));
  c.refresh_active(active_in_hierarchy_);
}

void GameObject::remove_component(Component& component) {
  auto it = std::find_if(components_.begin(), components_.end(), [&](auto& c) { return c.get() == &component; });
  // Erasing destroys the component, so the caller's reference is dead afterwards. One that is not
  // attached here is left alone.
  if (it != components_.end()) components_.erase(it);
}

void GameObject::refresh_active(bool parent_active) {
  // A pending destroy outweighs both flags, so such an object cannot become active again.
  const bool now = active_self_ && parent_active && !destroy_pending_;
  if (now == active_in_hierarchy_) return;
  active_in_hierarchy_ = now;
  ++world_.activity_changes_;
  // Index loops: a hook may add components or children.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (now) world_.component_went_live(c);
    else world_.component_went_dead(c);
    if (active_in_hierarchy_ != now) return;  // a hook flipped this object again; that call finished the job
  }
  if (!now) {
    // Runs after the dead calls, so a routine that a hook started on the way out is stopped as
    // well.
    for (auto& c : components_) world_.stop_routines(*c);
  }
  // A child that is itself switched off sees no change and returns at once, leaving its subtree as
  // it was.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->refresh_active(active_in_hierarchy_);
}

std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name : name; }

bool GameObject::is_descendant_of(const GameObject& ancestor) const {
  for (const GameObject* p = parent_; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

}  // namespace cy
