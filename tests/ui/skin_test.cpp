// The interface skin: its file read with every bad value named by file, place and problem, icon
// names turned into glyphs (an unknown one reported), and the fonts falling back to DejaVu when a
// file is missing.
#include <gtest/gtest.h>

#include "../core/log_capture.hpp"
#include "../core/temp_dir.hpp"
#include "platform/core/world.hpp"
#include "platform/render/font_set.hpp"
#include "platform/render/render_error.hpp"
#include "platform/ui/layout.hpp"
#include "platform/ui/overlay_builder.hpp"
#include "platform/ui/skin.hpp"
#include "platform/ui/widgets.hpp"

namespace cy::testing {
namespace {

TEST(Skin, ReadsStylesIconsAndFonts) {
  const ui::Skin skin = ui::parse_skin_text(R"({
    "fonts": {"body": "/fonts/body.ttf", "display": "/fonts/title.ttf", "icons": "/fonts/icons.ttf"},
    "icons": {"pause": "e034", "hook_up": "EACF"},
    "styles": {"button": {"radius": 22, "sheen": 0.1, "pressedScale": 0.9, "hoverTint": [1.2, 1.2, 1.2, 1],
                          "shadow": {"blur": 16, "offset": [0, -6], "color": "#00000080"}},
               "flat": {}}})",
                                            "skin.json");
  EXPECT_EQ(skin.fonts.display, "/fonts/title.ttf");
  EXPECT_EQ(skin.icon("pause"), 0xe034u);
  EXPECT_EQ(skin.icon("hook_up"), 0xeacfu) << "hexadecimal in either case";
  EXPECT_EQ(skin.fonts.icon_codepoints.size(), 2u) << "the icon font bakes the icons named";
  const ui::Style* button = skin.style("button");
  ASSERT_TRUE(button);
  EXPECT_FLOAT_EQ(button->radius, 22);
  EXPECT_FLOAT_EQ(button->pressedScale, 0.9f);
  EXPECT_FLOAT_EQ(button->shadow.blur, 16);
  EXPECT_FLOAT_EQ(button->shadow.offset.y, -6);
  // The last two digits of the colour are its alpha: 0x80 is 128 of 255, about 0.502, hence the
  // tolerance.
  EXPECT_NEAR(button->shadow.color.a, 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(button->hoverTint.r, 1.2f);
  const ui::Style* flat = skin.style("flat");
  ASSERT_TRUE(flat);
  EXPECT_FLOAT_EQ(flat->radius, 0) << "what a style leaves out is plain";
  EXPECT_FLOAT_EQ(flat->shadow.blur, 0);
}

TEST(Skin, EachBadValueIsNamedByFileAndPlace) {
  struct Case {
    const char* text;
    // Only the start of the error is compared, so a row may stop before the rest of the message.
    const char* message;  // the whole error begins with "skin.json: "
  };
  // Places are dotted paths from the top of the file. The number 57396 equals 0xE034, a codepoint
  // accepted elsewhere as the text "e034", yet it is refused because a codepoint must be written
  // as a string.
  const Case cases[] = {
      {R"({"styles": {"button": {"radius": -3}}})", "styles.button.radius: must be between 0 and 10000, found -3"},
      {R"({"styles": {"button": {"sheen": "shiny"}}})", "styles.button.sheen: expected a number, found \"shiny\""},
      {R"({"styles": {"button": {"sheen": 1.5}}})", "styles.button.sheen: must be between 0 and 1, found 1.5"},
      {R"({"styles": {"b": {"pressedScale": 0.1}}})", "styles.b.pressedScale: must be between 0.5 and 1, found 0.1"},
      {R"({"styles": {"b": {"radus": 4}}})", "styles.b: unknown key \"radus\"; did you mean \"radius\"?"},
      {R"({"styles": {"b": {"shadow": {"blur": 4, "color": "#0000"}}}})", "styles.b.shadow.color: expected a colour"},
      {R"({"styles": {"b": {"shadow": {"offset": [1]}}}})", "styles.b.shadow.offset: expected"},
      {R"({"styles": {"b": {"shadow": 3}}})", "styles.b.shadow: expected an object, found 3"},
      {R"({"styles": []})", "styles: expected an object"},
      {R"({"icons": {"pause": "pause"}})", "icons.pause: expected the icon's codepoint in hexadecimal"},
      {R"({"icons": {"pause": 57396}})", "icons.pause: expected the icon's codepoint in hexadecimal"},
      {R"({"fonts": {"body": ""}})", "fonts.body: must name a font file"},
      {R"({"fonts": {"title": "/a.ttf"}})", "fonts: unknown key \"title\""},
      {R"({"style": {}})", "the skin file: unknown key \"style\"; did you mean \"styles\"?"},
      {R"({"styles": {)", "line 1, column"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      // A normal return reaches the failure on the next line. An exception of another type is not
      // caught here and fails the test as well.
      ui::parse_skin_text(c.text, "skin.json");
      ADD_FAILURE() << "accepted";
    } catch (const ui::SkinError& e) {
      // Searching backwards from position 0 can match only at the start, so a result of 0 means
      // "begins with".
      EXPECT_EQ(std::string(e.what()).rfind(std::string("skin.json: ") + c.message, 0), 0u) << e.what();
    }
  }
}

TEST(Skin, AMissingOrBadSkinFileGivesThePlainSkinAndSaysWhy) {
  TempDir assets;
  // The temporary directory has no skin file yet, so this load meets a missing file. The later one
  // finds a file that is readable but holds a bad value.
  ui::LoadedSkin missing = ui::load_skin(assets.str());
  // The text is searched for rather than compared whole, because the temporary directory's path
  // may come before it.
  EXPECT_NE(missing.problem.find("ui/skin.json: cannot read"), std::string::npos) << missing.problem;
  EXPECT_TRUE(missing.skin.styles.empty());
  assets.write("ui/skin.json", R"({"styles": {"panel": {"radius": "round"}}})");
  ui::LoadedSkin bad = ui::load_skin(assets.str());
  EXPECT_NE(bad.problem.find("ui/skin.json: styles.panel.radius: expected a number"), std::string::npos) << bad.problem;
  EXPECT_EQ(bad.skin.fonts.body, render::default_font_path) << "DejaVu for everything";
}

// A label with an icon, drawn with and without the icon font.
class IconLabel : public ::testing::Test {
 protected:
  // The label carries both an icon name and a text of its own, so each test can tell from the
  // drawn string which of the two was used.
  void SetUp() override {
    skin_ = ui::parse_skin_text(R"({"icons": {"pause": "e034"}, "styles": {"button": {"radius": 10}}})", "skin.json");
    GameObject& canvas = world_.create("Canvas");
    canvas.add_component<Canvas>();
    GameObject& o = world_.create("Pause", &canvas);
    o.add_component<UiRect>();
    label_ = &o.add_component<Label>();
    label_->text = "II";
    label_->icon = "pause";
  }
  // The reference points into overlay_, which the next call clears, so use or copy the result
  // before drawing again.
  const render::OverlayText& drawn(bool icon_font) {
    overlay_.clear();
    ui::build_overlay(world_, {1280, 720}, overlay_, nullptr, {&skin_, icon_font});
    // An ASSERT cannot be used in a function that returns a value, so this is an EXPECT, and a
    // wrong count is reported without stopping here.
    EXPECT_EQ(overlay_.size(), 1u);
    return std::get<render::OverlayText>(overlay_.at(0));
  }
  World world_;
  ui::Skin skin_;
  // Points at a component inside world_, so it is valid only while the Pause object exists.
  Label* label_ = nullptr;
  render::Overlay overlay_;
};

TEST_F(IconLabel, AnIconNameBecomesItsGlyphInTheIconFont) {
  const render::OverlayText& text = drawn(true);
  // The bits of E034 split 4, 6 and 6: 1110, 000000 and 110100. With the UTF-8 prefixes they
  // become EE, 80 and B4.
  EXPECT_EQ(text.text, "\xee\x80\xb4") << "U+E034 in UTF-8";
  EXPECT_EQ(text.style.face, render::FontFace::icons);
}

TEST_F(IconLabel, WithoutTheIconFontTheLabelsOwnTextIsDrawn) {
  const render::OverlayText& text = drawn(false);
  EXPECT_EQ(text.text, "II");
  EXPECT_EQ(text.style.face, render::FontFace::body);
}

TEST_F(IconLabel, AnUnknownIconIsReportedOnceWithTheNearestNameAndDrawnAsText) {
  // The capture has to be in place before the first draw, since the report comes once and would
  // otherwise be missed.
  LogCapture log;
  label_->icon = "pase";
  // The icon font is available here, so it is the unknown name alone that brings the label's own
  // text back.
  EXPECT_EQ(drawn(true).text, "II");
  drawn(true);
  ASSERT_EQ(log.errors.size(), 1u) << "once, not every frame";
  EXPECT_NE(log.errors[0].find("Canvas/Pause: unknown icon \"pase\"; did you mean \"pause\"?"), std::string::npos)
      << log.errors[0];
  // An empty string means the name is known.
  EXPECT_EQ(skin_.icon_problem("pause"), "");
  EXPECT_NE(skin_.style_problem("buton").find("did you mean \"button\"?"), std::string::npos);
}

TEST(TaskIconsRow, OneIconPerTaskLitUpToTheFill) {
  const ui::Skin skin = ui::parse_skin_text(R"({"icons": {"task": "e86c", "task_open": "e836"}})", "skin.json");
  World world;
  GameObject& canvas = world.create("Canvas");
  canvas.add_component<Canvas>();
  GameObject& bar = world.create("Progress", &canvas);
  bar.add_component<UiRect>().size = {600, 44};
  auto& fill = bar.add_component<Image>();
  auto& icons = bar.add_component<TaskIcons>();
  icons.fill = &fill;
  // Each call builds a new overlay from the current state and keeps only its text items, so the
  // bar's own image is not counted among the icons.
  auto texts = [&](bool icon_font) {
    render::Overlay overlay;
    ui::build_overlay(world, {1920, 1080}, overlay, nullptr, {&skin, icon_font});
    std::vector<render::OverlayText> out;
    for (const auto& item : overlay)
      if (const auto* t = std::get_if<render::OverlayText>(&item)) out.push_back(*t);
    return out;
  };
  EXPECT_TRUE(texts(true).empty()) << "no tasks counted yet";
  icons.count = 4;
  // Half of four tasks is two, so icons 0 and 1 are lit and icons 2 and 3 are open.
  fill.fillAmount = 0.5f;
  const std::vector<render::OverlayText> lit = texts(true);
  ASSERT_EQ(lit.size(), 4u);
  EXPECT_EQ(lit[0].text, ui::utf8(0xe86c));
  EXPECT_EQ(lit[1].text, ui::utf8(0xe86c)) << "half the bar: two tasks done";
  EXPECT_EQ(lit[2].text, ui::utf8(0xe836));
  EXPECT_EQ(lit[3].style.face, render::FontFace::icons);
  EXPECT_LT(lit[0].rect.x, lit[1].rect.x) << "left to right along the bar";
  // The window has the size of the 1920 x 1080 reference, so units are window pixels: the bar is
  // 600 wide around 960 and ends at 1260.
  EXPECT_LT(lit[3].rect.x + lit[3].rect.width, 1920 / 2 + 300) << "inside the bar";
  // The same state without the font: a done task is drawn as a plus and an open one as the letter
  // o.
  EXPECT_EQ(texts(false)[0].text, "+") << "without the icon font";
  EXPECT_EQ(texts(false)[3].text, "o");
  // Forty icons in 600 pixels would leave 15 each on a bar 44 high. The row is dropped whole
  // rather than cut short.
  icons.count = 40;
  EXPECT_TRUE(texts(true).empty()) << "too many to fit: none";
}

TEST(PanelTransitions, APanelSlidesAndFadesInWhileItsButtonTakesThePointerWhereItEnds) {
  World world;
  GameObject& canvas = world.create("Canvas");
  // The reference is the window's own size, so the slide of -100 is 100 window pixels.
  canvas.add_component<Canvas>().referenceResolution = {1280, 720};
  GameObject& panel = world.create("pnPause", &canvas);
  // Hidden before its first frame, so the transition begins with the showing that the test
  // controls.
  panel.set_active(false);
  auto& move = panel.add_component<PanelTransition>();
  move.seconds = 1;
  move.slide = {0, -100};
  GameObject& button = world.create("btn_resume", &panel);
  button.add_component<UiRect>().size = {200, 80};
  button.add_component<Image>();
  button.add_component<Button>();
  auto overlay = [&] {
    render::Overlay out;
    ui::build_overlay(world, {1280, 720}, out);
    return out;
  };
  // The button's image is the only thing drawn, so item 0 is the button. While the overlay is
  // empty this must not be called, as there is no item 0.
  auto drawn = [&] { return std::get<render::OverlayQuad>(overlay().at(0)); };
  // Time passes while the panel is hidden, and the empty overlay after the showing proves that it
  // does not count towards the slide.
  world.frame(0.25f);
  panel.set_active(true);
  EXPECT_TRUE(overlay().empty()) << "shown this moment: not yet seen";
  // The point is the window's centre, inside the button's resting place, so the hit test must
  // ignore the slide while the drawing follows it.
  EXPECT_EQ(ui::hit_test(world, {1280, 720}, {640, 360}), &button) << "but already where it ends";
  world.frame(0.25f);
  const render::OverlayQuad sliding = drawn();
  // A quarter of the second has passed. A steady fade would stand at 0.25, so this bound demands
  // one that is quicker at the start.
  EXPECT_GT(sliding.colour.a, 0.3f);
  EXPECT_LT(sliding.colour.a, 1);
  // At rest the button's lower edge is at 360 - 80 / 2 = 320. The slide starts 100 lower and
  // climbs, as y grows upwards.
  EXPECT_LT(sliding.rect.y, 320 - 5) << "still below its place";
  // Four more quarters bring the total to 1.25 seconds, past the end of the transition, so the
  // values must hold there exactly.
  for (int i = 0; i < 4; ++i) world.frame(0.25f);
  EXPECT_EQ(drawn().colour.a, 1);
  EXPECT_FLOAT_EQ(drawn().rect.y, 320) << "in place";
  // No frame runs between hiding and showing, so the restart has to come from the change of state
  // and not from a frame that saw the panel hidden.
  panel.set_active(false);
  panel.set_active(true);
  EXPECT_TRUE(overlay().empty()) << "each showing slides in again";
}

TEST(FontSet, AMissingFontFallsBackToDejaVuAndSaysWhich) {
  render::FontFiles files;
  files.body = "/no/such/body.ttf";
  files.display = "/no/such/title.ttf";
  files.icons = "/no/such/icons.ttf";
  files.icon_codepoints = {0xe034};
  const render::FontSet fonts(files);
  // The problems come in the order body, display, icons, and the checks below index them that way.
  ASSERT_EQ(fonts.problems().size(), 3u);
  EXPECT_NE(fonts.problems()[0].find("/no/such/body.ttf: cannot open the font file; text uses"), std::string::npos)
      << fonts.problems()[0];
  EXPECT_NE(fonts.problems()[1].find("/no/such/title.ttf: cannot open the font file; titles and buttons use "
                                     "DejaVuSans.ttf"),
            std::string::npos)
      << fonts.problems()[1];
  EXPECT_NE(fonts.problems()[2].find("icons are drawn as their text"), std::string::npos) << fonts.problems()[2];
  EXPECT_FALSE(fonts.has_icons());
  EXPECT_EQ(fonts.face(render::FontFace::body).path(), render::default_font_path);
  // The addresses are compared: the missing display font shares the body's face instead of holding
  // a second copy of the fall-back.
  EXPECT_EQ(&fonts.face(render::FontFace::display), &fonts.face(render::FontFace::body));
  EXPECT_GT(fonts.face(render::FontFace::display).line_height(20), 0) << "the fall-back measures text";
  // Only the body is put right, so the problems drop from three to two. The first set is already
  // built and is not checked again.
  files.body = render::default_font_path;
  const render::FontSet good_body(files);
  EXPECT_EQ(good_body.problems().size(), 2u) << "DejaVu itself is no problem";
}

}  // namespace
}  // namespace cy::testing
