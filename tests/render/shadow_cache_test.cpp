// The kept shadow map's plan: which casters rest, and when the map of them is drawn again.
#include "platform/render/shadow_cache.hpp"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <string>
#include <vector>

namespace cy::render {
namespace {

using Use = ShadowCache::Use;

// Feeds ShadowCache made-up casters, without GL, and checks the plan it returns. at() makes the
// key of a mesh moved along x, so equal arguments stand for a caster that has not moved. next()
// judges each frame against the ones before it, which makes the order of calls part of every test
// here.
std::uint64_t at(float x, std::uint32_t mesh = 1) {
  return caster_key(MeshId{mesh}, glm::translate(glm::mat4(1.0f), {x, 0, 0}));
}

TEST(ShadowCache, KeysTellMeshesAndEveryBitOfTheMatrixApart) {
  EXPECT_EQ(at(1), at(1));
  EXPECT_NE(at(1), at(1, 2)) << "another mesh";
  // The literal rounds to the first float above 1, so the matrices differ in a single bit.
  EXPECT_NE(at(1), at(1.0000001f)) << "the smallest move";
  EXPECT_NE(caster_key(MeshId{1}, glm::mat4(1.0f)), caster_key(MeshId{1}, glm::scale(glm::mat4(1.0f), {1, 1, -1})));
}

TEST(ShadowCache, PlansFollowWhatRestsAndTheSunsView) {
  const glm::mat4 view(1.0f);
  const glm::mat4 moved_view = glm::translate(view, {2, 0, 0});
  struct Frame {
    const char* what;
    glm::mat4 view;
    std::vector<std::uint64_t> casters;
    Use use;
    // One flag per caster, in the order of this frame's list.
    std::vector<bool> resting;
  };
  // Each row builds on the rows above, so none can be moved alone. When at(1) becomes at(1.5f)
  // only at(0) rests and its map is redrawn; at(2) is new again, the resting set is unchanged and
  // the map is kept; once at(2) repeats, both rest and the map is redrawn.
  const std::vector<Frame> frames{
      {"the first frame has nothing to compare with", view, {at(0), at(1)}, Use::fresh, {false, false}},
      {"both stand still: their map is drawn", view, {at(1), at(0)}, Use::redrawn, {true, true}},
      {"still again, in another order: the map is kept", view, {at(0), at(1)}, Use::kept, {true, true}},
      {"one moves: the other's map is drawn alone", view, {at(0), at(1.5f)}, Use::redrawn, {true, false}},
      {"it keeps moving, the other rests", view, {at(0), at(2)}, Use::kept, {true, false}},
      {"it stops: both rest again", view, {at(0), at(2)}, Use::redrawn, {true, true}},
      {"one goes away", view, {at(2)}, Use::redrawn, {true}},
      {"the sun's view moves: nothing rests", moved_view, {at(2)}, Use::fresh, {false}},
      {"still under the new view", moved_view, {at(2)}, Use::redrawn, {true}},
      {"a new caster joins", moved_view, {at(2), at(5, 3)}, Use::kept, {true, false}},
      {"everything moves", moved_view, {at(3), at(6, 3)}, Use::fresh, {false, false}},
      {"both stop: their map is drawn", moved_view, {at(3), at(6, 3)}, Use::redrawn, {true, true}},
      {"no casters", moved_view, {}, Use::fresh, {}},
  };
  ShadowCache cache;
  for (const Frame& frame : frames) {
    const ShadowCache::Plan plan = cache.next(frame.view, frame.casters);
    EXPECT_EQ(plan.use, frame.use) << frame.what;
    EXPECT_EQ(plan.resting, frame.resting) << frame.what;
  }
}

TEST(ShadowCache, AForgottenMapIsDrawnAgain) {
  ShadowCache cache;
  const std::vector<std::uint64_t> casters{at(0)};
  // This plan is not checked; the call only gives the next one a frame to compare with.
  cache.next(glm::mat4(1.0f), casters);
  EXPECT_EQ(cache.next(glm::mat4(1.0f), casters).use, Use::redrawn);
  EXPECT_EQ(cache.next(glm::mat4(1.0f), casters).use, Use::kept);
  // Only the map is forgotten, not the casters: the next plan is redrawn rather than fresh.
  cache.forget();
  EXPECT_EQ(cache.next(glm::mat4(1.0f), casters).use, Use::redrawn) << "after the map was made anew";
  EXPECT_EQ(cache.next(glm::mat4(1.0f), casters).use, Use::kept);
}

}  // namespace
}  // namespace cy::render
