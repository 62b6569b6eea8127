// Dragging "PickAble" objects with the mouse and with a finger, through the rig and a camera.
#include "hook_world.hpp"
#include "machines/drag_drop_object.hpp"
#include "platform/input/input_system.hpp"
#include "platform/scene/main_camera.hpp"
#include "platform/ui/widgets.hpp"

namespace cy::testing {
namespace {

// A crate at the origin, child of a slot at the same place, seen by a camera 20 m in front of it.
// Input goes in as window pixels, so each test covers the whole way from pointer to ray to dragged
// object.
class Drag : public MachineWorld {
 protected:
  static constexpr glm::ivec2 kWindow{800, 600};
  void SetUp() override {
    main_camera::set_window_size(kWindow);
    world->add_system(input);
    physics = std::make_unique<PhysicsSystem>(*world);
    GameObject& eye = make("MainCamera", nullptr, {0, 0, -20});
    eye.add_component<Camera>();
    slot = &make("Slot", nullptr, {0, 0, 0});
    box = &make("Crate", slot);
    // The tag makes the crate draggable; a collider alone is not enough, as the wall in a later
    // test shows.
    box->tag = "PickAble";
    box->add_component<BoxCollider>().size = vec3(2);
    drag = &make("Drag").add_component<DragDropObject>();
    frame();
  }
  void frame() { world->frame(1.0f / 60); }
  vec2 centre() const { return vec2(kWindow) / 2.0f; }
  // The window pixel where a point on the box's plane (z = 0) is seen.
  vec2 pixel_of(vec3 p) const { return vec2(main_camera::world_to_screen(*world, p)); }
  // Each event gets a frame of its own, so a press, a move and a release are handled one after
  // another and the result can be checked as soon as this returns.
  void mouse(const char* phase, vec2 p) {
    sink.pointer(phase, p.x, p.y);
    frame();
  }
  void finger(const char* phase, vec2 p) {
    sink.touch(0, phase, p.x, p.y);
    frame();
  }

  InputSystem input{kWindow};
  // Taken from input, so it must be declared after it: members are initialised in the order of
  // declaration.
  RawInputSink sink = input.script_sink();
  std::unique_ptr<PhysicsSystem> physics;
  GameObject* slot = nullptr;
  GameObject* box = nullptr;
  DragDropObject* drag = nullptr;
};

TEST_F(Drag, MouseDragKeepsTheTouchOffsetAndTheObjectGlidesHomeOnRelease) {
  const vec2 grip = pixel_of({0.5f, 0.5f, 0});  // off-centre on the box's face
  mouse("down", grip);
  ASSERT_EQ(drag->gObj.get(), box);
  // The pointer goes from (0.5, 0.5) to (3.5, 2.5), a shift of (3, 2), and the crate's centre
  // makes the same shift from the origin instead of jumping under the pointer.
  mouse("move", pixel_of({3.5f, 2.5f, 0}));
  EXPECT_LT(glm::distance(box->transform().position(), vec3(3, 2, 0)), 1e-3f);
  mouse("up", pixel_of({3.5f, 2.5f, 0}));
  EXPECT_EQ(drag->gObj.get(), nullptr);
  EXPECT_EQ(box->transform().parent(), slot);
  world->advance(0.5 - 1.0 / 60);  // the release frame ran the glide's first sixtieth
  const vec3 midway = box->transform().position();
  EXPECT_LT(glm::distance(midway, vec3(1.5f, 1, 0)), 0.05f);  // in-out sine is halfway at half time
  // This brings the time since the release to 1.05 s, just past the end of the one-second glide.
  world->advance(0.55);
  EXPECT_LT(glm::distance(box->transform().position(), vec3(0)), 1e-4f);
}

TEST_F(Drag, FingerDragMovesOnlyWhenTheFirstTouchMoves) {
  finger("began", centre());
  ASSERT_EQ(drag->gObj.get(), box);
  // The crate was gripped at its centre, so there is no offset to keep and its centre lands right
  // at the finger.
  finger("moved", pixel_of({-2, 0, 0}));
  EXPECT_LT(glm::distance(box->transform().position(), vec3(-2, 0, 0)), 1e-3f);
  finger("ended", pixel_of({-2, 0, 0}));
  EXPECT_EQ(drag->gObj.get(), nullptr);
  world->advance(1.1);
  EXPECT_LT(glm::distance(box->transform().position(), vec3(0)), 1e-4f);
}

TEST_F(Drag, PressOnAWidgetOverTheObjectGrabsNothing) {
  // A full-screen card (an ad, a panel) over the crate takes the press.
  GameObject& overlay = make("Overlay");
  overlay.add_component<Canvas>();
  GameObject& card = make("Card", &overlay);
  UiRect& r = card.add_component<UiRect>();
  // Anchors at opposite corners with no extra size stretch the card over the whole canvas, so it
  // covers the crate's pixel whatever the window size.
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 1};
  r.size = {0, 0};
  card.add_component<Image>();
  frame();
  mouse("down", centre());
  EXPECT_EQ(drag->gObj.get(), nullptr);
  // Ends the blocked press, so that the next down counts as a new one.
  mouse("up", centre());
  card.set_active(false);
  mouse("down", centre());
  EXPECT_EQ(drag->gObj.get(), box) << "with the card gone the crate is grabbed again";
}

TEST_F(Drag, PressOnEmptySpaceOrAnUntaggedObjectChangesNothing) {
  GameObject& wall = make("Wall", nullptr, {6, 0, 0});
  wall.add_component<BoxCollider>().size = vec3(2);
  frame();
  mouse("down", pixel_of({6, 0, 0}));
  EXPECT_EQ(drag->gObj.get(), nullptr);
  mouse("up", pixel_of({6, 0, 0}));
  mouse("down", pixel_of({-6, 5, 0}));
  EXPECT_EQ(drag->gObj.get(), nullptr);
  mouse("move", pixel_of({-3, 5, 0}));
  // Compared exactly, since with nothing held no move may write to the crate's position at all.
  EXPECT_EQ(box->transform().position(), vec3(0));
}

TEST_F(Drag, ClearedByAnotherPartTheReleaseDoesNothing) {
  mouse("down", centre());
  mouse("move", pixel_of({2, 0, 0}));
  // Drops the held object in mid-drag, as other code may do; the release then finds nothing to
  // send home.
  drag->gObj.reset();
  mouse("up", pixel_of({2, 0, 0}));
  // Longer than a whole glide, so one started by mistake would have carried the crate away from
  // (2, 0, 0).
  world->advance(1.1);
  EXPECT_LT(glm::distance(box->transform().position(), vec3(2, 0, 0)), 1e-3f);
}

TEST_F(Drag, AnObjectThatLostItsTagStaysAndAPressAnywhereDragsItAgain) {
  mouse("down", centre());
  mouse("move", pixel_of({2, 0, 0}));
  box->tag = "Untagged";
  mouse("up", pixel_of({2, 0, 0}));
  // The release lets go only of an object that still has its tag, so this one stays held and no
  // glide begins.
  EXPECT_EQ(drag->gObj.get(), box);
  EXPECT_LT(glm::distance(box->transform().position(), vec3(2, 0, 0)), 1e-3f);
  mouse("down", pixel_of({-5, -5, 0}));  // empty space: the old drag goes on
  mouse("move", pixel_of({-4, -5, 0}));
  // The press on empty space takes no new grip, so the offset of the first one, zero, still holds:
  // the crate jumps to the pointer at (-4, -5) instead of moving 1 m on from (2, 0) to (3, 0).
  EXPECT_LT(glm::distance(box->transform().position(), vec3(-4, -5, 0)), 1e-3f);
}

}  // namespace
}  // namespace cy::testing
