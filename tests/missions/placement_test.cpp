// Placement and construction: part glides and group changes in levels 10, 12 and 13, the bricks
// line with its counter, and loads that remove markers (and themselves in level 3).
#include "chain_fixture.hpp"
#include "machines/drag_drop_object.hpp"
#include "machines/hook.hpp"
#include "missions/counter.hpp"
#include "missions/module.hpp"
#include "missions/pick_objects.hpp"
#include "missions/placing_objects.hpp"

namespace cy::testing {
namespace {

// Drives a single PlacingObjects component whose references all point at plain objects. Each test
// calls build(), then PlacingNow(), then steps the clock and compares parts, camera, hook and
// crane with the values build() gave them.
class Placement : public ChainFixture {
 protected:
  // `groups` part groups, the first holding `parts` parts that this component places.
  void build(int level, int groups = 2, int parts = 3, int placing = 0) {
    start(level);
    // 45 is none of the angles a group change sets here (90, -90 or 0), so an untouched camera can
    // be told from a turned one.
    make("FreeLook").add_component<FreeLookCamera>().lookAngle = 45;
    hook = &make("Hook").add_component<Hook>();
    // The hook starts with isPick set, so that a group change, which clears it, leaves a visible
    // mark.
    hook->isPick = true;
    placer = &make("Placer").add_component<PlacingObjects>();
    placer->placing = placing;
    for (int g = 0; g < groups; ++g) {
      GameObject& group = make("Group" + std::to_string(g));
      // Only the group at index `placing` starts shown, so a later group that is active must have
      // been switched on by the component.
      group.set_active(g == placing);
      placer->placingParents.push_back(group);
    }
    GameObject& pile = make("Pile");
    for (int i = 0; i < parts; ++i) {
      // Part i starts at (0, 0, i) and its pose is (10, i, 0) turned by 90 degrees, so each part
      // has its own target and must both move and turn to reach it.
      placer->placingObjects.push_back(make("Part" + std::to_string(i), &pile, {0, 0, float(i)}));
      GameObject& pose = make("Pose" + std::to_string(i), nullptr, {10, float(i), 0});
      pose.transform().set_euler({0, 90, 0});
      placer->placingObjectsPositions.push_back(pose);
    }
    placer->placer = hidden("NextButton");
    placer->crane = make("Crane");
    placer->cranePosition = make("CranePlace", nullptr, {-20, 0, 30});
    placer->cranePosition->transform().set_euler({0, 270, 0});
    placer->cranParent = make("CraneBase");
  }
  GameObject& part(int i) { return *placer->placingObjects[i]; }
  // Looks the camera up on each call, so no pointer is kept that a second build() could leave
  // stale.
  float yaw() { return world->find_component<FreeLookCamera>()->lookAngle; }
  // The target repeats the pose position from build(); change both together.
  bool arrived(int i) { return glm::distance(part(i).transform().position(), vec3(10, float(i), 0)) < 1e-4f; }

  Hook* hook = nullptr;
  PlacingObjects* placer = nullptr;
};

// Each part takes one second, in order: part 0 lands at 1 s, part 1 at 2 s and part 2 at 3 s. The
// flash comes with the last landing, and the next group opens 2.5 s later, at 5.5 s.
TEST_F(Placement, PartsGlideOneAfterAnotherAndLevelTenOpensTheNextGroup) {
  build(10);
  placer->PlacingNow();
  const double t0 = now();
  // The first part leaves its parent at once, while the second still waits in the pile.
  EXPECT_EQ(part(0).transform().parent(), nullptr);
  EXPECT_EQ(part(1).transform().parent(), world->find("Pile"));
  for (int i = 0; i < 3; ++i) {
    // Looking two frames before and one frame after each whole second pins the landing without
    // relying on an exact frame.
    at(t0, i + 1 - 2 * kFrame);
    EXPECT_FALSE(arrived(i)) << i;
    at(t0, i + 1 + kFrame);
    EXPECT_TRUE(arrived(i)) << i;
    EXPECT_NEAR(part(i).transform().euler().y, 90, 1e-2);
  }
  ASSERT_EQ(times("flash").size(), 1u);
  EXPECT_NEAR(times("flash")[0], t0 + 3, 2 * kFrame);
  // The hook, the button and the index change with the last landing, but the camera keeps its old
  // angle until 5.5 s.
  EXPECT_FALSE(hook->isPick);
  EXPECT_TRUE(placer->placer->active_self());
  EXPECT_EQ(placer->placing, 1);
  at(t0, 5.5 - 2 * kFrame);
  EXPECT_FLOAT_EQ(yaw(), 45);
  at(t0, 5.5 + kFrame);
  EXPECT_FLOAT_EQ(yaw(), 90);
  EXPECT_EQ(story(), "Place next parts");
  EXPECT_FALSE(placer->placingParents[0]->active_self());
  EXPECT_TRUE(placer->placingParents[1]->active_self());
  // The story changes without the briefing being shown.
  EXPECT_TRUE(events("briefing").size() <= 1u);
}

// `placing` is the index of the group being placed, counted from 0. `yaw` is read only when
// `changes` is true, so the 0 in the other rows has no meaning.
struct GroupCase {
  int level;
  int groups;
  int placing;
  bool changes;
  float yaw;
};

class GroupChanges : public Placement, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GroupChanges, HappenOnlyInTheGroupLevelsWhileAGroupFollows) {
  const GroupCase c = GetParam();
  build(c.level, c.groups, 2, c.placing);
  placer->PlacingNow();
  // Two parts land by 2 s and a group change is complete at 4.5 s, so 5 s is enough to see it or
  // to see that it did not come.
  advance(5);
  EXPECT_TRUE(arrived(1));
  EXPECT_EQ(times("flash").size(), c.changes ? 1u : 0u);
  EXPECT_EQ(placer->placing, c.changes ? c.placing + 1 : c.placing);
  EXPECT_FLOAT_EQ(yaw(), c.changes ? c.yaw : 45);
  EXPECT_EQ(hook->isPick, !c.changes);
}

// The first three rows have a group to follow in a group level. Each of the others lacks one
// condition: level 5 does not change groups, index 1 is the last of two, and a single group has no
// successor.
INSTANTIATE_TEST_SUITE_P(Levels, GroupChanges,
                         ::testing::Values(GroupCase{10, 2, 0, true, 90}, GroupCase{12, 3, 1, true, -90},
                                           GroupCase{13, 2, 0, true, 0}, GroupCase{5, 2, 0, false, 0},
                                           GroupCase{10, 2, 1, false, 0}, GroupCase{13, 1, 0, false, 0}),
                         [](const auto& test) {
                           // Levels 10 and 13 appear twice and googletest needs unique names, so
                           // the group index and count are added.
                           return "Level" + std::to_string(test.param.level) + "Group" +
                                  std::to_string(test.param.placing) + "Of" + std::to_string(test.param.groups);
                         });

// Going from index 2 to 3 puts the crane under its new parent at the given place; going from 1 to
// 2 must leave it alone. The one part lands at 1 s and the change follows at 3.5 s, within the 4 s
// waited.
TEST_F(Placement, LevelTwelveMovesTheCraneWhenGroupThreeOpens) {
  build(12, 5, 1, 2);
  placer->PlacingNow();
  advance(4);
  GameObject& crane = *placer->crane;
  EXPECT_EQ(placer->placing, 3);
  EXPECT_EQ(crane.transform().parent(), &*placer->cranParent);
  EXPECT_NEAR(glm::distance(crane.transform().position(), vec3(-20, 0, 30)), 0, 1e-4);
  EXPECT_NEAR(crane.transform().euler().y, 270, 1e-2);

  // This points `placer` at a new component, so the crane is read through it again and not through
  // the reference taken above.
  build(12, 5, 1, 1);
  placer->PlacingNow();
  advance(4);
  EXPECT_EQ(placer->placing, 2);
  EXPECT_EQ(placer->crane->transform().parent(), nullptr);
  EXPECT_EQ(placer->crane->transform().position(), vec3(0));
}

TEST_F(Placement, ACallPastTheEndPlacesNothing) {
  build(10);
  // A count of 3 equals the number of parts, so no index is left: the call must neither start a
  // glide nor flash.
  placer->count = 3;
  placer->PlacingNow();
  advance(5);
  EXPECT_FALSE(arrived(0));
  EXPECT_TRUE(times("flash").empty());
}

class BricksLine : public ChainFixture {
 protected:
  void build(int bricks = 5) {
    start(4);
    drag = &make("Drag").add_component<DragDropObject>();
    line = &make("BricksLine");
    GameObject& tray = make("Tray");
    GameObject& c = make("Counter");
    counter = &c.add_component<Counter>();
    for (int i = 0; i < bricks; ++i) {
      GameObject& slot = make("Slot" + std::to_string(i), line, {float(i), 0, 5});
      slot.transform().set_euler({0, 30, 0});
      GameObject& brick = make("Brick" + std::to_string(i), &tray, {float(i), 0, -5});
      brick.tag = "PickAble";
      // Only the first brick's collider is on at the start; laying a brick enables the next one's.
      brick.add_component<BoxCollider>().set_enabled(i == 0);
      brick.add_component<Module>();
      counter->placingObjects.push_back(brick);
      counter->positions.push_back(make("Highlight" + std::to_string(i)));
    }
  }
  // Puts the brick in the drag object first, because the contact with the line is expected to take
  // it out again.
  void lay(int brick) {
    GameObject& b = *counter->placingObjects[brick];
    drag->gObj = b;
    enter(*b.get_component<Module>(), *line);
  }
  DragDropObject* drag = nullptr;
  GameObject* line = nullptr;
  Counter* counter = nullptr;
};

// Release, untagging, counting and enabling the next brick happen within the contact itself. Only
// the glide takes time, 0.3 s, and the brick has lost its collider by the end of it.
TEST_F(BricksLine, ABrickLeavesTheFingerGlidesIntoTheNextSlotAndIsCounted) {
  build();
  GameObject& brick = *counter->placingObjects[0];
  lay(0);
  EXPECT_FALSE(drag->gObj);
  EXPECT_EQ(brick.tag, "Untagged");
  EXPECT_EQ(brick.transform().parent(), nullptr);
  EXPECT_EQ(counter->count, 1);
  EXPECT_EQ(tasks(), 1);
  EXPECT_TRUE(counter->placingObjects[1]->get_component<BoxCollider>()->enabled());
  advance(0.3 - 2 * kFrame);
  EXPECT_GT(glm::distance(brick.transform().position(), vec3(0, 0, 5)), 1e-3f);
  advance(3 * kFrame);
  EXPECT_EQ(brick.transform().position(), vec3(0, 0, 5));
  EXPECT_NEAR(brick.transform().euler().y, 30, 1e-2);
  EXPECT_FALSE(brick.get_component<BoxCollider>());
}

TEST_F(BricksLine, TheFourthBrickTakesSlotThreeAndLeavesHighlightFourShown) {
  build();
  // No time passes between the calls, so the four glides overlap. The fourth brick meets a count
  // of 3, which is its slot index.
  for (int i = 0; i < 4; ++i) lay(i);
  advance(0.5);
  EXPECT_EQ(counter->placingObjects[3]->transform().position(), vec3(3, 0, 5));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(counter->positions[i]->active_self(), i == 4) << i;
  EXPECT_TRUE(counter->placingObjects[4]->get_component<BoxCollider>()->enabled());
  EXPECT_EQ(tasks(), 4);
}

TEST_F(BricksLine, OtherObjectsAreIgnoredAndAMissingSlotIsAnErrorNotACrash) {
  build(2);
  enter(*counter->placingObjects[0]->get_component<Module>(), make("Ground"));
  EXPECT_EQ(counter->count, 0);
  capture_errors();
  // With two slots, a count of 7 points past the end. The error names that index, and the count
  // still rises to 8.
  counter->count = 7;
  lay(0);
  EXPECT_EQ(counter->count, 8);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], ::testing::HasSubstr("no slot 7"));
}

class PickedLoads : public ChainFixture, public ::testing::WithParamInterface<int> {};

// A Ref turns false once its object is destroyed, which lets the test ask after the objects are
// gone. The wall contact shows that an ordinary collision leaves the load alone, so its loss in
// level 3 is due to the Destroyer.
TEST_P(PickedLoads, RemoveTheirMarkerAndOnlyInLevelThreeThemselves) {
  start(GetParam());
  GameObject& load = make("Container");
  PickObjects& pick = load.add_component<PickObjects>();
  Ref<GameObject> load_ref = load, marker = make("Position");
  enter(pick, *marker);
  pick.on_collision_enter(Contact{&make("Wall"), nullptr});
  advance(kFrame);
  EXPECT_FALSE(marker);
  EXPECT_TRUE(load_ref);
  pick.on_collision_enter(Contact{&make("Destroyer"), nullptr});
  advance(kFrame);
  EXPECT_EQ(static_cast<bool>(load_ref), GetParam() != 3);
}
INSTANTIATE_TEST_SUITE_P(Levels, PickedLoads, ::testing::Values(2, 3, 4));

}  // namespace
}  // namespace cy::testing
