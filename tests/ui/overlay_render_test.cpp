// The scene's widgets drawn off-screen: fills, canvas order, pictures and the activity indicator.
#include <gtest/gtest.h>

#include <fstream>

#include "../core/log_capture.hpp"
#include "../core/temp_dir.hpp"
#include "platform/core/world.hpp"
#include "platform/image/image_codec.hpp"
#include "platform/input/touch_controls.hpp"
#include "platform/render/render_error.hpp"
#include "platform/render/renderer.hpp"
#include "platform/system/device.hpp"
#include "platform/ui/overlay_builder.hpp"
#include "platform/ui/widgets.hpp"

namespace cy::testing {
namespace {

// Also the canvas's reference resolution, so one reference pixel is one pixel of the frame.
constexpr glm::ivec2 kFrame{200, 100};

class OverlayRender : public ::testing::Test {
 protected:
  // The GL context and renderer are made once for all tests of the suite. A failure is kept as
  // text rather than thrown, so that SetUp can report it for each test.
  static void SetUpTestSuite() {
    try {
      context_ = render::RenderContext::create_offscreen(kFrame);
      renderer_ = std::make_unique<render::Renderer>(*context_, render::RendererSettings{256});
    } catch (const render::RenderError& e) {
      setup_error_ = e.what();
    }
  }
  static void TearDownTestSuite() {
    // The renderer was built on the context, so it goes first.
    renderer_.reset();
    context_.reset();
  }
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the renderer
    // without checking it.
    ASSERT_TRUE(renderer_) << "off-screen GL is unavailable: " << setup_error_;
    context_->make_current();
    // The indicator is a device-wide switch, not part of the world. It is turned off before and
    // after each test so that it cannot draw into another one's frame.
    device::set_activity_indicator(false);
    root_ = &world_.create("Canvas");
    root_->add_component<Canvas>().referenceResolution = vec2(kFrame);
  }
  void TearDown() override { device::set_activity_indicator(false); }

  // The anchors span the parent and the size adds nothing, so the bar covers all of it.
  GameObject& bar(GameObject& parent, vec4 colour) {
    GameObject& o = world_.create("Bar", &parent);
    auto& r = o.add_component<UiRect>();
    r.anchorMin = vec2(0);
    r.anchorMax = vec2(1);
    r.size = vec2(0);
    o.add_component<Image>().color = colour;
    return o;
  }
  // A 100 x 60 widget in the middle of the frame (x 50 to 150, y 20 to 80).
  GameObject& box(vec4 colour, const std::string& style) {
    GameObject& o = world_.create("Box", root_);
    o.add_component<UiRect>().size = {100, 60};
    auto& image = o.add_component<Image>();
    image.color = colour;
    image.style = style;
    return o;
  }
  // The frame, addressed from the bottom-left like the overlay.
  image::Image draw(ui::PictureCache* pictures = nullptr, const ui::Skin* skin = nullptr) {
    render::FrameDescription frame;
    // Shadows are off and the sky is black, so what the tests read comes from the overlay alone.
    frame.sun.shadows = false;
    frame.sky = {glm::vec3(0), glm::vec3(0), glm::vec3(0)};
    ui::build_overlay(world_, kFrame, frame.overlay, pictures, {skin, false});
    renderer_->render(frame);
    return renderer_->read_pixels();
  }
  static glm::ivec4 at(const image::Image& image, int x, int y) {
    // Image rows count from the top: y = 0 reads row 99 of the 100.
    return glm::ivec4(image.pixel(x, image.height - 1 - y));
  }
  static int red_columns(const image::Image& image, int y) {
    int n = 0;
    // This looks at red alone, so white would count too; it suits a red bar on the black
    // background.
    for (int x = 0; x < image.width; ++x) n += at(image, x, y).r > 200;
    return n;
  }

  World world_;
  GameObject* root_ = nullptr;
  static inline std::unique_ptr<render::RenderContext> context_;
  static inline std::unique_ptr<render::Renderer> renderer_;
  static inline std::string setup_error_;
};

TEST_F(OverlayRender, AFillOfAQuarterColoursAQuarterOfTheBar) {
  auto* fill = bar(*root_, {1, 0, 0, 1}).get_component<Image>();
  fill->fillMethod = FillMethod::horizontal;
  fill->fillAmount = 0.25f;
  const image::Image image = draw();
  // A quarter of 200 columns is 50, with one column of leeway at the edge.
  EXPECT_NEAR(red_columns(image, 50), kFrame.x / 4, 1);
  EXPECT_GT(at(image, 10, 50).r, 200) << "from the left";
  EXPECT_LT(at(image, 190, 50).r, 50);
  // The amount is unchanged, so the filled part is now x 150 to 200.
  fill->fillOrigin = 1;
  EXPECT_GT(at(draw(), 190, 50).r, 200) << "from the right";
}

TEST_F(OverlayRender, AHigherSortOrderDrawsOnTopAndGroupAlphaFades) {
  // This canvas is created after the root one, so with equal sort orders it is drawn over it.
  GameObject& second = world_.create("Popup");
  second.add_component<Canvas>().referenceResolution = vec2(kFrame);
  bar(second, {0, 1, 0, 1});
  bar(*root_, {1, 0, 0, 1});
  EXPECT_EQ(at(draw(), 100, 50), glm::ivec4(0, 255, 0, 255)) << "equal orders: the later canvas";
  root_->get_component<Canvas>()->sortOrder = 2;
  EXPECT_EQ(at(draw(), 100, 50), glm::ivec4(255, 0, 0, 255)) << "the higher sort order";
  // The red canvas keeps the higher order; with alpha 0 the green one shows through it.
  root_->add_component<CanvasGroup>().alpha = 0;
  EXPECT_EQ(at(draw(), 100, 50), glm::ivec4(0, 255, 0, 255)) << "a fully faded group draws nothing";
}

TEST_F(OverlayRender, PicturesComeFromTheAssetFolderAndAMissingOrBrokenOneIsReportedOnce) {
  TempDir assets;
  image::Image blue(4, 4, {0, 0, 255, 255});
  std::filesystem::create_directories(assets.path() / "media");
  // The picture is 4 x 4 and stretched over the whole bar. The bar's white colour leaves the
  // picture's own colours unchanged.
  image::write_png((assets.path() / "media/blue.png").string(), blue);
  std::ofstream(assets.path() / "media/broken.png") << "not a picture at all";
  ui::PictureCache pictures(*renderer_, assets.str());
  auto* image = bar(*root_, {1, 1, 1, 1}).get_component<Image>();
  image->picture.path = "media/blue.png";
  EXPECT_EQ(at(draw(&pictures), 100, 50), glm::ivec4(0, 0, 255, 255));
  for (const std::string path : {"media/missing.png", "media/broken.png"}) {
    // A new capture for each path, so the count below belongs to that path alone.
    LogCapture log;
    image->picture.path = path;
    EXPECT_EQ(at(draw(&pictures), 100, 50), glm::ivec4(255, 255, 255, 255)) << path << ": plain colour instead";
    // The second draw asks for the same bad picture again. The cache must remember the failure, or
    // each frame would log another error.
    draw(&pictures);
    ASSERT_EQ(log.errors.size(), 1u) << path;
    EXPECT_NE(log.errors[0].find(path), std::string::npos) << log.errors[0];
  }
}

TEST_F(OverlayRender, PressedAndDisabledButtonsLookDifferent) {
  GameObject& o = bar(*root_, {1, 1, 1, 1});
  auto& button = o.add_component<Button>();
  button.pressedColor = {1, 0, 0, 1};
  button.disabledColor = {0, 0, 1, 1};
  EXPECT_EQ(at(draw(), 100, 50), glm::ivec4(255, 255, 255, 255)) << "normal";
  button.set_pressed(true);
  EXPECT_EQ(at(draw(), 100, 50), glm::ivec4(255, 0, 0, 255)) << "pressed";
  // The button is still marked as pressed, so this shows which of the two states wins.
  button.interactable = false;
  EXPECT_EQ(at(draw(), 100, 50), glm::ivec4(0, 0, 255, 255)) << "disabled wins";
}

TEST_F(OverlayRender, AStyledImageHasRoundCornersAndASoftShadowBelow) {
  // A negative y offset moves the shadow down. The box spans y 20 to 80, so its shadow spans y 5
  // to 65 before the blur.
  const ui::Skin skin = ui::parse_skin_text(
      R"({"styles": {"card": {"radius": 20, "shadow": {"blur": 10, "offset": [0, -15], "color": "#000000ff"}}}})",
      "skin.json");
  bar(*root_, {1, 1, 1, 1});
  box({1, 0, 0, 1}, "card");
  // The image names a style, but without a skin the name changes nothing.
  const image::Image plain = draw();
  EXPECT_EQ(at(plain, 51, 79), glm::ivec4(255, 0, 0, 255)) << "without the skin: a square corner";
  const image::Image styled = draw(nullptr, &skin);
  EXPECT_EQ(at(styled, 100, 50), glm::ivec4(255, 0, 0, 255)) << "the middle";
  EXPECT_EQ(at(styled, 51, 50), glm::ivec4(255, 0, 0, 255)) << "the middle of a side";
  // The corner is an arc of radius 20 round (70, 60), and this pixel is about 27 away from there.
  EXPECT_EQ(at(styled, 51, 79), glm::ivec4(255, 255, 255, 255)) << "cut off at the corner";
  int blended = 0;  // pixels part red, part white along the top row's rounded end
  for (int x = 50; x < 70; ++x) blended += at(styled, x, 79).g > 20 && at(styled, x, 79).g < 235;
  EXPECT_GE(blended, 2) << "the corner's edge is smoothed, not stepped";
  // y = 12 is well inside the shadow, while y = 2 lies below its edge at 5, where the blur runs
  // out.
  EXPECT_LT(at(styled, 100, 12).g, 60) << "the shadow under the box";
  EXPECT_GT(at(styled, 100, 2).g, 200) << "fading out below it";
  EXPECT_GT(at(styled, 100, 2).g, at(styled, 100, 8).g) << "a gradual edge";
  EXPECT_EQ(at(styled, 100, 90), glm::ivec4(255, 255, 255, 255)) << "nothing above: the shadow is offset down";
}

// A slider in the skin: a pill of a track, a round knob as thick as its handle is long, centred on
// the track at the value, and the fill up to the knob's middle.
TEST_F(OverlayRender, AStyledSliderIsAPillWithARoundKnobAtItsValue) {
  // The radius is far larger than the shapes, which makes their ends full half circles.
  const ui::Skin skin = ui::parse_skin_text(
      R"({"styles": {"slider-track": {"radius": 10000}, "slider-fill": {"radius": 10000},
                     "slider-handle": {"radius": 10000}}})",
      "skin.json");
  bar(*root_, {1, 1, 1, 1});
  GameObject& o = world_.create("Slider", root_);
  o.add_component<UiRect>().size = {100, 20};  // x 50 to 150, y 40 to 60
  auto& slider = o.add_component<Slider>();
  slider.trackColor = {0, 0, 1, 1};
  slider.fillColor = {0, 1, 0, 1};
  slider.handleColor = {1, 0, 0, 1};
  // Half of the track's 100 pixels puts the value at x = 100.
  slider.set_value(0.5f);
  const image::Image plain = draw();
  EXPECT_EQ(at(plain, 51, 59), glm::ivec4(0, 255, 0, 255)) << "plain: a square end, filled";
  EXPECT_EQ(at(plain, 100, 65), glm::ivec4(255, 255, 255, 255)) << "plain: the handle stays inside the track";
  const image::Image styled = draw(nullptr, &skin);
  // The pill's left end is a circle of radius 10 round (60, 50), and this corner pixel is about 13
  // from its middle.
  EXPECT_EQ(at(styled, 51, 59), glm::ivec4(255, 255, 255, 255)) << "a round end";
  EXPECT_EQ(at(styled, 60, 50), glm::ivec4(0, 255, 0, 255)) << "filled up to the value";
  EXPECT_EQ(at(styled, 140, 50), glm::ivec4(0, 0, 255, 255)) << "the track beyond the knob";
  EXPECT_EQ(at(styled, 100, 50), glm::ivec4(255, 0, 0, 255)) << "the knob's middle on the value";
  // The track ends at y = 60, so only a knob thicker than the track reaches this pixel.
  EXPECT_EQ(at(styled, 100, 67), glm::ivec4(255, 0, 0, 255)) << "the knob reaches past the track";
  // This pixel is as high up as the one before but also 17 to the left, about 24 from the knob's
  // middle.
  EXPECT_EQ(at(styled, 83, 67), glm::ivec4(255, 255, 255, 255)) << "round: not at its square's corner";
  // The track and fill keep their styles; only the handle goes back to its plain look, which stays
  // inside the track.
  slider.handleStyle.clear();
  EXPECT_EQ(at(draw(nullptr, &skin), 100, 65), glm::ivec4(255, 255, 255, 255)) << "no handle style: a bar";
}

TEST_F(OverlayRender, ARingStyleLeavesTheMiddleOpen) {
  const ui::Skin skin = ui::parse_skin_text(R"({"styles": {"ring": {"radius": 10000, "ring": 6}}})", "skin.json");
  bar(*root_, {1, 1, 1, 1});
  // The outer radius is 30 and the band 6 wide, so red lies between 24 and 30 from the middle. The
  // two red pixels below are about 27 away, the corner one about 35.
  box({1, 0, 0, 1}, "ring").get_component<UiRect>()->size = {60, 60};  // a circle round (100, 50)
  const image::Image image = draw(nullptr, &skin);
  EXPECT_EQ(at(image, 100, 50), glm::ivec4(255, 255, 255, 255)) << "open in the middle";
  EXPECT_EQ(at(image, 100, 77), glm::ivec4(255, 0, 0, 255)) << "the band inside the edge";
  EXPECT_EQ(at(image, 73, 50), glm::ivec4(255, 0, 0, 255));
  EXPECT_EQ(at(image, 75, 25), glm::ivec4(255, 255, 255, 255)) << "round: outside at the square's corner";
}

TEST_F(OverlayRender, AStyledButtonLightsUpUnderTheMouseAndShrinksWhenHeld) {
  const ui::Skin skin = ui::parse_skin_text(
      R"({"styles": {"button": {"hoverTint": [0.5, 0.5, 0.5, 1], "pressedScale": 0.8}}})", "skin.json");
  GameObject& o = box({1, 1, 1, 1}, "button");
  auto& button = o.add_component<Button>();
  EXPECT_EQ(at(draw(nullptr, &skin), 100, 50), glm::ivec4(255, 255, 255, 255)) << "normal";
  // The states are set by hand, as no pointer or input system runs here.
  button.set_hovered(true);
  EXPECT_NEAR(at(draw(nullptr, &skin), 100, 50).r, 128, 2) << "hovered";
  // Still lit near the left edge at x = 50: hovering tints the button but does not shrink it.
  EXPECT_NEAR(at(draw(nullptr, &skin), 52, 50).r, 128, 2);
  // The button stays hovered while it is pressed. If both tints applied, the middle would be near
  // 100 instead of 199.
  button.set_pressed(true);
  const image::Image held = draw(nullptr, &skin);
  EXPECT_NEAR(at(held, 100, 50).r, 199, 2) << "held: the pressed colour, not the hover tint";
  // At 80 % the width of 100 becomes 80, so the button spans x 60 to 140: 52 is now background and
  // 62 still button.
  EXPECT_EQ(at(held, 52, 50).r, 0) << "drawn 80 % as large about its centre";
  EXPECT_NEAR(at(held, 62, 50).r, 199, 2);
}

TEST_F(OverlayRender, AHeldTouchControlDrawsItsPressedLook) {
  const ui::Skin skin =
      ui::parse_skin_text(R"({"styles": {"control": {"pressedTint": [0.5, 0.5, 0.5, 1]}}})", "skin.json");
  auto& control = box({1, 1, 1, 1}, "control").add_component<HoldButton>();
  control.axis = "Test";
  EXPECT_EQ(at(draw(nullptr, &skin), 100, 50).r, 255);
  // The handler is called directly with an empty event, so the look must follow from the control's
  // own held state.
  control.on_pointer_down(PointerEvent{});
  EXPECT_NEAR(at(draw(nullptr, &skin), 100, 50).r, 128, 2) << "held";
  control.on_pointer_up(PointerEvent{});
  EXPECT_EQ(at(draw(nullptr, &skin), 100, 50).r, 255) << "let go";
}

TEST_F(OverlayRender, TheActivityIndicatorSpinsInTheMiddle) {
  // Counts bright pixels in the 40 x 40 square round the frame's middle.
  auto lit_near_centre = [](const image::Image& image) {
    int lit = 0;
    for (int y = 30; y < 70; ++y)
      for (int x = 80; x < 120; ++x) lit += at(image, x, y).g > 150;
    return lit;
  };
  // The canvas has no widgets yet, so the frame is black and whatever is lit later is the
  // indicator.
  EXPECT_EQ(lit_near_centre(draw()), 0);
  device::set_activity_indicator(true);
  // A few lit pixels are enough, so the test does not depend on the indicator's exact shape or
  // angle.
  EXPECT_GT(lit_near_centre(draw()), 4);
}

}  // namespace
}  // namespace cy::testing
