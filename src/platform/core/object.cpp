/*
 * Gives each Object an entry in one process-wide table and takes it back in the destructor. A
 * handle finds its object only while the entry still has the handle's generation; freed entries
 * are reused, the latest first.
 */
#include "platform/core/object.hpp"

namespace cy {
namespace {
struct Slot {
  Object* object = nullptr;
  uint32_t gen = 0;
};
// Process-wide: handles stay valid across worlds and scene loads. Main thread only.
std::vector<Slot>& slots() {
  // Built on first use, inside the first Object's constructor, so objects with static lifetime
  // find it ready.
  static std::vector<Slot> s(1);  // slot 0 is never used
  return s;
}
std::vector<uint32_t>& free_slots() {
  static std::vector<uint32_t> f;
  return f;
}

ObjectId acquire(Object* object) {
  auto& s = slots();
  uint32_t index;
  if (!free_slots().empty()) {
    index = free_slots().back();
    free_slots().pop_back();
  } else {
    index = static_cast<uint32_t>(s.size());
    s.push_back({});
  }
  s[index].object = object;
  // A new slot starts at generation 1. When slot 5 is reused it goes from 1 to 2, and an old
  // handle {5, 1} stops matching.
  ++s[index].gen;
  return {index, s[index].gen};
}
}  // namespace

Object::Object() : id_(acquire(this)) {}
Object::Object(const Object&) : id_(acquire(this)) {}

Object::~Object() {
  auto& s = slots();
  s[id_.slot].object = nullptr;
  free_slots().push_back(id_.slot);
}

Object* Object::lookup(ObjectId id) {
  if (id.gen == 0) return nullptr;
  const auto& s = slots();
  if (id.slot >= s.size()) return nullptr;
  const Slot& slot = s[id.slot];
  // Between destruction and reuse the generation still matches, but the object is already null.
  return slot.gen == id.gen ? slot.object : nullptr;
}

}  // namespace cy
