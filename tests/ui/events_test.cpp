// The event system: what the pointer hits, clicks, drags and drops, and what it keeps from the world.
#include "../input/input_world.hpp"
#include "platform/ui/layout.hpp"
#include "platform/ui/pointer.hpp"

namespace cy::testing {
namespace {

// Writes down every event it gets, in order.
class Recorder : public Component, public PointerHandler {
 public:
  std::vector<std::string> seen;
  GameObject* dropped = nullptr;
  void on_pointer_down(const PointerEvent&) override { seen.push_back("down"); }
  void on_pointer_up(const PointerEvent&) override { seen.push_back("up"); }
  void on_pointer_click(const PointerEvent&) override { seen.push_back("click"); }
  void on_pointer_enter(const PointerEvent&) override { seen.push_back("enter"); }
  void on_pointer_exit(const PointerEvent&) override { seen.push_back("exit"); }
  void on_begin_drag(const PointerEvent&) override { seen.push_back("begin"); }
  // A run of drag events is written once, so the expected lists do not depend on how many moves a
  // drag is made of.
  void on_drag(const PointerEvent&) override {
    if (seen.empty() || seen.back() != "drag") seen.push_back("drag");
  }
  void on_end_drag(const PointerEvent&) override { seen.push_back("end"); }
  void on_drop(const PointerEvent& e) override {
    seen.push_back("drop");
    // Kept so that a test can check which object was let go here, not just that a drop came.
    dropped = e.dragged;
  }
};

// A picture the player drags: it follows the pointer and lets the pointer through while dragged,
// so the zone under it gets the drop.
class DraggedPicture : public Recorder {
 public:
  // The event is recorded first, then the picture stops catching the pointer. It stays that way
  // after the drag, as nothing here switches it back. The object must have an Image, since the
  // pointer to it is used unchecked.
  void on_begin_drag(const PointerEvent& e) override {
    Recorder::on_begin_drag(e);
    game_object().get_component<Image>()->raycastTarget = false;
  }
  void on_drag(const PointerEvent& e) override {
    Recorder::on_drag(e);
    // The offset puts the pivot on the pointer. When the object has no place on a canvas there is
    // no offset, and the picture stays where it is.
    if (auto offset = ui::local_offset_for(game_object(), glm::ivec2(e.window), e.position))
      transform().set_local_position(vec3(*offset, 0));
  }
};

class Events : public InputWorld {
 protected:
  // The listener keeps a reference to the counter, so the counter must outlive every click on the
  // button.
  Button& button_on(GameObject& o, int& clicks) {
    auto& b = o.add_component<Button>();
    b.onClick.add_listener([&clicks] { ++clicks; });
    return b;
  }
};

// One arrangement of two overlapping widgets on two canvases. The front canvas is created last, so
// it wins unless arrange changes something; front_hit says whether it still does.
struct HitCase {
  const char* name;
  std::function<void(GameObject& back, GameObject& front, Canvas& back_canvas, Canvas& front_canvas)> arrange;
  bool front_hit;
};

TEST_F(Events, HitTestingGoesFrontToBack) {
  // Apart from the first, which changes nothing, each case changes one thing that should hand the
  // hit to the back widget.
  const std::vector<HitCase> cases{
      {"later sibling on top", [](GameObject&, GameObject&, Canvas&, Canvas&) {}, true},
      {"higher sort order on top, whatever the scene order",
       [](GameObject&, GameObject&, Canvas& b, Canvas& f) { b.sortOrder = 3, f.sortOrder = 1; }, false},
      {"a picture that is not a raycast target lets the pointer through",
       [](GameObject&, GameObject& f, Canvas&, Canvas&) { f.get_component<Image>()->raycastTarget = false; }, false},
      {"a canvas group that does not block lets the pointer through",
       [](GameObject&, GameObject& f, Canvas&, Canvas&) { f.add_component<CanvasGroup>().blocksRaycasts = false; },
       false},
      {"an inactive widget is not hit", [](GameObject&, GameObject& f, Canvas&, Canvas&) { f.set_active(false); },
       false},
  };
  for (const HitCase& c : cases) {
    // Each case gets a world of its own, so a flag or sort order set by one case cannot affect the
    // next.
    World w;
    GameObject& back_root = w.create("Back");
    GameObject& front_root = w.create("Front");
    auto& back_canvas = back_root.add_component<Canvas>();
    auto& front_canvas = front_root.add_component<Canvas>();
    // With the reference equal to the window the canvas scale is 1, and sizes are in window
    // pixels.
    back_canvas.referenceResolution = front_canvas.referenceResolution = vec2(kWindow);
    // Both widgets are made alike and cover the middle of the window, where the test points.
    // Position therefore cannot decide the hit, which leaves order and flags.
    auto make = [&](GameObject& parent, const char* name) -> GameObject& {
      GameObject& o = w.create(name, &parent);
      auto& r = o.add_component<UiRect>();
      r.size = vec2(200);
      o.add_component<Image>();
      return o;
    };
    GameObject& back = make(back_root, "BackWidget");
    GameObject& front = make(front_root, "FrontWidget");
    c.arrange(back, front, back_canvas, front_canvas);
    EXPECT_EQ(ui::hit_test(w, kWindow, vec2(kWindow) / 2.0f), c.front_hit ? &front : &back) << c.name;
    // Siblings inside one canvas: the later one is on top.
    GameObject& over = make(back, "Over");
    // The new child belongs to the back widget, so it can be hit only where the front one is out
    // of the way. In the first case the front widget still covers it.
    if (!c.front_hit) {
      EXPECT_EQ(ui::hit_test(w, kWindow, vec2(kWindow) / 2.0f), &over) << c.name << ": child over parent";
    }
  }
}

TEST_F(Events, AClickPassesThroughACanvasGroupThatDoesNotBlock) {
  GameObject& ui = canvas();
  int below_clicks = 0, above_clicks = 0;
  button_on(widget(ui, "Below", {200, 200}, {100, 100}), below_clicks);
  GameObject& above = widget(ui, "Above", {200, 200}, {100, 100});
  button_on(above, above_clicks);
  // Both buttons cover this point; the later sibling takes the click and the one below hears
  // nothing.
  click({200, 200});
  EXPECT_EQ(above_clicks, 1);
  EXPECT_EQ(below_clicks, 0);
  // The upper button is still there and enabled. The group alone makes the same click land on the
  // button below.
  above.add_component<CanvasGroup>().blocksRaycasts = false;
  click({200, 200});
  EXPECT_EQ(above_clicks, 1);
  EXPECT_EQ(below_clicks, 1);
}

TEST_F(Events, AClickOnALabelReachesTheButtonAroundIt) {
  int clicks = 0;
  GameObject& button = widget(canvas(), "btn_pause", {200, 200}, {100, 60});
  button_on(button, clicks);
  GameObject& text = widget(button, "Text", {50, 30}, {100, 60});  // its own picture catches the pointer
  // The hit is the label, which has no click handler, so the click must travel up to the button
  // that is its parent.
  click({210, 205});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ui::hit_test(world, kWindow, {210, 205}), &text);
}

TEST_F(Events, ADisabledButtonIgnoresClicks) {
  int clicks = 0;
  GameObject& o = widget(canvas(), "btn_Next", {200, 200}, {100, 60});
  Button& b = button_on(o, clicks);
  b.interactable = false;
  click({200, 200});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(b.pressed()) << "a disabled button does not look pressed";
  // The button is switched on again so that the group is the only thing left that can stop the
  // second click.
  b.interactable = true;
  o.add_component<CanvasGroup>().interactable = false;
  click({200, 200});
  EXPECT_EQ(clicks, 0) << "a canvas group that is not interactable disables it too";
}

TEST_F(Events, AClickNeedsTheReleaseOverThePressedButtonAndNoDrag) {
  int clicks = 0;
  Button& b = button_on(widget(canvas(), "btn_resume", {200, 200}, {100, 60}), clicks);
  // The press marks the button, and the release clears the mark even though it comes far outside
  // the 100 x 60 widget. A click is counted only in the second round, where press and release are
  // both over it.
  mouse_down({200, 200});
  EXPECT_TRUE(b.pressed());
  mouse_up({400, 400});
  EXPECT_FALSE(b.pressed());
  EXPECT_EQ(clicks, 0) << "released elsewhere";
  click({220, 210});
  EXPECT_EQ(clicks, 1);
}

TEST_F(Events, DragAndDropOntoAZone) {
  GameObject& ui = canvas();
  GameObject& zone = widget(ui, "DropZone", {600, 300}, {200, 200});
  // The zone only records. It does nothing to accept a drop, so being under the pointer at the
  // release is enough.
  auto& zone_events = zone.add_component<Recorder>();
  GameObject& picture = widget(ui, "Picture", {150, 300}, {80, 80});
  auto& picture_events = picture.add_component<DraggedPicture>();

  drag({150, 300}, {610, 310}, 6);

  // The pointer leaves the picture before it starts to follow, and it lets the pointer through while
  // dragged, so the zone sees the pointer come in and gets the drop.
  EXPECT_EQ(picture_events.seen, (std::vector<std::string>{"enter", "down", "exit", "begin", "drag", "up", "end"}));
  // The zone gets no "down" or "up": the press began on the picture, which keeps those events to
  // the end. The picture's own list has no "click", because the press turned into a drag.
  EXPECT_EQ(zone_events.seen, (std::vector<std::string>{"enter", "drop"}));
  EXPECT_EQ(zone_events.dropped, &picture);
  // The middle of the picture is compared with the release point, as the picture moves by its
  // pivot.
  const render::Rect r = ui::place(picture, kWindow)->rect();
  EXPECT_NEAR(r.x + r.width / 2, 610, 1e-3) << "the picture followed the pointer";
}

TEST_F(Events, AFastDragKeepsTheMovementThatCameWithTheRelease) {
  // The test feeds a world of its own, because it has to decide which pointer events share a
  // frame.
  struct Case {
    const char* name;
    std::vector<vec2> moves;  // each in its own frame after the press
  };
  // The first case is already dragging when the last movement comes. In the second the drag has to
  // begin, move and end within the single frame of the release.
  for (const Case& c : {Case{"moves, then the last move with the release", {{300, 300}}},
                        Case{"the whole drag with the release", {}}}) {
    World w;
    InputSystem in{kWindow};
    RawInputSink feed = in.script_sink();
    w.add_system(in);
    GameObject& ui = w.create("Canvas");
    ui.add_component<Canvas>().referenceResolution = vec2(kWindow);
    GameObject& picture = w.create("Picture", &ui);
    auto& r = picture.add_component<UiRect>();
    // Anchored at the canvas's bottom-left corner, the picture's position is a window point with y
    // going up, like the points given to at().
    r.anchorMin = r.anchorMax = vec2(0);
    r.anchoredPosition = {150, 300};
    r.size = {80, 80};
    picture.add_component<Image>();
    auto& events = picture.add_component<DraggedPicture>();
    // The feed counts y from the top of the window and the test from the bottom, so y is turned
    // over here.
    auto at = [&](const char* phase, vec2 p) { feed.pointer(phase, p.x, float(kWindow.y) - p.y); };
    at("down", {150, 300});
    w.frame(1.0f / 60);
    for (vec2 m : c.moves) {
      at("move", m);
      w.frame(1.0f / 60);
    }
    at("move", {610, 310});  // a fast hand: the last movement and the release in one frame
    at("up", {610, 310});
    w.frame(1.0f / 60);
    // The drag must be closed as well as moved: a drag left open would end the list with "drag".
    EXPECT_EQ(events.seen.back(), "end") << c.name;
    const render::Rect rect = ui::place(picture, kWindow)->rect();
    EXPECT_NEAR(rect.x + rect.width / 2, 610, 1e-3) << c.name << ": the picture followed to the release";
  }
}

TEST_F(Events, EnterAndExitFollowTheHoveringMouse) {
  GameObject& o = widget(canvas(), "Hint", {200, 200}, {100, 100});
  auto& events = o.add_component<Recorder>();
  // The second move stays inside the widget and adds nothing; the third leaves it.
  mouse_move({200, 200});
  mouse_move({210, 210});
  mouse_move({500, 500});
  EXPECT_EQ(events.seen, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(Events, SliderFollowsThePointerThatHoldsIt) {
  GameObject& o = widget(canvas(), "ropeSlider", {300, 100}, {400, 40});  // 100..500 across
  // With the picture switched off the slider itself has to catch the pointer.
  o.get_component<Image>()->set_enabled(false);
  auto& slider = o.add_component<Slider>();
  slider.minValue = -1;
  slider.maxValue = 1;
  int changes = 0;
  slider.onValueChanged.add_listener([&] { ++changes; });
  mouse_down({400, 100});
  // 400 lies three quarters along 100..500, and -1 + 0.75 * 2 = 0.5.
  EXPECT_FLOAT_EQ(slider.value(), 0.5f) << "a press on the track jumps there";
  // The pointer is now beyond the end and above the track, yet the slider still follows it, since
  // the press began there.
  mouse_move({600, 130});
  EXPECT_FLOAT_EQ(slider.value(), 1) << "dragging past the end stops at the end";
  mouse_up({600, 130});
  slider.interactable = false;
  // If it still followed, this drag would take the value to about -0.95.
  drag({150, 100}, {110, 100});
  EXPECT_FLOAT_EQ(slider.value(), 1) << "a slider that is not interactable stays";
  // One change for the press and one for the move; the release and the ignored drag add none.
  EXPECT_EQ(changes, 2);
}

TEST_F(Events, APressOnAWidgetIsKeptFromTheWorld) {
  widget(canvas(), "Panel", {200, 200}, {100, 100});
  mouse_down({200, 200});
  // The press is reported in any case. Code for the world has to ask pointer_over_ui() as well to
  // know that a widget took it.
  EXPECT_TRUE(rig::pointer_went_down()) << "the rig still reports the press";
  EXPECT_TRUE(rig::pointer_over_ui());
  mouse_move({600, 500});
  EXPECT_TRUE(rig::pointer_over_ui()) << "a press that began on a widget stays the overlay's";
  mouse_up({600, 500});
  // The release ends the hold, and the pointer is over no widget here.
  EXPECT_FALSE(rig::pointer_over_ui());
  mouse_down({600, 500});
  EXPECT_FALSE(rig::pointer_over_ui()) << "a press on empty screen belongs to the world";
}

}  // namespace
}  // namespace cy::testing
