#pragma once
// Which of the sun's shadow casters stand still, so that a map of them can be kept from frame to
// frame: a caster rests when the same mesh stood at the same matrix in the frame before, under the
// same view of the sun. The kept map is drawn again only when the resting casters change; each
// frame the moving ones are drawn over a copy of it (or it is used as it is when none move).
#include "platform/render/handles.hpp"

#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

namespace cy::render {

// What tells casters apart: the mesh and every bit of the matrix.
std::uint64_t caster_key(MeshId mesh, const glm::mat4& transform);

class ShadowCache {
 public:
  enum class Use {
    fresh,    // draw every caster into the frame's map: the sun's view moved, or nothing rests
    kept,     // the kept map holds exactly the resting casters
    redrawn,  // draw the resting casters into the kept map first
  };
  struct Plan {
    Use use = Use::fresh;
    std::vector<bool> resting;  // by caster; none with Use::fresh
  };

  // This frame's casters by key. The plan is taken as carried out: after a `redrawn` plan the kept
  // map holds this frame's resting casters.
  Plan next(const glm::mat4& sun_view_projection, std::span<const std::uint64_t> casters);
  // The kept map is gone (its size changed): the next plan that needs it draws it again.
  void forget() { kept_ = false; }

 private:
  std::vector<std::uint64_t> previous_;  // the frame before's keys, sorted
  glm::mat4 previous_view_{0.0f};
  bool kept_ = false;
  std::uint64_t kept_digest_ = 0;  // of the casters the kept map holds
};

}  // namespace cy::render
