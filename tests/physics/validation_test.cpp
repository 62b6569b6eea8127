/*
 * Feeds the world bad shapes, stale ids and bad body values and checks how each is refused. Shape
 * errors run as one parameterized test over a table, which also checks the message, so a collider
 * refused for the wrong reason fails too. The other tests check only that an error is thrown, or
 * that a repeated removal passes quietly.
 */
#include <gmock/gmock.h>

#include "yard_fixture.hpp"

namespace cy::physics::test {
namespace {

using ::testing::HasSubstr;

// One refused shape: name becomes the test's suffix, on_body attaches the collider to a body, and
// problem is text the error must contain.
struct BadCollider {
  const char* name;
  Shape shape;
  bool on_body;
  const char* problem;
};

class RefusedCollider : public Yard, public ::testing::WithParamInterface<BadCollider> {};

TEST_P(RefusedCollider, ThrowsNamingTheProblem) {
  ColliderDesc desc;
  desc.shape = GetParam().shape;
  // Needed for the moving mesh, whose vertices and indices are well formed: being on a body is
  // what makes it wrong.
  if (GetParam().on_body) desc.body = world.add_body(BodyDesc{});
  try {
    world.add_collider(desc);
    // Reached only if nothing was thrown. FAIL returns from the test and does not throw a
    // PhysicsError, so the handler below can't swallow it.
    FAIL() << "accepted";
  } catch (const PhysicsError& e) {
    EXPECT_THAT(e.what(), HasSubstr("add collider"));
    EXPECT_THAT(e.what(), HasSubstr(GetParam().problem));
  }
}

// Suffixes must be unique and made of letters, digits and underscores. In the index case the
// message counts positions: index 2 holds the value 3, while three vertices allow 0 to 2.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RefusedCollider,
    ::testing::Values(
        BadCollider{"flat_box", BoxShape{{1, 0, 1}}, false, "half extents"},
        BadCollider{"negative_sphere", SphereShape{-1}, false, "radius"},
        BadCollider{"short_capsule", CapsuleShape{1, 1}, false, "twice its radius"},
        BadCollider{"ragged_mesh", MeshShape{{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1}}, false, "multiple of 3"},
        BadCollider{"mesh_index_past_end", MeshShape{{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}}, false,
                    "index 2 points past the 3 vertices"},
        BadCollider{"short_heightfield", HeightfieldShape{3, 3, 1, {0, 0, 0}}, false, "3 heights, expected 9"},
        BadCollider{"moving_mesh", MeshShape{{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}}, true, "only be static"}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST_F(Yard, UnknownIdsAreRefusedByQueriesAndIgnoredByRemoval) {
  const Box box = add_box(2, {0, 1, 0});
  world.remove_body(box.body);
  EXPECT_THROW(world.body_pose(box.body), PhysicsError);
  // The body took its collider with it, so this id is stale as well although only the body was
  // removed.
  EXPECT_THROW(world.set_collider_enabled(box.collider, true), PhysicsError);
  EXPECT_NO_THROW(world.remove_collider(box.collider));
}

TEST_F(Yard, BadBodyValuesAreRefused) {
  const Box box = add_box(2, {0, 1, 0});
  EXPECT_THROW(world.set_linear_drag(box.body, -1.0f), PhysicsError);
  EXPECT_THROW(world.set_mass(box.body, 0.0f), PhysicsError);
  // A quaternion of length 2 is not a rotation.
  EXPECT_THROW(world.set_body_pose(box.body, Pose{{0, 0, 0}, {2, 0, 0, 0}}), PhysicsError);
  BodyDesc massless;
  massless.mass = 0.0f;
  EXPECT_THROW(world.add_body(massless), PhysicsError);
}

}  // namespace
}  // namespace cy::physics::test
