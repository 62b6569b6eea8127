#pragma once
// Components: the game's behaviour, attached to scene objects. The engine calls the lifecycle
// hooks below in a fixed order (docs/architecture.md, "The frame loop"); inactive objects and
// disabled components get no calls.
#include <string>
#include <string_view>

#include "platform/core/game_object.hpp"
#include "platform/core/routine.hpp"

namespace cy {

struct TypeInfo;

// What a contact call tells about the other side.
struct Contact {
  GameObject* other = nullptr;       // the object of the other collider
  GameObject* other_body = nullptr;  // the object of the rigid body that collider belongs to (or `other`)
  vec3 point{0};
  vec3 normal{0};
};

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);  // copies fields; engine bookkeeping starts fresh
  Component& operator=(const Component&) = delete;
  ~Component() override;

  GameObject& game_object() const { return *owner_; }
  Transform& transform() const { return owner_->transform(); }
  World& world() const { return owner_->world(); }

  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  bool active_and_enabled() const { return enabled_ && owner_ && owner_->active_in_hierarchy(); }
  // The registered type of this component; nullptr for unregistered helper components.
  const TypeInfo* type() const;

  // Starts a wait routine owned by this component; it runs at once up to its first wait.
  void start_routine(Routine routine);
  void stop_routines();
  // Calls this component's registered operation `name` after `seconds` of game time.
  void invoke_later(std::string_view name, float seconds);

  // Lifecycle hooks.
  virtual void on_create() {}      // once, when the object is first active in a running scene
  virtual void on_enable() {}      // each time the component becomes active and enabled
  virtual void on_start() {}       // once, before the first on_step/on_frame call
  virtual void on_step() {}        // every physics step
  virtual void on_frame() {}       // every frame
  virtual void on_late_frame() {}  // every frame, after routines and tweens
  virtual void on_disable() {}
  virtual void on_destroy() {}
  // Contact calls, delivered after each physics step.
  virtual void on_trigger_enter(const Contact&) {}
  virtual void on_trigger_stay(const Contact&) {}
  virtual void on_trigger_exit(const Contact&) {}
  virtual void on_collision_enter(const Contact&) {}
  virtual void on_particle_hit(GameObject& /*other*/) {}

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;  // on_enable has run and on_disable not since
  bool start_queued_ = false;
  int list_slot_[3] = {-1, -1, -1};
};

}  // namespace cy
