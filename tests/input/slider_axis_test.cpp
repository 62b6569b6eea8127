// A slider driven by a rig axis shows the held key in every frame, also after a reset from
// elsewhere, and is the pointer's while the axis rests.
#include "platform/input/slider_axis.hpp"
#include "input_world.hpp"

namespace cy::testing {
namespace {

class SliderAxisTest : public InputWorld {
 protected:
  Slider& slider_on(GameObject& object) {
    auto& s = object.add_component<Slider>();
    s.minValue = -1;
    s.maxValue = 1;
    s.wholeNumbers = true;
    return s;
  }
  void axis(float v) {
    axes::set("PortTrolley", v);
    frame();
  }
};

TEST_F(SliderAxisTest, TheSliderTakesEachNewAxisValueRounded) {
  GameObject& o = world.create("Trolley");
  Slider& slider = slider_on(o);
  o.add_component<SliderAxis>().axis = "PortTrolley";
  struct Step {
    float axis, slider;
  };
  for (const Step& s : {Step{1, 1}, Step{0, 0}, Step{-1, -1}, Step{-0.4f, 0}, Step{0.8f, 1}}) {
    axis(s.axis);
    EXPECT_EQ(slider.value(), s.slider) << "axis " << s.axis;
  }
}

// The hook puts the sea-port crane's sliders back to the middle at a grab; a key still held shows
// on its slider again at once, as the slider is what the player watches (the crane itself stays
// frozen for its own moment).
TEST_F(SliderAxisTest, AHeldKeyTakesTheSliderBackAfterAReset) {
  GameObject& o = world.create("Rope");
  Slider& slider = slider_on(o);
  o.add_component<SliderAxis>().axis = "PortTrolley";
  axis(-1);
  ASSERT_EQ(slider.value(), -1);
  slider.set_value(0);  // the hook's reset at a grab
  frame();
  EXPECT_EQ(slider.value(), -1) << "the key is still down";
  axis(0);
  EXPECT_EQ(slider.value(), 0) << "let go: back to the middle";
  slider.set_value(1);  // then the finger
  frame();
  EXPECT_EQ(slider.value(), 1) << "the resting key leaves it to the pointer";
}

TEST_F(SliderAxisTest, PointerValuesStayWhileTheAxisRests) {
  GameObject& o = world.create("Trolley");
  Slider& slider = slider_on(o);
  o.add_component<SliderAxis>().axis = "PortTrolley";
  frame();
  slider.set_value(1);  // set by the finger
  frame();
  EXPECT_EQ(slider.value(), 1);
}

TEST_F(SliderAxisTest, AKeyHeldBeforeThePanelShowsCountsOnceLetGo) {
  axes::set("PortTrolley", 1);
  GameObject& o = world.create("Trolley");
  o.set_active(false);
  Slider& slider = slider_on(o);
  o.add_component<SliderAxis>().axis = "PortTrolley";
  frame();
  o.set_active(true);
  frame();
  frame();
  EXPECT_EQ(slider.value(), 0);
  axis(0);
  axis(1);
  EXPECT_EQ(slider.value(), 1) << "pressed again";
}

}  // namespace
}  // namespace cy::testing
