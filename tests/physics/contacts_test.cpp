#include <algorithm>
#include <vector>

#include "yard_fixture.hpp"

namespace cy::physics::test {
namespace {

constexpr OwnerId kMarker = 10;
constexpr OwnerId kLoad = 20;

// Everything that happened to the pair (a, b) over the run, in order.
class Contacts : public Yard {
 protected:
  std::vector<ContactKind> kinds_between(ColliderId a, ColliderId b, float seconds) {
    std::vector<ContactKind> kinds;
    const int steps = static_cast<int>(seconds / world.step_length());
    for (int i = 0; i < steps; ++i) {
      world.step();
      for (const Contact& c : world.contacts()) {
        if ((c.a.collider == a && c.b.collider == b) || (c.a.collider == b && c.b.collider == a))
          kinds.push_back(c.kind);
      }
    }
    return kinds;
  }

  // A weightless load sliding along +X at 2 m/s from x = -3 through a marker trigger at 0.
  Box slide_load_through_marker() {
    marker_ = add_static_box(kMarker, {0, 0, 0}, glm::vec3(1.0f), /*trigger=*/true);
    const Box load = add_box(kLoad, {-3, 0, 0}, glm::vec3(0.25f), 1.0f, /*gravity=*/false);
    world.set_linear_velocity(load.body, {2, 0, 0});
    return load;
  }

  ColliderId marker_{};
};

// Run-length form of a kind sequence: enter, stay x n, exit.
std::vector<ContactKind> squeezed(std::vector<ContactKind> kinds) {
  kinds.erase(std::unique(kinds.begin(), kinds.end()), kinds.end());
  return kinds;
}

TEST_F(Contacts, APassThroughATriggerIsEnterThenStaysThenOneExit) {
  const Box load = slide_load_through_marker();
  const auto kinds = kinds_between(marker_, load.collider, 4.0f);
  EXPECT_EQ(squeezed(kinds), (std::vector<ContactKind>{ContactKind::trigger_enter, ContactKind::trigger_stay,
                                                       ContactKind::trigger_exit}));
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), ContactKind::trigger_enter), 1);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), ContactKind::trigger_exit), 1);
  // 2.5 m of overlap at 2 m/s is about 1.25 s of stays.
  const auto stays = std::count(kinds.begin(), kinds.end(), ContactKind::trigger_stay);
  EXPECT_NEAR(static_cast<double>(stays), 1.25 / world.step_length(), 4.0);
}

TEST_F(Contacts, ATriggerContactNamesBothOwnersAndTheBody) {
  const Box load = slide_load_through_marker();
  for (int i = 0; i < 200; ++i) {
    world.step();
    if (world.contacts().empty()) continue;
    const Contact& c = world.contacts().front();
    ASSERT_EQ(c.kind, ContactKind::trigger_enter);
    // The marker was created first: it is side a.
    EXPECT_EQ(c.a.owner, kMarker);
    EXPECT_FALSE(c.a.body.has_value());
    EXPECT_EQ(c.b.owner, kLoad);
    EXPECT_EQ(c.b.body, load.body);
    EXPECT_EQ(c.b.body_owner, kLoad);
    return;
  }
  FAIL() << "no contact";
}

TEST_F(Contacts, DisablingAColliderInsideATriggerEndsItsContactsWithoutExit) {
  const Box load = slide_load_through_marker();
  run(1.5f);  // the load is inside
  world.set_collider_enabled(load.collider, false);
  EXPECT_TRUE(kinds_between(marker_, load.collider, 2.0f).empty());
  // Enabled again while still inside would be a fresh enter.
  world.set_linear_velocity(load.body, {0, 0, 0});
  world.set_body_pose(load.body, at({0, 0, 0}));
  world.set_collider_enabled(load.collider, true);
  const auto kinds = kinds_between(marker_, load.collider, 0.1f);
  ASSERT_FALSE(kinds.empty());
  EXPECT_EQ(kinds.front(), ContactKind::trigger_enter);
}

TEST_F(Contacts, ARemovedColliderNeverReportsAnExit) {
  const Box load = slide_load_through_marker();
  run(1.5f);
  const ColliderId gone = load.collider;
  world.remove_collider(gone);
  for (int i = 0; i < 100; ++i) {
    world.step();
    for (const Contact& c : world.contacts()) {
      EXPECT_NE(c.a.collider, gone);
      EXPECT_NE(c.b.collider, gone);
    }
  }
}

TEST_F(Contacts, AHandlerMayRemoveTheOtherColliderMidList) {
  // Two markers overlap the load at once: the first contact's handler destroys the load.
  const ColliderId first = add_static_box(kMarker, {0, 0, 0}, glm::vec3(1.0f), true);
  const ColliderId second = add_static_box(kMarker + 1, {0.5f, 0, 0}, glm::vec3(1.0f), true);
  const Box load = add_box(kLoad, {0.2f, 0, 0}, glm::vec3(0.25f), 1.0f, false);
  world.step();
  ASSERT_EQ(world.contacts().size(), 2u);
  std::vector<ColliderId> delivered;
  world.for_each_contact([&](const Contact& c) {
    delivered.push_back(c.a.collider);
    world.remove_body(load.body);
  });
  EXPECT_EQ(delivered, std::vector<ColliderId>{first});
  EXPECT_FALSE(world.has_collider(load.collider));
  world.step();
  EXPECT_TRUE(world.contacts().empty());
  EXPECT_TRUE(world.has_collider(second));
}

TEST_F(Contacts, StepIsRefusedInsideAHandler) {
  slide_load_through_marker();
  run(1.5f);
  ASSERT_FALSE(world.contacts().empty());
  int calls = 0;
  world.for_each_contact([&](const Contact&) {
    ++calls;
    EXPECT_THROW(world.step(), PhysicsError);
  });
  EXPECT_GT(calls, 0);
  EXPECT_NO_THROW(world.step());
}

TEST_F(Contacts, AStaticColliderMovedByCodeEntersAStaticTrigger) {
  // The crane's hook has no body; the crane moves it every step into a marker.
  const ColliderId marker = add_static_box(kMarker, {0, 5, 0}, glm::vec3(0.5f), true);
  const ColliderId hook = add_static_box(30, {-3, 5, 0}, glm::vec3(0.2f));
  std::vector<ContactKind> kinds;
  for (int i = 1; i <= 100; ++i) {
    world.set_collider_pose(hook, at({-3.0f + 0.05f * static_cast<float>(i), 5, 0}));
    world.step();
    for (const Contact& c : world.contacts()) {
      if (c.a.collider == marker && c.b.collider == hook) kinds.push_back(c.kind);
    }
  }
  EXPECT_EQ(squeezed(kinds), (std::vector<ContactKind>{ContactKind::trigger_enter, ContactKind::trigger_stay,
                                                       ContactKind::trigger_exit}));
}

TEST_F(Contacts, AMovedHookTriggerMeetsALoadAndCollisionEnterIsReportedOnce) {
  add_ground();
  const Box load = add_box(kLoad, {0, 0.5f, 0});
  const ColliderId hook = add_static_box(30, {0, 3, 0}, glm::vec3(0.3f), true);
  run(0.5f);  // the load settles; collision with the ground was entered once
  int hook_enters = 0;
  for (int i = 1; i <= 60; ++i) {
    world.set_collider_pose(hook, at({0, 3.0f - 0.03f * static_cast<float>(i), 0}));
    world.step();
    for (const Contact& c : world.contacts()) {
      if (c.kind == ContactKind::trigger_enter && c.b.collider == hook && c.a.collider == load.collider) ++hook_enters;
    }
  }
  EXPECT_EQ(hook_enters, 1);
}

TEST_F(Contacts, ALandingBoxReportsOneCollisionEnterWithTheGround) {
  const ColliderId ground = add_ground();
  const Box box = add_box(kLoad, {0, 2, 0});
  int enters = 0;
  glm::vec3 normal{0};
  for (int i = 0; i < 150; ++i) {
    world.step();
    for (const Contact& c : world.contacts()) {
      ASSERT_EQ(c.kind, ContactKind::collision_enter);
      EXPECT_EQ(c.a.collider, ground);
      EXPECT_EQ(c.b.collider, box.collider);
      normal = c.normal;
      ++enters;
    }
  }
  EXPECT_EQ(enters, 1);
  // Pointing from the box (b) to the ground (a): down.
  EXPECT_LT(normal.y, -0.9f);
}

// While a box sleeps on the ground inside a marker, its pairs are carried over unread: the
// marker still hears it stay every step and the ground hears nothing more, also when a collider
// added to the sleeping box wakes it; pushed out, it leaves the marker once.
TEST_F(Contacts, ASleepingBoxStaysInAMarkerUntilPushedOut) {
  const ColliderId ground = add_ground();
  marker_ = add_static_box(kMarker, {0, 0.5f, 0}, glm::vec3(2.0f), true);
  const Box box = add_box(kLoad, {0, 0.6f, 0});
  const auto kinds_of_box = [&](int steps) {
    std::vector<ContactKind> kinds;
    for (int i = 0; i < steps; ++i) {
      world.step();
      for (const Contact& c : world.contacts()) {
        if (c.b.collider != box.collider) continue;
        EXPECT_TRUE(c.a.collider == marker_ || c.a.collider == ground);
        kinds.push_back(c.a.collider == ground ? ContactKind::collision_enter : c.kind);
      }
    }
    return kinds;
  };
  const auto settled = kinds_of_box(200);
  ASSERT_TRUE(world.is_sleeping(box.body));
  EXPECT_EQ(std::count(settled.begin(), settled.end(), ContactKind::collision_enter), 1);
  EXPECT_EQ(kinds_of_box(20), std::vector<ContactKind>(20, ContactKind::trigger_stay));

  ColliderDesc lid;
  lid.body = box.body;
  lid.shape = BoxShape{{0.5f, 0.1f, 0.5f}};
  lid.pose.position = {0, 0.6f, 0};
  world.add_collider(lid);
  EXPECT_EQ(kinds_of_box(20), std::vector<ContactKind>(20, ContactKind::trigger_stay));

  world.set_linear_velocity(box.body, {6, 0, 0});
  EXPECT_EQ(squeezed(kinds_of_box(100)),
            (std::vector<ContactKind>{ContactKind::trigger_stay, ContactKind::trigger_exit}));
}

TEST_F(Contacts, ATriggerOnABodyFollowsItsOffsetAndNamesBothOwners) {
  // One marker on the line of the body's origin, one on the line of its sensor 2 m to the side.
  const ColliderId on_origin_line = add_static_box(kMarker, {5, 0, 0}, glm::vec3(0.5f), true);
  const ColliderId on_sensor_line = add_static_box(kMarker + 1, {5, 0, 2}, glm::vec3(0.5f), true);
  BodyDesc truck;
  truck.owner = 40;
  truck.use_gravity = false;
  const BodyId body = world.add_body(truck);
  ColliderDesc sensor;
  sensor.owner = 41;  // a child object of the truck
  sensor.trigger = true;
  sensor.body = body;
  sensor.pose = at({0, 0, 2});
  sensor.shape = SphereShape{0.3f};
  const ColliderId sensor_id = world.add_collider(sensor);
  world.set_linear_velocity(body, {2, 0, 0});
  std::vector<Contact> enters;
  for (int i = 0; i < 250; ++i) {
    world.step();
    for (const Contact& c : world.contacts())
      if (c.kind == ContactKind::trigger_enter) enters.push_back(c);
  }
  ASSERT_EQ(enters.size(), 1u);
  EXPECT_EQ(enters[0].a.collider, on_sensor_line);
  EXPECT_NE(enters[0].a.collider, on_origin_line);
  EXPECT_EQ(enters[0].b.collider, sensor_id);
  EXPECT_EQ(enters[0].b.owner, 41u);
  EXPECT_EQ(enters[0].b.body_owner, 40u);
}

}  // namespace
}  // namespace cy::physics::test

namespace cy::physics::test {
namespace {

TEST_F(Contacts, AReEnabledTriggerOnABodyIsWhereTheBodyIsNow) {
  BodyDesc desc;
  desc.use_gravity = false;
  const BodyId body = world.add_body(desc);
  ColliderDesc sensor;
  sensor.trigger = true;
  sensor.body = body;
  sensor.pose = at({0, 0, 1});
  const ColliderId sensor_id = world.add_collider(sensor);
  world.set_collider_enabled(sensor_id, false);
  world.set_body_pose(body, at({20, 0, 0}));
  world.set_collider_enabled(sensor_id, true);
  const auto hit = world.ray_cast({20, 5, 1}, {0, -1, 0});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->hit.collider, sensor_id);
  EXPECT_NEAR(world.collider_world_pose(sensor_id).position.x, 20.0f, 1e-5f);
}

}  // namespace
}  // namespace cy::physics::test
