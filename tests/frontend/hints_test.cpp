// The hand hints and the screen drag-and-drop task.
#include "frontend_fixture.hpp"
#include "shell/animat_objects.hpp"
#include "shell/drag_and_drop.hpp"
#include "shell/game_manager.hpp"
#include "shell/level3_hand_animation.hpp"
#include "shell/mission_ai.hpp"
#include "shell/progress_bar.hpp"

namespace cy::testing {
namespace {

using Hints = FrontEndFixture;

TEST_F(Hints, LevelThreeHandRunsItsPathEightTimesThenHides) {
  world = std::make_unique<World>();
  GameObject& hand = world->create("Hand");
  auto& anim = world->create("Hint").add_component<Level3HandAnimation>();
  anim.hand = hand;
  Ref<GameObject>* points[] = {&anim.pos1, &anim.pos2, &anim.pos3, &anim.pos4};
  for (int i = 0; i < 4; ++i) {
    GameObject& p = world->create("Pos" + std::to_string(i + 1));
    // The points differ only in x, 0, 10, 20 and 30, so x alone tells how far along the path the
    // hand is.
    p.transform().set_position({10.0f * i, 0, 0});
    *points[i] = p;
  }
  frames(1);
  advance(0.75);  // half way along the second leg (pos1 to pos2), linear
  // At 10 units in a 0.5 s leg the hand moves 0.33 in a 1/60 s frame, so the tolerance forgives a
  // frame of offset at the start.
  EXPECT_NEAR(hand.transform().position().x, 5, 0.6);
  advance(15.05);
  EXPECT_TRUE(hand.active_self());
  // The counter holds finished rounds, so it reads 7 while the eighth is still running.
  EXPECT_EQ(anim.counter, 7);
  advance(0.3);
  EXPECT_FALSE(hand.active_self());
  EXPECT_EQ(anim.counter, 8);
  EXPECT_NEAR(hand.transform().position().x, 0, 1e-4);  // back on the first point
}

TEST_F(Hints, DropZoneHandSlidesFiveTimesThenHides) {
  world = std::make_unique<World>();
  GameObject& hand = world->create("Hand");
  hand.transform().set_local_position({-827.8f, 0, 0});
  auto& zone = world->create("Zone").add_component<DropZone>();
  zone.hand = hand;
  zone.AnimateHand();
  advance(0.5);
  EXPECT_GT(hand.transform().local_position().x, 0);
  // The checks at 4.9 s and 5.1 s bracket the end of the fifth slide: a slide takes about 1 s and
  // is counted when it ends.
  advance(4.4);
  EXPECT_TRUE(hand.active_self());
  EXPECT_EQ(zone.handAnimCount, 4);
  advance(0.2);
  EXPECT_FALSE(hand.active_self());
  EXPECT_EQ(zone.handAnimCount, 5);
  EXPECT_FLOAT_EQ(hand.transform().local_position().x, -827.8f);
}

TEST_F(Hints, MarkerSwitchesMaterialEveryFifthOfASecondAndPulses) {
  world = std::make_unique<World>();
  GameObject& marker = world->create("Marker");
  auto& renderer = marker.add_component<MeshRenderer>();
  auto& anim = marker.add_component<AnimatObjects>();
  anim.mat1.color = {1, 0, 0, 1};
  anim.mat2.color = {0, 0, 1, 1};
  anim.animatPointingArea = true;
  anim.animateArea = world->create("Area");
  frames(1);
  EXPECT_EQ(anim.blinkObject, &renderer);
  std::string colours;  // r for mat1, b for mat2, sampled mid-way through each 0.2 s
  float smallest = 1;
  for (int i = 0; i < 6; ++i) {
    // Samples fall at 0.1, 0.3, ... 1.1 s and the switches near 0.2, 0.4, ... 1.0 s, so being a
    // frame early or late cannot change a letter.
    advance(0.1);
    colours += renderer.material == anim.mat2 ? 'b' : renderer.material == anim.mat1 ? 'r' : '?';
    smallest = std::min(smallest, anim.animateArea->transform().local_scale().x);
    advance(0.1);
  }
  EXPECT_EQ(colours, "?brbrb");  // the renderer's own material until the first switch
  // With samples 0.2 s apart the lowest point of the pulse can be missed by a little, hence the
  // wide tolerance.
  EXPECT_NEAR(smallest, 0.8f, 0.05f);
  anim.blinking = false;
  // A switch already under way may still happen after blinking is turned off; the material is
  // recorded once that has settled, and the next 1 s would have held five more switches.
  advance(0.5);
  const Material last = renderer.material;
  advance(1);
  EXPECT_EQ(renderer.material, last);
}

TEST_F(Hints, MarkerWithEverythingOffOnlyRecordsItsScaleAndRenderer) {
  world = std::make_unique<World>();
  GameObject& marker = world->create("Marker");
  marker.transform().set_local_scale({2, 3, 4});
  auto& renderer = marker.add_component<MeshRenderer>();
  auto& anim = marker.add_component<AnimatObjects>();
  anim.blinking = false;
  frames(1);
  advance(1);
  EXPECT_EQ(vec3(anim.xValue, anim.yValue, anim.zValue), vec3(2, 3, 4));
  EXPECT_EQ(anim.blinkObject, &renderer);
  EXPECT_EQ(marker.transform().local_scale(), vec3(2, 3, 4));
  // With both effects off, not even an idle tween may be left running.
  EXPECT_EQ(world->tweens().count(), 0u);
}

// A drop zone and two pictures placed into the real game-play scene, whose level has one task.
class DropTask : public FrontEndFixture {
 protected:
  // The base SetUp empties the progress store, so it must run before set_progress. The task count
  // is lowered before the scene's first frame, which runs only once the zone is fully wired.
  void SetUp() override {
    FrontEndFixture::SetUp();
    set_progress(1, 1);
    world = std::make_unique<World>();
    ASSERT_FALSE(world->scenes().load_now("GamePlay"));
    for (MissionAI* m : world->find_components<MissionAI>(true)) m->taskCounter = 1;
    GameObject& board = world->create("Board");
    board.add_component<Canvas>();
    right = &picture(board, "Crane");
    wrong = &picture(board, "Boat");
    reward = &world->create("Reward", &board);
    reward->set_active(false);
    GameObject& z = world->create("Zone", &board);
    zone = &z.add_component<DropZone>();
    zone->dragObj = *right;
    zone->activeObject = *reward;
    zone->hand = world->create("Hand", &board);
    frames(1);
  }
  // Each picture is its own Sprite, so the dragged object and the moving image are the same, and
  // both start at (-400, 100).
  GameObject& picture(GameObject& board, const char* name) {
    GameObject& p = world->create(name, &board);
    p.transform().set_local_position({-400, 100, 0});
    p.add_component<UiRect>();
    p.add_component<Draggable>().Sprite = {p};
    return p;
  }
  // Drags `p` from its place and lets go over the zone.
  void drag_and_drop(GameObject& p) {
    // Calls the handlers directly, with no frame in between, and drops before ending the drag. The
    // end of the drag therefore also reaches a right picture that the drop has just hidden.
    auto& d = *p.get_component<Draggable>();
    PointerEvent e;
    e.window = vec2(kWindow);
    e.position = {300, 500};
    d.on_begin_drag(e);
    e.position = {600, 520};
    d.on_drag(e);
    e.dragged = &p;
    zone->on_drop(e);
    d.on_end_drag(e);
  }
  GameObject *right = nullptr, *wrong = nullptr, *reward = nullptr;
  DropZone* zone = nullptr;
};

TEST_F(DropTask, WrongPictureSlidesBackAndLeavesTheZone) {
  drag_and_drop(*wrong);
  EXPECT_EQ(zone->fieldname, "Boat");
  EXPECT_TRUE(zone->game_object().active_self());
  EXPECT_TRUE(wrong->active_self());
  EXPECT_FALSE(reward->active_self());
  // It went under the pointer: on a window the size of the reference, 360 left of the centre.
  EXPECT_NEAR(wrong->transform().local_position().x, -360, 0.5);
  // Likewise 520 - 540 = -20 from the centre in height.
  EXPECT_NEAR(wrong->transform().local_position().y, -20, 0.5);
  advance(0.55);
  EXPECT_NEAR(glm::distance(wrong->transform().local_position(), vec3(-400, 100, 0)), 0, 1e-3);
  // picture() adds no CanvasGroup, so one is attached elsewhere. It must block raycasts again
  // after the drag, or the pointer could not pick the picture up a second time.
  EXPECT_TRUE(wrong->get_component<CanvasGroup>()->blocksRaycasts);
  EXPECT_EQ(world->find_component<ProgressBar>()->currCount, 0);
}

TEST_F(DropTask, RightPictureShowsTheRewardHidesZoneAndPictureAndCompletesTheLevel) {
  drag_and_drop(*right);
  EXPECT_EQ(zone->fieldname, "Crane");
  EXPECT_TRUE(reward->active_self());
  EXPECT_FALSE(right->active_self());
  EXPECT_FALSE(zone->game_object().active_self());
  EXPECT_EQ(world->find_component<ProgressBar>()->currCount, 1);
  advance(0.2);
  EXPECT_NEAR(glm::length(reward->transform().local_euler() - vec3(0)), 0, 1e-3);  // the shake ends where it began
  // Completion follows the drop with a delay, so it is checked only after 2.4 s in all; the single
  // task set in SetUp makes one drop enough.
  advance(2.2);
  EXPECT_TRUE(world->find_component<GameManager>()->completed());
}

// The destroy operation (a scene binding) can remove any picture, the reward or the hand; what is
// left goes on working without them.
TEST_F(DropTask, WithTheRightPictureRemovedEveryDropIsWrong) {
  // The surviving picture issues the removal. From here on `right` refers to a removed object and
  // must not be used; the zone's empty dragObj must not match the Boat either.
  wrong->get_component<Draggable>()->destroy("Board/Crane");
  frames(1);
  drag_and_drop(*wrong);
  EXPECT_EQ(zone->fieldname, "Boat");
  EXPECT_TRUE(zone->game_object().active_self());
  EXPECT_FALSE(reward->active_self());
  advance(0.55);
  EXPECT_NEAR(glm::distance(wrong->transform().local_position(), vec3(-400, 100, 0)), 0, 1e-3);
  EXPECT_EQ(world->find_component<ProgressBar>()->currCount, 0);
}

TEST_F(DropTask, WithTheRewardRemovedTheRightPictureStillCompletesTheTask) {
  reward->set_active(true);  // only an object on show can be named by its path
  wrong->get_component<Draggable>()->destroy("Board/Reward");
  // The frame lets the removal take effect before the drop; `reward` is not touched after it.
  frames(1);
  drag_and_drop(*right);
  EXPECT_FALSE(right->active_self());
  EXPECT_FALSE(zone->game_object().active_self());
  EXPECT_EQ(world->find_component<ProgressBar>()->currCount, 1);
}

TEST_F(DropTask, WithTheHandRemovedTheHintDoesNothing) {
  wrong->get_component<Draggable>()->destroy("Board/Hand");
  frames(1);
  zone->AnimateHand();
  // Five slides would end within about 5 s, so a count of 0 after 6 s means that none ran.
  advance(6);
  EXPECT_EQ(zone->handAnimCount, 0);
}

TEST_F(DropTask, AFrameWhosePictureWasRemovedIgnoresDrags) {
  GameObject& frame = world->create("Frame", right->transform().parent());
  GameObject& image = world->create("Image", &frame);
  image.add_component<UiRect>();
  auto& d = frame.add_component<Draggable>();
  // Here the Draggable sits on the frame and moves a child image, unlike picture(), so the image
  // can vanish while the handlers stay callable.
  d.Sprite = {image};
  frames(1);
  d.destroy("Board/Frame/Image");
  frames(1);
  PointerEvent e;
  e.window = vec2(kWindow);
  e.position = {600, 520};
  d.on_begin_drag(e);
  d.on_drag(e);
  d.on_end_drag(e);
  advance(0.6);
  // Had the drag moved the frame, it would have gone towards (-360, -20); the 0.6 s also outlasts
  // a slide back.
  EXPECT_EQ(frame.transform().local_position(), vec3(0));
}

}  // namespace
}  // namespace cy::testing
