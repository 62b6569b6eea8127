// Contacts delivered through the components: trigger pairs, a hook-like static collider moved by
// code, colliders disabled or objects destroyed inside a contact call, child colliders.
#include <functional>

#include "scene_fixture.hpp"

namespace cy::testing {
namespace {

using Contacts = PhysicsScene;
using ::testing::ElementsAre;

TEST_F(Contacts, MarkerTriggerGetsEnterThenExitAsABodyPasses) {
  load(R"({"objects": [
    {"name": "Marker", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]}, {"type": "ContactLog"}]},
    {"name": "Crate", "position": [-3, 0, 0], "components": [
      {"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider"}, {"type": "ContactLog"}]}]})");
  component<Rigidbody>("Crate").set_velocity({5, 0, 0});
  steps(15);  // 1.5 m travelled: not yet touching
  EXPECT_TRUE(log_of("Marker").lines.empty());
  seconds(2);
  EXPECT_GT(position("Crate").x, 5);
  EXPECT_THAT(log_of("Marker").without_stays(), ElementsAre("enter Crate", "exit Crate"));
  EXPECT_THAT(log_of("Crate").without_stays(), ElementsAre("enter Marker", "exit Marker"));
  // About 3 m of overlap at 5 m/s: some 30 steps inside.
  EXPECT_NEAR(log_of("Marker").count("stay Crate"), 30, 3);
}

// A collider belongs to the nearest live rigid body at or above it, whatever changed that since
// the last step: a marker (kinematic, so that it meets static colliders too) told of the plate
// names the plate's body as it is now, or the plate itself when it is static.
TEST_F(Contacts, AColliderBelongsToTheBodyAboveItAsTheSceneIsNow) {
  struct Change {
    const char* what;
    std::function<void()> apply;
    const char* body;  // the plate's body as the marker hears it
  };
  const Change changes[] = {
      {"as loaded", [] {}, "Cart"},
      {"moved to another body", [&] { object("Cart/Plate").transform().set_parent(&object("Sled")); }, "Sled"},
      {"its body disabled", [&] { component<Rigidbody>("Sled").set_enabled(false); }, "Plate"},
      {"a body added below the old one", [&] { object("Sled/Plate").add_component<Rigidbody>().useGravity = false; },
       "Plate"},
      {"back on the first body",
       [&] {
         object("Sled/Plate").get_component<Rigidbody>()->set_enabled(false);
         object("Sled/Plate").transform().set_parent(&object("Cart"));
       },
       "Cart"},
      {"its body's object deactivated", [&] { object("Cart").set_active(false); }, ""},
  };
  load(R"({"objects": [
    {"name": "Marker", "components": [{"type": "Rigidbody", "isKinematic": true},
      {"type": "BoxCollider", "isTrigger": true, "size": [6, 6, 6]}, {"type": "ContactLog"}]},
    {"name": "Cart", "position": [-1, 0, 0], "components": [{"type": "Rigidbody", "useGravity": false}], "children": [
      {"name": "Plate", "position": [1, 0, 0], "components": [{"type": "BoxCollider"}]}]},
    {"name": "Sled", "position": [1, 0, 0], "components": [{"type": "Rigidbody", "useGravity": false}]}]})");
  for (const Change& c : changes) {
    c.apply();
    log_of("Marker").contacts.clear();
    steps(2);
    const auto& heard = log_of("Marker").contacts;
    if (!*c.body) {
      EXPECT_TRUE(heard.empty()) << c.what;
      continue;
    }
    ASSERT_FALSE(heard.empty()) << c.what;
    EXPECT_EQ(heard.back().other->name, "Plate") << c.what;
    EXPECT_EQ(heard.back().other_body->name, c.body) << c.what;
  }
}

TEST_F(Contacts, StaticColliderMovedByCodeEntersAPickableBox) {
  load(R"({"objects": [
    {"name": "Ground", "components": [{"type": "GroundCollider", "size": [50, 1, 50]}]},
    {"name": "Hook", "position": [0, 5, 0], "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [1, 0.4, 1]}, {"type": "ContactLog"}]},
    {"name": "Load", "tag": "PickAble", "position": [0, 0.5, 0], "components": [
      {"type": "Rigidbody", "mass": 200}, {"type": "BoxCollider"}]}]})");
  Transform& hook = object("Hook").transform();
  for (int i = 0; i < 30 && hook.position().y > 1.2f; ++i) {
    hook.translate({0, -0.2f, 0});
    steps(1);
    if (hook.position().y > 1.3f) {
      ASSERT_TRUE(log_of("Hook").lines.empty()) << "at y " << hook.position().y;
    }
  }
  ASSERT_FALSE(log_of("Hook").contacts.empty());
  EXPECT_EQ(log_of("Hook").lines.front(), "enter Load");
  const Contact& first = log_of("Hook").contacts.front();
  EXPECT_EQ(first.other->tag, "PickAble");
  EXPECT_EQ(first.other_body, &object("Load"));
}

TEST_F(Contacts, DisablingAColliderMidContactEndsItWithoutExit) {
  load(R"({"objects": [
    {"name": "Marker", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 4]}, {"type": "ContactLog"}]},
    {"name": "Crate", "components": [{"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider"}]}]})");
  steps(5);
  ASSERT_EQ(log_of("Marker").count("enter Crate"), 1);
  ASSERT_GT(log_of("Marker").count("stay Crate"), 0);
  component<BoxCollider>("Crate").set_enabled(false);
  const auto before = log_of("Marker").lines;
  steps(5);
  EXPECT_EQ(log_of("Marker").lines, before);
  component<BoxCollider>("Crate").set_enabled(true);
  steps(1);
  EXPECT_EQ(log_of("Marker").lines.back(), "enter Crate");
}

// The crate reaches two overlapping triggers in the same step; the first contact call turns its
// collider off, so the second trigger never hears of it.
TEST_F(Contacts, ColliderDisabledInsideAContactCallStopsTheStepsLaterContacts) {
  load(R"({"objects": [
    {"name": "First", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]}, {"type": "ContactLog"}]},
    {"name": "Second", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]}, {"type": "ContactLog"}]},
    {"name": "Crate", "components": [{"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider"},
      {"type": "ContactLog", "reaction": "disable_own_colliders"}]}]})");
  steps(3);
  EXPECT_THAT(log_of("First").lines, ElementsAre("enter Crate"));
  EXPECT_THAT(log_of("Crate").lines, ElementsAre("enter First"));
  EXPECT_TRUE(log_of("Second").lines.empty());
}

class RemovingTheOther : public PhysicsScene, public ::testing::WithParamInterface<const char*> {};

TEST_P(RemovingTheOther, InsideAContactCallIsSafeAndEndsItsContacts) {
  load(std::string(R"({"objects": [
    {"name": "First", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
      {"type": "ContactLog", "reaction": ")") +
       GetParam() + R"("}]},
    {"name": "Second", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]}, {"type": "ContactLog"}]},
    {"name": "Crate", "components": [{"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider"}, {"type": "ContactLog"}]}]})");
  const Ref<ContactLog> crate = log_of("Crate");  // checked: a destroyed crate takes its log along
  steps(1);
  EXPECT_THAT(log_of("First").lines, ElementsAre("enter Crate"));
  EXPECT_TRUE(log_of("Second").lines.empty());
  if (GetParam() == std::string("destroy_other")) EXPECT_FALSE(crate);
  else EXPECT_TRUE(crate && crate->lines.empty());
  steps(10);
  EXPECT_THAT(log_of("First").lines, ElementsAre("enter Crate"));
  EXPECT_TRUE(log_of("Second").lines.empty());
}
INSTANTIATE_TEST_SUITE_P(Reactions, RemovingTheOther, ::testing::Values("destroy_other", "deactivate_other"));

TEST_F(Contacts, ChildColliderIsPartOfTheParentBodyAndTellsItsComponents) {
  load(R"({"objects": [
    {"name": "Gate", "position": [0, 1, 5], "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [4, 2, 1]}, {"type": "ContactLog"}]},
    {"name": "Truck", "components": [{"type": "Rigidbody", "useGravity": false}, {"type": "ContactLog"}],
     "children": [{"name": "Cab", "position": [0, 1, 2], "components": [{"type": "BoxCollider"}, {"type": "ContactLog"}]}]}]})");
  component<Rigidbody>("Truck").set_velocity({0, 0, 2});
  // The cab's front (z 2.5 ahead of the body) reaches the gate's back face (z 4.5) when the body is
  // at z 2; the body itself carries no collider.
  while (log_of("Gate").lines.empty() && world.time().time < 3) steps(1);
  EXPECT_NEAR(position("Truck").z, 2.0f, 0.1f);
  EXPECT_NEAR(position("Truck/Cab").z, 4.0f, 0.1f);
  ASSERT_EQ(log_of("Gate").lines, std::vector<std::string>{"enter Cab"});
  EXPECT_EQ(log_of("Gate").contacts[0].other_body, &object("Truck"));
  EXPECT_THAT(log_of("Truck/Cab").lines, ElementsAre("enter Gate"));
  EXPECT_THAT(log_of("Truck").lines, ElementsAre("enter Gate"));
}

TEST_F(Contacts, FallingBoxAndGroundBothGetOneCollisionEnter) {
  load(R"({"objects": [
    {"name": "Ground", "components": [{"type": "GroundCollider", "size": [20, 1, 20]}, {"type": "ContactLog"}]},
    {"name": "Box", "position": [0, 2, 0], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}, {"type": "ContactLog"}]}]})");
  seconds(2);
  EXPECT_NEAR(position("Box").y, 0.5f, 0.02f);
  EXPECT_THAT(log_of("Box").lines, ElementsAre("hit Ground"));
  EXPECT_THAT(log_of("Ground").lines, ElementsAre("hit Box"));
  EXPECT_GT(log_of("Box").contacts[0].normal.y, 0.9f);      // from the ground towards the box
  EXPECT_LT(log_of("Ground").contacts[0].normal.y, -0.9f);  // from the box towards the ground
}

TEST_F(Contacts, SceneReplacementDropsTheOldSceneAndKeepsKeptBodiesFalling) {
  load(R"({"objects": [
    {"name": "Kept", "keep": true, "position": [0, 3, 0], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]},
    {"name": "Floor", "components": [{"type": "GroundCollider", "size": [20, 1, 20]}]}]})");
  seconds(2);
  ASSERT_NEAR(position("Kept").y, 0.5f, 0.02f);
  world.clear_scene();
  seconds(0.5f);
  EXPECT_LT(position("Kept").y, -0.5f);  // the old floor went with its scene
  load(
      R"({"objects": [{"name": "Floor", "position": [0, -3, 0], "components": [{"type": "GroundCollider", "size": [20, 1, 20]}]}]})");
  seconds(2);
  EXPECT_NEAR(position("Kept").y, -2.5f, 0.02f);
}

}  // namespace
}  // namespace cy::testing
