#pragma once
// Scene objects: name, tag, active flags, a transform with parent and ordered children, and
// the components attached to them. Objects own their children and components.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/object.hpp"

namespace cy {

class Component;
class GameObject;
class World;

enum class Space { self, world };

// An object's tag. Every change is counted, so that look-ups by tag can keep their answers.
class Tag {
 public:
  Tag() = default;
  Tag(const Tag&) = default;
  Tag& operator=(std::string name) {
    name_ = std::move(name);
    ++changes_;
    return *this;
  }
  Tag& operator=(const char* name) { return *this = std::string(name); }
  Tag& operator=(const Tag& other) { return *this = other.name_; }

  const std::string& str() const { return name_; }
  friend bool operator==(const Tag& tag, std::string_view name) { return tag.name_ == name; }
  friend std::ostream& operator<<(std::ostream& out, const Tag& tag);

  // Counts every change of any object's tag.
  static std::uint64_t changes() { return changes_; }

 private:
  inline static std::uint64_t changes_ = 0;
  std::string name_ = "Untagged";
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  vec3 local_position() const { return local_position_; }
  quat local_rotation() const { return local_rotation_; }
  vec3 local_scale() const { return local_scale_; }
  void set_local_position(vec3 p) {
    local_position_ = p;
    touch();
  }
  void set_local_rotation(quat r) {
    local_rotation_ = glm::normalize(r);
    touch();
  }
  void set_local_scale(vec3 s) {
    local_scale_ = s;
    touch();
  }
  vec3 local_euler() const { return to_euler(local_rotation_); }
  void set_local_euler(vec3 degrees) {
    local_rotation_ = from_euler(degrees);
    touch();
  }

  vec3 position() const { return world_pose().position; }
  quat rotation() const { return world_pose().rotation; }
  vec3 euler() const { return to_euler(rotation()); }
  vec3 lossy_scale() const { return world_pose().scale; }
  void set_position(vec3 world_position);
  void set_rotation(quat world_rotation);
  void set_euler(vec3 degrees) { set_rotation(from_euler(degrees)); }

  vec3 forward() const { return rotation() * kForward; }
  vec3 right() const { return rotation() * kRight; }
  vec3 up() const { return rotation() * kUp; }

  // Moves along the object's own axes (the world direction of the local vector, unscaled) or world axes.
  void translate(vec3 delta, Space space = Space::self);
  void rotate(vec3 euler_degrees, Space space = Space::self);

  mat4 local_matrix() const;
  mat4 world_matrix() const { return world_pose().matrix; }
  vec3 transform_point(vec3 local) const;
  vec3 inverse_transform_point(vec3 world) const;
  vec3 transform_direction(vec3 local) const { return rotation() * local; }

  GameObject* parent() const;
  // Re-parents (nullptr: to the scene root). Keeps the world pose unless told otherwise.
  void set_parent(GameObject* parent, bool keep_world_pose = true);
  void detach() { set_parent(nullptr); }
  size_t child_count() const;
  GameObject* child(size_t index) const;  // nullptr past the end
  GameObject& game_object() const { return owner_; }

  // Change tracking, so that readers of world poses (the physics system) can skip unchanged ones:
  // every change of a local pose or of a parent takes a new stamp from one clock of all transforms.
  // A world pose read at clock time T still holds while no transform up to the root is stamped later.
  static std::uint64_t clock() { return clock_; }
  bool changed_since(std::uint64_t time) const;
  // Counts every change of any object's parent: what is worked out from an object's ancestors
  // (the rigid body that owns a collider) holds while this stays the same.
  static std::uint64_t reparent_clock() { return reparent_clock_; }

 private:
  friend class GameObject;
  // The world pose, worked out from the parent's when first asked after a change and kept until
  // this transform or one above it changes again. A dirty transform has only dirty descendants,
  // so marking stops at the first one already dirty.
  struct WorldPose {
    mat4 matrix{1};
    quat rotation{1, 0, 0, 0};
    vec3 position{0};
    vec3 scale{1};
  };
  const WorldPose& world_pose() const {
    if (world_dirty_) refresh_world_pose();
    return world_;
  }
  void refresh_world_pose() const;
  void mark_world_dirty();
  void touch() {
    stamp_ = ++clock_;
    mark_world_dirty();
  }
  void touch_parent() {
    touch();
    ++reparent_clock_;
  }

  inline static std::uint64_t clock_ = 0;
  inline static std::uint64_t reparent_clock_ = 0;
  GameObject& owner_;
  vec3 local_position_{0};
  quat local_rotation_{1, 0, 0, 0};
  vec3 local_scale_{1};
  std::uint64_t stamp_ = ++clock_;
  mutable WorldPose world_;
  mutable bool world_dirty_ = true;
  mutable std::uint64_t world_at_ = 0;  // the clock when world_ was worked out
};

class GameObject final : public Object {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  Tag tag;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return world_; }

  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  void set_active(bool active);

  // Survives scene loads (moved to the scene root when set on a child).
  void keep_across_loads();
  bool kept_across_loads() const { return kept_; }

  template <class T>
  T& add_component() {
    auto owned = std::make_unique<T>();
    T& c = *owned;
    attach(std::move(owned));
    return c;
  }
  void attach(std::unique_ptr<Component> component);
  // Places a detached object (one that a loader built) as this object's last child.
  void adopt(std::unique_ptr<GameObject> child);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T>
  T* get_component() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // This object first, then its descendants depth-first; inactive ones only when asked.
  template <class T>
  T* get_component_in_children(bool include_inactive = false) const {
    if (!include_inactive && !active_in_hierarchy_) return nullptr;
    if (auto* t = get_component<T>()) return t;
    for (auto& child : children_)
      if (auto* t = child->get_component_in_children<T>(include_inactive)) return t;
    return nullptr;
  }
  template <class T>
  T* get_component_in_parent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->get_component<T>()) return t;
    return nullptr;
  }
  template <class T>
  void get_components_in_children(std::vector<T*>& out, bool include_inactive = false) const {
    if (!include_inactive && !active_in_hierarchy_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& child : children_) child->get_components_in_children(out, include_inactive);
  }

  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  // The object's path of names from the scene root, for messages ("Shell/Canvas/pnPause").
  std::string path() const;
  bool is_descendant_of(const GameObject& ancestor) const;
  bool destroy_pending() const { return destroy_pending_; }

 private:
  friend class Transform;
  friend class World;
  void refresh_active(bool parent_active);
  void remove_component(Component& component);

  World& world_;
  Transform transform_{*this};
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool active_self_ = true;
  bool active_in_hierarchy_ = false;  // true once the object is placed in a running scene and active
  bool in_scene_ = false;             // false while a loaded scene waits for activation
  bool kept_ = false;
  bool destroy_pending_ = false;
};

}  // namespace cy
