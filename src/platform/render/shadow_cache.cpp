/*
 * Tells resting casters from moving ones by their keys. Each key is looked up among the sorted
 * keys of the frame before, and a digest of the resting ones is compared with the kept map's to
 * choose the plan. Every call replaces the remembered keys and view, so next() has to run once a
 * frame.
 */
#include "platform/render/shadow_cache.hpp"

#include <algorithm>
#include <cstring>

namespace cy::render {
namespace {

// A 64-bit mix (the finaliser of splitmix64): neighbouring inputs give unrelated outputs.
std::uint64_t mix(std::uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ull;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

}  // namespace

std::uint64_t caster_key(MeshId mesh, const glm::mat4& transform) {
  std::uint64_t key = mix(mesh.value);
  for (int column = 0; column < 4; ++column)
    for (int row = 0; row < 4; ++row) {
      std::uint32_t bits = 0;
      std::memcpy(&bits, &transform[column][row], sizeof bits);
      // Mixing after each element makes the place of a number count, not just its value.
      key = mix(key ^ bits);
    }
  return key;
}

ShadowCache::Plan ShadowCache::next(const glm::mat4& sun_view_projection, std::span<const std::uint64_t> casters) {
  Plan plan;
  const bool same_view = sun_view_projection == previous_view_;
  plan.resting.assign(casters.size(), false);
  std::uint64_t digest = 0;  // the same whatever order the casters come in
  std::size_t resting = 0;
  if (same_view)
    for (std::size_t i = 0; i < casters.size(); ++i)
      if (std::binary_search(previous_.begin(), previous_.end(), casters[i])) {
        plan.resting[i] = true;
        // A sum, since equal keys would cancel out under an exclusive or.
        digest += mix(casters[i]);
        ++resting;
      }
  digest = mix(digest ^ resting);
  if (resting == 0) {
    plan.resting.assign(casters.size(), false);
    kept_ = false;
  } else if (kept_ && digest == kept_digest_) {
    plan.use = Use::kept;
  } else {
    plan.use = Use::redrawn;
    kept_ = true;
    kept_digest_ = digest;
  }
  previous_.assign(casters.begin(), casters.end());
  std::sort(previous_.begin(), previous_.end());
  previous_view_ = sun_view_projection;
  return plan;
}

}  // namespace cy::render
