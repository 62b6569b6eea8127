// Transforms: world pose through parents, re-parenting, moving along own axes, children.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/world.hpp"

namespace cy {
namespace {

// Compares the components one by one, so a failure names the axis that is off. The tolerance is
// absolute, not relative to the size of the vector.
void expect_near(vec3 actual, vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
  EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
  EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}
// A quaternion and its negation are the same rotation, so the sign of the dot product is dropped.
// For unit quaternions the dot is the cosine of half the angle between them, so a tolerance of
// 1e-5 lets about half a degree pass.
void expect_same_rotation(quat a, quat b) { EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f); }

// A boom on a turned, doubled crane base: the classic place where scale and rotation order go wrong.
class TransformTest : public ::testing::Test {
 protected:
  TransformTest() {
    base.transform().set_local_position({10, 0, 0});
    base.transform().set_local_euler({0, 90, 0});
    // The base's scale is uniform on purpose: a turned child under an uneven scale would be
    // sheared, and no scale vector could describe it exactly.
    base.transform().set_local_scale(vec3(2));
    boom.transform().set_local_position({0, 1, 3});
    boom.transform().set_local_euler({30, 0, 0});
    boom.transform().set_local_scale({1, 3, 1});
  }
  // The world must stay declared before the objects, because members are initialised in
  // declaration order and each object is created in it. The constructor body then finds all three
  // in place.
  World world;
  GameObject& base = world.create("Base");
  GameObject& boom = world.create("Boom", &base);
  GameObject& other = world.create("Other");
};

TEST_F(TransformTest, WorldPoseComesThroughTheParent) {
  // Local (0, 1, 3), doubled to (0, 2, 6), turned +Z to +X: (6, 2, 0), then moved by (10, 0, 0).
  expect_near(boom.transform().position(), {16, 2, 0});
  // The parent's turn goes on the left: 90 degrees about Y times 30 about X. That equals one
  // from_euler({30, 90, 0}) because from_euler turns about X before Y.
  expect_same_rotation(boom.transform().rotation(), from_euler({30, 90, 0}));
  expect_near(boom.transform().lossy_scale(), {2, 6, 2});
  expect_near(boom.transform().forward(), from_euler({30, 90, 0}) * kForward);
  expect_near(boom.transform().transform_point({0, 0, 1}),
              vec3(16, 2, 0) + from_euler({30, 90, 0}) * vec3(0, 0, 2));  // the child's own scale on z is 1
  // The round trip also has to undo the boom's uneven scale: y = 2 is stretched by 3 and by the
  // base's 2, and must come back as 2.
  expect_near(boom.transform().inverse_transform_point(boom.transform().transform_point({1, 2, 3})), {1, 2, 3});
}

TEST_F(TransformTest, SettingWorldPoseUnderAParentSetsTheRightLocalPose) {
  // The base's position is taken off first, (10, 4, 0) - (10, 0, 0) = (0, 4, 0). Undoing the turn
  // about Y leaves that as it is, and halving it gives local (0, 2, 0).
  boom.transform().set_position({10, 4, 0});
  boom.transform().set_rotation(from_euler({0, 180, 0}));
  expect_near(boom.transform().local_position(), {0, 2, 0});
  // World 180 degrees less the base's 90 leaves 90 for the boom itself.
  expect_same_rotation(boom.transform().local_rotation(), from_euler({0, 90, 0}));
  // Setting the rotation after the position must not have shifted the object.
  expect_near(boom.transform().position(), {10, 4, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseByDefault) {
  other.transform().set_local_position({-5, 1, 2});
  other.transform().set_local_euler({0, 0, 45});
  // Again a uniform scale, so the old world scale can be reached exactly under the new parent: (2,
  // 6, 2) needs a local (4, 12, 4).
  other.transform().set_local_scale(vec3(0.5f));
  // The world pose is copied before the move, since afterwards the boom answers through its new
  // parent.
  const vec3 position = boom.transform().position();
  const quat rotation = boom.transform().rotation();
  const vec3 scale = boom.transform().lossy_scale();

  boom.transform().set_parent(&other);
  EXPECT_EQ(boom.parent(), &other);
  expect_near(boom.transform().position(), position);
  expect_same_rotation(boom.transform().rotation(), rotation);
  expect_near(boom.transform().lossy_scale(), scale);
}

TEST_F(TransformTest, ReparentingCanKeepTheLocalPoseInstead) {
  other.transform().set_local_position({-5, 1, 2});
  const vec3 local = boom.transform().local_position();
  const quat local_rotation = boom.transform().local_rotation();
  // With false the local values stay untouched and the world pose jumps instead.
  boom.transform().set_parent(&other, false);
  expect_near(boom.transform().local_position(), local);
  expect_same_rotation(boom.transform().local_rotation(), local_rotation);
  // The new parent is neither turned nor scaled here, so the world position is a plain sum: (-5,
  // 1, 2) + (0, 1, 3) = (-5, 2, 5).
  expect_near(boom.transform().position(), vec3(-5, 1, 2) + local);
}

TEST_F(TransformTest, DetachMovesToTheSceneRootKeepingTheWorldPose) {
  const vec3 position = boom.transform().position();
  boom.transform().detach();
  EXPECT_EQ(boom.parent(), nullptr);
  EXPECT_EQ(base.transform().child_count(), 0u);
  // A detached object goes to the end of the roots, after Base and Other.
  EXPECT_EQ(world.roots().back().get(), &boom);
  expect_near(boom.transform().position(), position);
  // Without a parent, local and world position are the same, so the local one must have been
  // rewritten to (16, 2, 0).
  expect_near(boom.transform().local_position(), position);
}

TEST_F(TransformTest, ReparentingUnderItsOwnChildIsRefused) {
  // This would close a loop in the tree. The call leaves both parents as they were and does not
  // throw.
  base.transform().set_parent(&boom);
  EXPECT_EQ(base.parent(), nullptr);
  EXPECT_EQ(boom.parent(), &base);
}

// translate in self space moves by the world direction of the local vector, not scaled by the
// object's or its parents' scale.
TEST_F(TransformTest, TranslateInSelfSpaceMovesAlongOwnAxesUnscaled) {
  const vec3 before = boom.transform().position();
  boom.transform().translate({0, 0, 1});
  const vec3 moved = boom.transform().position() - before;
  // Had the base's scale been applied, the step would be 2 long instead of 1.
  EXPECT_NEAR(glm::length(moved), 1.0f, 1e-4f);
  expect_near(moved, boom.transform().forward());

  const vec3 again = boom.transform().position();
  boom.transform().translate({0, 0, 1}, Space::world);
  expect_near(boom.transform().position() - again, kForward);
}

// Readers skip world poses that cannot have changed: every way of changing one must count, for
// the object and its children, and nothing else may.
TEST_F(TransformTest, EveryChangeOfAPoseOrParentCountsForTheObjectAndItsChildren) {
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The steps run in order on the same objects, so each starts from the pose the last one left.
  // The return to the root has to follow the new parent, or it would change nothing.
  const Change changes[] = {
      {"local position",
       [&] {
         base.transform().set_local_position({1, 2, 3});
       }},
      {"local rotation",
       [&] {
         base.transform().set_local_rotation(from_euler({0, 10, 0}));
       }},
      {"local euler",
       [&] {
         base.transform().set_local_euler({5, 0, 0});
       }},
      {"local scale", [&] { base.transform().set_local_scale(vec3(3)); }},
      {"world position",
       [&] {
         base.transform().set_position({4, 0, 0});
       }},
      {"world rotation",
       [&] {
         base.transform().set_rotation(from_euler({0, 0, 20}));
       }},
      {"translate",
       [&] {
         base.transform().translate({0, 1, 0});
       }},
      {"rotate in self space",
       [&] {
         base.transform().rotate({0, 15, 0});
       }},
      {"rotate in world space",
       [&] {
         base.transform().rotate({0, 15, 0}, Space::world);
       }},
      {"new parent", [&] { base.transform().set_parent(&other); }},
      {"back to the root, local pose kept", [&] { base.transform().set_parent(nullptr, false); }},
  };
  for (const Change& c : changes) {
    // The clock is read just before the change, so only a stamp made by this step can answer true.
    const std::uint64_t before = Transform::clock();
    c.apply();
    EXPECT_TRUE(base.transform().changed_since(before)) << c.what;
    EXPECT_TRUE(boom.transform().changed_since(before)) << c.what << ", seen from the child";
  }
  const std::uint64_t now = Transform::clock();
  (void)boom.transform().position();
  (void)boom.transform().world_matrix();
  // Base has been under Other and left it again, so this move is no longer above the boom and must
  // not count for it.
  other.transform().set_local_position({0, 9, 0});
  EXPECT_FALSE(boom.transform().changed_since(now)) << "reads, and a change elsewhere";
}

// World poses are kept between reads: a kept pose must follow every change above it, and a
// moved-away parent must no longer count. The reference is worked out from the local poses alone.
TEST_F(TransformTest, KeptWorldPosesFollowEveryChangeAbove) {
  // A third level, so that changes have to travel through the boom to reach the object being read.
  GameObject& hook = world.create("Hook", &boom);
  hook.transform().set_local_position({0, -2, 1});
  hook.transform().set_local_euler({0, 0, 20});
  auto expect_current = [&](const char* what) {
    SCOPED_TRACE(what);
    mat4 matrix(1);
    quat rotation(1, 0, 0, 0);
    vec3 scale(1);
    std::vector<const Transform*> chain;
    // Walks up from the hook but inserts at the front, so the chain runs from the root down. The
    // products below need that order, with each parent to the left of its child.
    for (const GameObject* o = &hook; o; o = o->parent()) chain.insert(chain.begin(), &o->transform());
    for (const Transform* t : chain) {
      matrix = matrix * t->local_matrix();
      rotation = rotation * t->local_rotation();
      // Lossy scale is the plain product of the local scales, whatever the rotations between them.
      scale = scale * t->local_scale();
    }
    const Transform& t = hook.transform();
    // The fourth column of the matrix holds the translation.
    expect_near(t.position(), vec3(matrix[3]));
    expect_same_rotation(t.rotation(), rotation);
    expect_near(t.lossy_scale(), scale);
    for (int column = 0; column < 4; ++column) expect_near(vec3(t.world_matrix()[column]), vec3(matrix[column]));
  };
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // Order matters here too: once the boom is under Other, moving Other must reach the hook and
  // turning Base must not.
  const Change changes[] = {
      {"grandparent's local position",
       [&] {
         base.transform().set_local_position({1, 2, 3});
       }},
      {"grandparent's local rotation",
       [&] {
         base.transform().set_local_rotation(from_euler({0, 10, 0}));
       }},
      {"grandparent's local scale", [&] { base.transform().set_local_scale(vec3(3)); }},
      {"grandparent's world position",
       [&] {
         base.transform().set_position({4, 0, 0});
       }},
      {"grandparent's world rotation",
       [&] {
         base.transform().rotate({0, 15, 0}, Space::world);
       }},
      {"parent's rotation in self space",
       [&] {
         boom.transform().rotate({10, 0, 0});
       }},
      {"parent moved under another object", [&] { boom.transform().set_parent(&other); }},
      {"the new grandparent moves",
       [&] {
         other.transform().set_local_position({-5, 1, 2});
       }},
      {"the old grandparent moves",
       [&] {
         base.transform().set_local_euler({0, 40, 0});
       }},
      {"parent back to the root, local pose kept", [&] { boom.transform().set_parent(nullptr, false); }},
  };
  for (const Change& c : changes) {
    expect_current("before");  // fills the kept poses of the whole chain
    c.apply();
    expect_current(c.what);
  }
}

// The scene loader builds objects apart and then places them: poses read while apart must not stay.
TEST_F(TransformTest, AnObjectBuiltApartTakesItsNewParentsPoseWhenPlaced) {
  auto crate = std::make_unique<GameObject>(world, "Crate");
  crate->transform().set_local_position({0, 0, 1});
  auto owned_handle = std::make_unique<GameObject>(world, "Handle");
  owned_handle->transform().set_local_position({0, 1, 0});
  // The reference is taken while this pointer still owns the object. Adopting hands over ownership
  // but leaves the object where it is in memory.
  GameObject& handle = *owned_handle;
  crate->adopt(std::move(owned_handle));
  // This read is part of the setup: it gives the handle a world pose from the time before the
  // crate had a parent, which the next adoption must make stale.
  expect_near(handle.transform().position(), {0, 1, 1});

  base.adopt(std::move(crate));
  // Base: at (10, 0, 0), turned 90 degrees about Y (+Z to +X), doubled.
  expect_near(handle.transform().position(), {12, 2, 0});
  expect_near(handle.transform().lossy_scale(), vec3(2));
}

TEST_F(TransformTest, ChildrenKeepTheirOrderAndAreReachedByIndex) {
  GameObject& second = world.create("Second", &base);
  GameObject& third = world.create("Third", &base);
  EXPECT_EQ(base.transform().child_count(), 3u);
  EXPECT_EQ(base.transform().child(0), &boom);
  EXPECT_EQ(base.transform().child(2), &third);
  // An index past the end gives null, not an error.
  EXPECT_EQ(base.transform().child(3), nullptr);

  // Leaving and returning gives up the old place: the order goes from Boom, Second, Third to
  // Second, Third, Boom.
  boom.transform().set_parent(&other);
  boom.transform().set_parent(&base);  // comes back as the last child
  EXPECT_EQ(base.transform().child(0), &second);
  EXPECT_EQ(base.transform().child(2), &boom);
  EXPECT_EQ(boom.path(), "Base/Boom");
}

TEST_F(TransformTest, RotateInSelfAndWorldSpace) {
  GameObject& cab = world.create("Cab");
  cab.transform().set_local_euler({0, 90, 0});
  cab.transform().rotate({90, 0, 0});  // pitch about its own right axis, which points along world -Z
  expect_near(cab.transform().forward(), {0, -1, 0});
  // Starts again from the same pose, so the two turns do not add up.
  cab.transform().set_local_euler({0, 90, 0});
  cab.transform().rotate({90, 0, 0}, Space::world);  // pitch about world X
  // Forward already lies along world X, the axis of the turn, so it stays. Only up moves, from +Y
  // to +Z.
  expect_near(cab.transform().forward(), {1, 0, 0});
  expect_near(cab.transform().up(), {0, 0, 1});
}

}  // namespace
}  // namespace cy
