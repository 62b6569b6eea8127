/*
 * Holds the object trees and runs the frame: clocks, queued starts, fixed steps, frame hooks,
 * routines, delayed calls, tweens and late hooks, then removals and scene changes. A component
 * passes through on_create, on_enable and on_start in that order and joins the hook lists only
 * once started. Hooks may create, disable or destroy things while a list is being walked, so list
 * removal only blanks a slot, destroyed objects wait in the doomed lists until the end of the
 * frame, and queued references are looked up again before use.
 */
#include "platform/core/world.hpp"

#include <algorithm>
#include <map>

#include "platform/core/log.hpp"
#include "platform/core/registry.hpp"

namespace cy {
namespace {
World* g_current = nullptr;
Component* g_resuming_owner = nullptr;  // the owner of the routine being resumed (nested routines)
// Slack for clocks summed from rounded float deltas: fifty frames of 0.02f add up to about
// 0.99999998, which must still count as one second.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

// One started routine. The entry owns the coroutine frame; a null handle marks it as finished, and
// update_routines erases such entries after its pass.
struct World::RoutineEntry {
  Ref<Component> owner;
  Routine::Handle handle;
  uint64_t suspended_frame = 0;
  bool running = false;         // inside handle.resume()
  bool stop_requested = false;  // stopped while running: its frame goes once it suspends
};

// A call by name waiting for game time `due`. `frame` is the frame of the request, which keeps the
// call from running in that same frame.
struct World::DelayedCall {
  Ref<Component> owner;
  std::string operation;
  double due = 0;
  uint64_t frame = 0;
};

namespace {
std::vector<World*>& live_worlds() {
  // Built on first use, so a World constructed during static initialisation finds it ready.
  static std::vector<World*> all;
  return all;
}
}  // namespace

// Worlds nest: each one remembers which was current before it and the destructor puts that one
// back, so the newest should go first.
World::World() : previous_current_(g_current) {
  static std::uint64_t next_serial = 1;
  serial_ = next_serial++;
  g_current = this;
  live_worlds().push_back(this);
}

// Serials are not reused, so a holder of one can tell that its world is gone even when a new world
// sits at the same address.
World* World::alive(std::uint64_t serial) {
  for (World* w : live_worlds())
    if (w->serial_ == serial) return w;
  return nullptr;
}

World::~World() {
  // Coroutine frames and tweens go first, while the objects they may refer to still exist.
  for (auto& r : routines_)
    if (r->handle) r->handle.destroy();
  routines_.clear();
  tweens_.clear();
  // Each root leaves the list before its callbacks run, and the list is tested again each time, so
  // roots created by an on_destroy are torn down too.
  while (!roots_.empty()) {
    auto obj = std::move(roots_.back());
    roots_.pop_back();
    deactivate_for_removal(*obj);
  }
  if (g_current == this) g_current = previous_current_;
  std::erase(live_worlds(), this);
}

World* World::current() { return g_current; }

void World::remove_system(System& system) { std::erase(systems_, &system); }

void World::request_quit(int exit_code) {
  // The first request decides the exit code; later ones do not change it.
  if (!quit_requested_) exit_code_ = exit_code;
  quit_requested_ = true;
}

// --- Objects ---------------------------------------------------------------------------------

GameObject& World::create(std::string name, GameObject* parent) {
  auto obj = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& ref = *obj;
  // The object is linked into the tree before refresh_active, so anything that sets off finds it
  // in its place. It starts out with the activity of its parent, or active as a root.
  if (parent) {
    ref.parent_ = parent;
    parent->children_.push_back(std::move(obj));
    ref.refresh_active(parent->active_in_hierarchy_);
  } else {
    ref.in_scene_ = true;
    roots_.push_back(std::move(obj));
    ref.refresh_active(true);
  }
  return ref;
}

GameObject& World::clone(GameObject& source, GameObject* parent) {
  // The copy keeps the world position and rotation of the source, even under another parent.
  return clone(source, source.transform().position(), source.transform().rotation(), parent);
}

GameObject& World::clone(GameObject& source, vec3 position, quat rotation, GameObject* parent) {
  // Build the copy detached (nothing runs), remap references inside it, then place it.
  std::map<uint64_t, ObjectId> ids;
  // Slot and generation packed into one map key: slot 3 with generation 2 gives 0x300000002.
  auto key = [](ObjectId id) { return (uint64_t(id.slot) << 32) | id.gen; };
  std::vector<GameObject*> copies;
  std::function<std::unique_ptr<GameObject>(const GameObject&)> copy = [&](const GameObject& src) {
    auto o = std::make_unique<GameObject>(*this, src.name);
    o->tag = src.tag;
    o->active_self_ = src.active_self();
    o->transform().set_local_position(src.transform().local_position());
    o->transform().set_local_rotation(src.transform().local_rotation());
    o->transform().set_local_scale(src.transform().local_scale());
    ids[key(src.id())] = o->id();
    copies.push_back(o.get());
    for (auto& c : src.components()) {
      const TypeInfo* type = c->type();
      if (!type) {
        log::error("cannot copy an unregistered component of " + src.path());
        continue;
      }
      auto cc = type->clone(*c);
      // Components are recorded as well as objects, since a field may refer to either.
      ids[key(c->id())] = cc->id();
      cc->owner_ = o.get();
      o->components_.push_back(std::move(cc));
    }
    for (auto& child : src.children()) {
      auto cc = copy(*child);
      cc->parent_ = o.get();
      o->children_.push_back(std::move(cc));
    }
    return o;
  };
  auto root = copy(source);
  // Ids from outside the copied tree come back unchanged, so the copy shares those references with
  // its source.
  const RefRemap remap = [&](ObjectId id) {
    auto it = ids.find(key(id));
    return it == ids.end() ? id : it->second;
  };
  // Runs after the whole tree is copied, because a field may refer to an object that is copied
  // later than its own.
  for (GameObject* o : copies)
    for (auto& c : o->components_)
      if (const TypeInfo* type = c->type())
        for (auto& f : type->fields)
          if (f.remap) f.remap(*c, remap);

  GameObject& ref = *root;
  if (parent) {
    ref.parent_ = parent;
    parent->children_.push_back(std::move(root));
  } else {
    ref.in_scene_ = true;
    roots_.push_back(std::move(root));
  }
  // World position and rotation depend on the parent, so they are set after linking. Activation
  // comes last, when the pose and the references are final.
  ref.transform().set_position(position);
  ref.transform().set_rotation(rotation);
  ref.refresh_active(parent ? parent->active_in_hierarchy_ : true);
  return ref;
}

void World::destroy(GameObject& object) {
  // Repeated calls are ignored. The object stays in the tree, and is still found by name, until
  // flush_destroyed.
  if (object.destroy_pending_) return;
  object.destroy_pending_ = true;
  doomed_objects_.push_back(object);
}

void World::destroy(Component& component) {
  // It goes at the end of the frame, but stops taking part (calls, contacts) at once.
  component_went_dead(component);
  doomed_components_.push_back(component);
}

GameObject* World::find(std::string_view name) const {
  // Depth first, a parent before its children. An inactive object hides its whole subtree from the
  // search.
  std::function<GameObject*(GameObject&)> walk = [&](GameObject& o) -> GameObject* {
    if (!o.active_in_hierarchy()) return nullptr;
    if (o.name == name) return &o;
    for (auto& c : o.children())
      if (auto* f = walk(*c)) return f;
    return nullptr;
  };
  for (auto& r : roots_)
    if (auto* f = walk(*r)) return f;
  return nullptr;
}

std::vector<GameObject*> World::find_all_with_tag(std::string_view tag) const {
  auto it = tag_lists_.find(tag);
  if (it == tag_lists_.end()) it = tag_lists_.emplace(std::string(tag), TagList{}).first;
  TagList& list = it->second;
  // The cached list holds as long as no activity, parent or tag has changed since it was filled;
  // any of the three counters moving forces a new walk. `filled` covers a new entry, whose
  // counters could match by chance. Callers get a copy, so they may change the scene while going
  // through it.
  if (list.filled && list.activity == activity_changes_ && list.reparents == Transform::reparent_clock() &&
      list.tags == Tag::changes())
    return list.objects;
  list.objects.clear();
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    if (!o.active_in_hierarchy()) return;
    if (o.tag == tag) list.objects.push_back(&o);
    for (auto& c : o.children()) walk(*c);
  };
  for (auto& r : roots_) walk(*r);
  list.activity = activity_changes_;
  list.reparents = Transform::reparent_clock();
  list.tags = Tag::changes();
  list.filled = true;
  return list.objects;
}

GameObject* World::find_with_tag(std::string_view tag) const {
  auto all = find_all_with_tag(tag);
  return all.empty() ? nullptr : all.front();
}

// Unlinks the object from its parent or the roots and hands ownership to the caller; null when it
// is not in the list.
std::unique_ptr<GameObject> World::take_out(GameObject& object) {
  auto& siblings = object.parent_ ? object.parent_->children_ : roots_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& o) { return o.get() == &object; });
  if (it == siblings.end()) return nullptr;
  auto owned = std::move(*it);
  siblings.erase(it);
  return owned;
}

void World::place_roots(std::vector<std::unique_ptr<GameObject>> roots) {
  // Two passes: all roots are in the scene before the first is activated, so its callbacks can
  // find the others. Plain pointers are kept because those callbacks may add roots and move the
  // list.
  std::vector<GameObject*> placed;
  for (auto& r : roots) {
    r->in_scene_ = true;
    placed.push_back(r.get());
    roots_.push_back(std::move(r));
  }
  for (GameObject* r : placed) r->refresh_active(true);
}

void World::clear_scene() {
  std::vector<std::unique_ptr<GameObject>> kept, gone;
  for (auto& r : roots_) (r->kept_ ? kept : gone).push_back(std::move(r));
  // The outgoing roots are off the list before their callbacks run, so a search from an on_destroy
  // no longer meets them.
  roots_ = std::move(kept);
  for (auto& r : gone) deactivate_for_removal(*r);
  gone.clear();
  doomed_objects_.clear();
  // A new scene's physics steps start in phase with its first frame, as in a run that began with
  // it, so that a recorded level replays the same after any scenes before it.
  step_accumulator_ = 0;
  // Systems hear of the change once the old objects are freed.
  for (System* s : systems_) s->scene_replaced(*this);
}

// Runs on_disable and on_destroy for an object tree that is about to be freed.
void World::deactivate_for_removal(GameObject& object) {
  // Set first, so a destroy() of this object from one of its own callbacks does not queue it
  // again.
  object.destroy_pending_ = true;
  object.refresh_active(false);
  std::function<void(GameObject&)> destroy_calls = [&](GameObject& o) {
    // By index, because on_destroy may add components or children, which would invalidate
    // iterators.
    for (size_t i = 0; i < o.components_.size(); ++i) {
      Component& c = *o.components_[i];
      stop_routines(c);
      // on_destroy pairs with on_create: a component that was never created gets neither.
      if (c.created_) c.on_destroy();
      list_remove(c);
    }
    for (size_t i = 0; i < o.children_.size(); ++i) destroy_calls(*o.children_[i]);
  };
  destroy_calls(object);
  tweens_.kill(object);
}

void World::flush_destroyed() {
  // Callbacks may destroy more, so this repeats until both lists are empty. Each list is moved out
  // before it is walked, so new entries land in a fresh one.
  while (!doomed_components_.empty() || !doomed_objects_.empty()) {
    auto components = std::move(doomed_components_);
    doomed_components_.clear();
    for (auto& ref : components) {
      Component* c = ref.get();
      if (!c) continue;
      component_went_dead(*c);
      stop_routines(*c);
      if (c->created_) c->on_destroy();
      list_remove(*c);
      c->owner_->remove_component(*c);
    }
    auto objects = std::move(doomed_objects_);
    doomed_objects_.clear();
    for (auto& ref : objects) {
      GameObject* o = ref.get();
      // Empty when an earlier entry took it along: if a parent and its child are destroyed in the
      // same frame, the child may already be freed.
      if (!o) continue;
      deactivate_for_removal(*o);
      auto owned = take_out(*o);  // freed here, with its children and components
    }
  }
}

// --- Lifecycle -------------------------------------------------------------------------------

void World::component_went_live(Component& c) {
  if (!c.created_) {
    c.created_ = true;
    c.on_create();
    // on_create may have deactivated its own object; then on_enable has to wait for the next
    // activation.
    if (!c.owner_->active_in_hierarchy()) return;
  }
  if (!c.enabled_ || c.live_) return;
  c.live_ = true;
  ++live_changes_;
  c.on_enable();
  // on_enable may have disabled the component again. If still live, one that started earlier
  // rejoins the lists directly, and a new one is queued once for on_start.
  if (!c.live_) return;
  if (c.started_) list_add(c);
  else if (!c.start_queued_) {
    c.start_queued_ = true;
    start_queue_.push_back(c);
  }
}

void World::component_went_dead(Component& c) {
  if (!c.live_) return;
  // Cleared before on_disable, so a nested call from that hook returns at once.
  c.live_ = false;
  ++live_changes_;
  c.on_disable();
  list_remove(c);
}

void World::list_add(Component& c) {
  const TypeInfo* type = c.type();
  // Each bit stands for one hook list: 0b101 joins lists 0 and 2. An unregistered type has no such
  // information and joins all three. A slot of 0 or more means it is already listed.
  const unsigned hooks = type ? type->hooks : ~0u;
  for (int l = 0; l < 3; ++l) {
    if (!(hooks & (1u << l)) || c.list_slot_[l] >= 0) continue;
    c.list_slot_[l] = static_cast<int>(lists_[l].size());
    lists_[l].push_back(&c);
  }
}

void World::list_remove(Component& c) {
  for (int l = 0; l < 3; ++l) {
    if (c.list_slot_[l] < 0) continue;
    // Blanked rather than erased: run_list may be walking this list, and the other components'
    // slots must stay right.
    lists_[l][static_cast<size_t>(c.list_slot_[l])] = nullptr;
    c.list_slot_[l] = -1;
    lists_dirty_ = true;
  }
}

void World::compact_lists() {
  if (!lists_dirty_) return;
  for (int l = 0; l < 3; ++l) {
    auto& list = lists_[l];
    // Closes the gaps and keeps the order, renumbering slots on the way: in A, null, B the
    // component B moves from slot 2 to slot 1.
    size_t out = 0;
    for (Component* c : list) {
      if (!c) continue;
      c->list_slot_[l] = static_cast<int>(out);
      list[out++] = c;
    }
    list.resize(out);
  }
  lists_dirty_ = false;
}

void World::run_starts() {
  while (!start_queue_.empty()) {
    auto batch = std::move(start_queue_);
    start_queue_.clear();
    // Lower start_order first; equal ones keep the order in which they were queued. References
    // that are gone count as 0 and are skipped below.
    std::stable_sort(batch.begin(), batch.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
      const TypeInfo* ta = a ? a->type() : nullptr;
      const TypeInfo* tb = b ? b->type() : nullptr;
      return (ta ? ta->start_order : 0) < (tb ? tb->start_order : 0);
    });
    for (auto& ref : batch) {
      Component* c = ref.get();
      if (!c) continue;
      // Cleared before the tests, so a component disabled while it waited can be queued again when
      // it is next enabled.
      c->start_queued_ = false;
      if (!c->live_ || c->started_) continue;
      c->started_ = true;
      c->on_start();
      if (c->live_) list_add(*c);
    }
  }
}

void World::run_list(List list, void (Component::*hook)()) {
  auto& l = lists_[list];
  const size_t n = l.size();  // components added during the pass wait for the next one
  for (size_t i = 0; i < n; ++i) {
    if (Component* c = l[i]) (c->*hook)();
  }
}

// --- Routines and delayed calls ----------------------------------------------------------------

void World::start_routine(Component& owner, Routine routine) {
  if (!routine) return;
  if (!owner.game_object().active_in_hierarchy()) {
    log::error("cannot start a routine on inactive object " + owner.game_object().path());
    return;
  }
  auto entry = std::make_unique<RoutineEntry>();
  entry->owner = owner;
  entry->handle = routine.release();
  RoutineEntry& e = *entry;
  routines_.push_back(std::move(entry));
  // Runs the body inside this call up to its first wait. The entry is held by pointer, so `e`
  // stays valid if the body starts routines and the list grows.
  resume(e);
}

void World::resume(RoutineEntry& e) {
  // Saved and restored because a body can start another routine, which comes back through here.
  Component* previous = g_resuming_owner;
  g_resuming_owner = e.owner.get();
  auto& p = e.handle.promise();
  // Cleared first, so whatever the body awaits next is what remains set when it suspends.
  p.wait = WaitKind::none;
  p.awaited.reset();
  e.running = true;
  e.handle.resume();
  e.running = false;
  g_resuming_owner = previous;
  e.suspended_frame = time_.frame;
  if (e.handle && (e.handle.done() || e.stop_requested)) {
    e.handle.destroy();
    e.handle = nullptr;
  }
}

void Routine::await_suspend(Handle outer) {
  // Taken before the move below. The outer routine keeps only this shared state, which outlives
  // the inner coroutine frame.
  auto inner_state = handle_.promise().state;
  outer.promise().wait = WaitKind::routine;
  outer.promise().awaited = inner_state;
  // The inner routine runs under the same owner as the outer. Without an owner nothing would run
  // it, so it is marked done and the outer one does not wait for ever.
  if (g_resuming_owner) g_resuming_owner->start_routine(std::move(*this));
  else inner_state->done = true;
}

void World::stop_routines(const Component& owner) {
  for (auto& e : routines_) {
    if (e->handle && e->owner.get() == &owner) {
      // A routine that deactivates its own object is still on the stack: end it once it suspends.
      if (e->running) {
        e->stop_requested = true;
        continue;
      }
      e->handle.destroy();
      e->handle = nullptr;
    }
  }
}

size_t World::routine_count() const {
  // Ended entries stay in the list until the next update, so only those with a handle count.
  return static_cast<size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](auto& e) { return e->handle != nullptr; }));
}

void World::update_routines() {
  // Routines started during the pass are left for the next frame; they have already run up to
  // their first wait.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry& e = *routines_[i];
    if (!e.handle) continue;
    Component* owner = e.owner.get();
    // Deactivating the object ends its routines; they are not paused and do not resume when it is
    // activated again.
    if (!owner || !owner->game_object().active_in_hierarchy()) {
      e.handle.destroy();
      e.handle = nullptr;
      continue;
    }
    if (e.suspended_frame >= time_.frame) continue;  // waits end in a later frame than they began
    auto& p = e.handle.promise();
    bool ready = false;
    switch (p.wait) {
      case WaitKind::none:
      case WaitKind::next_frame:
        ready = true;
        break;
      case WaitKind::game_seconds:
        ready = time_.time + kTimeEpsilon >= p.until;
        break;
      case WaitKind::real_seconds:
        ready = time_.real_time + kTimeEpsilon >= p.until;
        break;
      case WaitKind::condition:
        ready = !p.condition || p.condition();
        break;
      case WaitKind::routine:
        ready = !p.awaited || p.awaited->done;
        break;
    }
    if (ready) resume(e);
  }
  std::erase_if(routines_, [](auto& e) { return !e->handle; });
}

void World::invoke_later(Component& owner, std::string_view operation, float seconds) {
  const TypeInfo* type = owner.type();
  const OpInfo* op = type ? type->op(operation) : nullptr;
  // The name is checked at the request, so a wrong one is logged here and not when the time comes.
  // Only operations without an argument can be delayed.
  if (!op || op->arg != ArgKind::none) {
    log::error("delayed call of unknown operation \"" + std::string(operation) + "\" on " +
               (type ? type->name : std::string("a component")) + " of " + owner.game_object().path());
    return;
  }
  // Due in game time, so the time scale stretches the wait and a scale of 0 holds it.
  delayed_.push_back({owner, std::string(operation), time_.time + seconds, time_.frame});
}

void World::update_delayed_calls() {
  std::vector<DelayedCall> due;
  // Due calls are moved out before any runs, since an operation may itself call invoke_later and
  // change the list. A call with 0 seconds runs in the next frame at the earliest.
  std::erase_if(delayed_, [&](DelayedCall& d) {
    if (!d.owner) return true;
    if (d.frame >= time_.frame || time_.time + kTimeEpsilon < d.due) return false;
    due.push_back(std::move(d));
    return true;
  });
  // Earliest first; calls due at the same time keep the order of their requests.
  std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.due < b.due; });
  for (auto& d : due)
    if (Component* c = d.owner.get()) call_operation(*c, d.operation);
}

// --- The frame loop --------------------------------------------------------------------------

void World::frame(float real_delta) {
  g_current = this;
  // A negative delta becomes 0 and a long stall is cut: 2 seconds count as 1/3 with the default
  // cap, which bounds the physics steps that follow.
  const float dt = std::clamp(real_delta, 0.0f, time_.max_delta);
  time_.unscaled_delta = dt;
  time_.delta = dt * time_.scale;
  time_.time += time_.delta;
  time_.real_time += dt;
  ++time_.frame;

  for (System* s : systems_) s->begin_frame(*this);
  // Before the steps, so a component gets its on_start before its first on_step.
  run_starts();

  step_accumulator_ += time_.delta;
  // Runs as many whole steps as fit and carries the rest over: 0.05 with a step of 0.02 gives two
  // steps and leaves 0.01. The test on time_.step keeps a zero step from looping for ever.
  while (step_accumulator_ + kTimeEpsilon >= time_.step && time_.step > 0) {
    step_accumulator_ -= time_.step;
    // During a step `delta` is the step length; the frame's own value is put back for the hooks
    // that follow.
    const float frame_delta = time_.delta;
    time_.in_step = true;
    time_.delta = time_.step;
    run_list(step_list, &Component::on_step);
    for (System* s : systems_) s->step(*this);
    time_.in_step = false;
    time_.delta = frame_delta;
    // Components that went live during this step start before the next one.
    run_starts();
  }

  run_list(frame_list, &Component::on_frame);
  update_routines();
  update_delayed_calls();
  tweens_.update(time_.delta, time_.unscaled_delta);
  // After routines and tweens, so late hooks see where those have moved things this frame.
  run_list(late_list, &Component::on_late_frame);
  for (System* s : systems_) s->end_frame(*this);

  // Freeing, compacting and scene changes come last, when no hook list is being walked.
  flush_destroyed();
  compact_lists();
  scenes_.end_of_frame();
}

void World::advance(double game_seconds, float frame_delta) {
  // The slack avoids an extra frame from rounding: 1 second in frames of 0.02f takes 50 frames,
  // not 51. The loop also ends at a scale of 0, where game time would stand still.
  const double end = time_.time + game_seconds - kTimeEpsilon;
  while (time_.time < end && !quit_requested_ && time_.scale > 0) frame(frame_delta);
}

}  // namespace cy
