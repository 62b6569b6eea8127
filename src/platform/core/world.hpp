#pragma once
// The world: every live scene object, the frame loop, the clocks, routines, delayed calls,
// tweens and scene loading. One world runs the game; tests make their own.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/core/time.hpp"
#include "platform/core/tween.hpp"

namespace cy {

// Engine services that hook into the frame loop (physics, rendering, input, audio).
class System {
 public:
  virtual ~System() = default;
  virtual void begin_frame(World&) {}  // before anything else in a frame
  virtual void step(World&) {}         // after the components' on_step, once per physics step
  virtual void end_frame(World&) {}    // after on_late_frame (drawing)
  virtual void scene_replaced(World&) {}
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world game code runs in (the last one constructed and not yet destroyed).
  static World* current();
  // A number no other world of the run has had, even one made at the same address.
  std::uint64_t serial() const { return serial_; }
  // The world of that serial while it lives, or nullptr.
  static World* alive(std::uint64_t serial);

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Tweens& tweens() { return tweens_; }
  SceneManager& scenes() { return scenes_; }

  // Runs one frame of `real_delta` real seconds (the deterministic clock passes 1/60).
  void frame(float real_delta);
  // Runs frames of `frame_delta` until `game_seconds` more of game time have passed (tests).
  void advance(double game_seconds, float frame_delta = 1.0f / 60.0f);

  // Objects. A new object is active and placed in the running scene at once.
  GameObject& create(std::string name, GameObject* parent = nullptr);
  GameObject& clone(GameObject& source, vec3 position, quat rotation, GameObject* parent = nullptr);
  GameObject& clone(GameObject& source, GameObject* parent = nullptr);
  // Destroyed at the end of the frame; its components get on_disable and on_destroy then. A
  // destroyed component alone gets on_disable at once (its collider stops touching things).
  void destroy(GameObject& object);
  void destroy(Component& component);

  // Look-ups over active objects, in scene order.
  GameObject* find(std::string_view name) const;
  GameObject* find_with_tag(std::string_view tag) const;
  // Kept per tag and walked for again only after an object came alive or went dead, changed its
  // parent or any tag changed, so that code asking every frame does not walk every object.
  std::vector<GameObject*> find_all_with_tag(std::string_view tag) const;
  template <class T>
  T* find_component() const {
    for (auto& root : roots_)
      if (auto* t = root->get_component_in_children<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> find_components(bool include_inactive = false) const {
    std::vector<T*> out;
    for (auto& root : roots_) root->get_components_in_children<T>(out, include_inactive);
    return out;
  }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  // The live components of type T (enabled, on an active object, not destroyed) in scene order. The list is kept
  // and walked for again only after a component came alive or stopped being so, so that code asking
  // every step or frame does not walk every object. A copy: the caller may bring components alive
  // or kill them while it goes through the list.
  template <class T>
  std::vector<T*> live_components() const {
    auto& slot = live_lists_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_unique<LiveList<T>>();
    auto& list = static_cast<LiveList<T>&>(*slot);
    if (list.stamp != live_changes_ + 1) {
      list.items.clear();
      for (T* c : find_components<T>())
        if (static_cast<const Component*>(c)->live_) list.items.push_back(c);
      list.stamp = live_changes_ + 1;  // 0 is a list never filled
    }
    return list.items;
  }

  void add_system(System& system) { systems_.push_back(&system); }
  void remove_system(System& system);

  // Routines and delayed calls (components use their own start_routine / invoke_later).
  void start_routine(Component& owner, Routine routine);
  void stop_routines(const Component& owner);
  void invoke_later(Component& owner, std::string_view operation, float seconds);
  size_t routine_count() const;  // routines still running (stopped ones are not counted)

  // Objects placed into the running scene (scene loads use it).
  void place_roots(std::vector<std::unique_ptr<GameObject>> roots);
  // Removes every root object not kept across loads, as a scene replacement does.
  void clear_scene();

  // Set by game or engine code to end the run (quit, fatal scene error).
  void request_quit(int exit_code = 0);
  bool quit_requested() const { return quit_requested_; }
  int exit_code() const { return exit_code_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  struct RoutineEntry;
  struct DelayedCall;
  enum List { step_list, frame_list, late_list };

  void component_went_live(Component& c);
  void component_went_dead(Component& c);
  void list_add(Component& c);
  void list_remove(Component& c);
  void run_starts();
  void run_list(List list, void (Component::*hook)());
  void compact_lists();
  void update_routines();
  void update_delayed_calls();
  void resume(RoutineEntry& entry);
  void flush_destroyed();
  void dispose(std::unique_ptr<GameObject> object);
  void deactivate_for_removal(GameObject& object);
  std::unique_ptr<GameObject> take_out(GameObject& object);

  Time time_;
  double step_accumulator_ = 0;
  Tweens tweens_;
  SceneManager scenes_{*this};
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Component*> lists_[3];
  bool lists_dirty_ = false;
  std::vector<Ref<Component>> start_queue_;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::vector<DelayedCall> delayed_;
  std::vector<Ref<GameObject>> doomed_objects_;
  std::vector<Ref<Component>> doomed_components_;
  std::vector<System*> systems_;
  World* previous_current_ = nullptr;
  std::uint64_t serial_ = 0;
  // Counts components coming alive or going dead: the live lists are filled again when it moved.
  std::uint64_t live_changes_ = 0;
  struct LiveListBase {
    virtual ~LiveListBase() = default;
    std::uint64_t stamp = 0;
  };
  template <class T>
  struct LiveList : LiveListBase {
    std::vector<T*> items;
  };
  mutable std::unordered_map<std::type_index, std::unique_ptr<LiveListBase>> live_lists_;
  // Counts objects coming alive or going dead (active in the hierarchy or no longer).
  std::uint64_t activity_changes_ = 0;
  struct TagList {
    std::uint64_t activity = 0, reparents = 0, tags = 0;
    bool filled = false;
    std::vector<GameObject*> objects;
  };
  mutable std::map<std::string, TagList, std::less<>> tag_lists_;
  bool quit_requested_ = false;
  int exit_code_ = 0;
};

}  // namespace cy
