#pragma once
// Resources of one kind under their handles. Handles are never reused, so a stale one is caught.
#include "platform/render/render_error.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cy::render {

template <class Resource, class Id>
class ResourceSlots {
 public:
  explicit ResourceSlots(const char* kind) : kind_(kind) {}

  template <class... Args>
  Id add(Args&&... args) {
    slots_.emplace_back(std::in_place, std::forward<Args>(args)...);
    return Id{static_cast<std::uint32_t>(slots_.size())};
  }

  Resource& get(Id id) {
    if (id.value == 0 || id.value > slots_.size() || !slots_[id.value - 1])
      throw RenderError(std::string(kind_) + " " + std::to_string(id.value) + ": no such " + kind_);
    return *slots_[id.value - 1];
  }
  const Resource& get(Id id) const { return const_cast<ResourceSlots*>(this)->get(id); }

  void remove(Id id) {
    get(id);  // reports a handle that was never given out
    slots_[id.value - 1].reset();
  }

 private:
  const char* kind_;
  std::vector<std::optional<Resource>> slots_;
};

}  // namespace cy::render
