#pragma once
// Engine objects (scene objects and components) and the handles that refer to them.
// A handle holds a slot and a generation: once the object is destroyed, every handle to it
// reads as empty, so "the remembered object still exists" is a plain test.
#include <cstdint>
#include <vector>

namespace cy {

struct ObjectId {
  uint32_t slot = 0;
  uint32_t gen = 0;  // 0 never names a live object
  friend bool operator==(ObjectId, ObjectId) = default;
};

class Object {
 public:
  Object();
  Object(const Object&);  // a copy is a new object with its own id
  Object& operator=(const Object&) { return *this; }
  virtual ~Object();
  ObjectId id() const { return id_; }

  static Object* lookup(ObjectId id);

 private:
  ObjectId id_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const T* object) : id_(object ? object->id() : ObjectId{}) {}
  Ref(const T& object) : id_(object.id()) {}

  T* get() const { return static_cast<T*>(Object::lookup(id_)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  ObjectId id() const { return id_; }
  void reset() { id_ = {}; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  // Re-targets the handle without type checks; the scene loader and cloning use it.
  void set_id(ObjectId id) { id_ = id; }

 private:
  ObjectId id_;
};

}  // namespace cy
