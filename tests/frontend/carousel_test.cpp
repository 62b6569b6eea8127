// The level carousel on the main menu: layout, flicks, wrapping with the lock picture and
// captions, step buttons and the "Vertical" hold.
#include "frontend_fixture.hpp"
#include "shell/level_selection.hpp"
#include "shell/list_box.hpp"
#include "shell/list_position_ctrl.hpp"

namespace cy::testing {
namespace {

class Carousel : public FrontEndFixture {
 protected:
  void open(const std::function<void(ListPositionCtrl&)>& configure = {}) {
    start("MainMenu", [&] {
      ctrl = world->find_components<ListPositionCtrl>(true).at(0);
      if (configure) configure(*ctrl);
    });
    // The carousel sits on the level panel and starts when that opens.
    ASSERT_TRUE(click("Canvas/MainMenu/btn_Play"));
    frames(1);
    for (auto& b : ctrl->listBoxes) boxes.push_back(b.get());
    unit = ctrl->unitPos_L().y;
    ASSERT_GT(unit, 0);
  }
  // Slides the carousel `steps` boxes (positive: next, negative: back), letting each slide settle.
  void slide(int steps) {
    for (int i = 0; i < std::abs(steps); ++i) {
      if (steps > 0) {
        ctrl->nextContent();
      } else {
        ctrl->lastContent();
      }
      frames(36);
    }
  }
  float y(int box) const { return boxes[static_cast<size_t>(box)]->transform().local_position().y / unit; }
  std::string labels() const {
    std::string s;
    for (const ListBox* b : boxes) s += b->content->text + " ";
    return s;
  }
  // Frames run until `done` holds (at most 1000).
  int frames_until(const std::function<bool()>& done) {
    int n = 0;
    while (!done() && n < 1000) {
      frames(1);
      ++n;
    }
    return n;
  }
  // A drag of `pixels` upwards in `steps` frames; the release is taken in the next frame.
  void flick(float pixels, int steps) {
    float at = 700;
    keys.pointer("down", 600, at);
    frames(1);
    for (int i = 0; i < steps; ++i) {
      at -= pixels / static_cast<float>(steps);
      keys.pointer("move", 600, at);
      frames(1);
    }
    keys.pointer("up", 600, at);
  }
  ListPositionCtrl* ctrl = nullptr;
  std::vector<ListBox*> boxes;
  float unit = 0;
};

TEST_F(Carousel, FiveBoxesStartTwoUnitsApartWithTheMiddleLargest) {
  open();
  ASSERT_EQ(boxes.size(), 5u);
  const float expected[] = {2, 1, 0, -1, -2};
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(y(i), expected[i], 1e-4) << i;
  EXPECT_EQ(labels(), "9 10 1 2 3 ");
  const float middle = boxes[2]->transform().local_scale().x;
  EXPECT_NEAR(middle, 1.32f, 1e-4);
  for (int i : {0, 1, 3, 4}) EXPECT_LT(boxes[static_cast<size_t>(i)]->transform().local_scale().x, middle);
  // The canvas half-size in list units is half the reference height; a unit is a share of it.
  EXPECT_NEAR(ctrl->canvasMaxPos_L().y, 540, 1);
  EXPECT_NEAR(unit, ctrl->canvasMaxPos_L().y / ctrl->divideFactor, 1e-3);
}

struct FlickCase {
  bool snapping;
  int frames;
};
class Flick : public Carousel, public ::testing::WithParamInterface<FlickCase> {};

// Released within 14 frames after more than two thirds of the canvas half-size: five times the
// last frame's movement, over 70 frames (35 when snapping to the centre).
TEST_P(Flick, FastDragSlidesFiveTimesTheLastMove) {
  const bool snapping = GetParam().snapping;
  open([&](ListPositionCtrl& c) { c.alignToCenter = snapping; });
  flick(500, 5);
  const float last_move = 100.0f / unit;  // the drag's last frame, in units
  const float before = y(1);
  frames(1);  // the release, and the slide's first step: a fifth (slidingFactor) of five times the last move
  EXPECT_NEAR(y(1) - before, last_move, 1e-3);
  EXPECT_EQ(boxes[1]->slidingFramesLeft(), GetParam().frames - 1);
  const int rest = frames_until([&] { return snapping ? !ctrl->needToAlignToCenter : !boxes[1]->keepSliding(); });
  EXPECT_EQ(rest + 1, GetParam().frames);
}
INSTANTIATE_TEST_SUITE_P(Slides, Flick, ::testing::Values(FlickCase{false, 70}, FlickCase{true, 35}));

TEST_F(Carousel, SlowDragIsNoFlick) {
  open([](ListPositionCtrl& c) { c.alignToCenter = false; });
  flick(500, 20);
  frames(1);
  EXPECT_EQ(boxes[1]->slidingFramesLeft(), 34);
}

TEST_F(Carousel, SnappingEndsWithABoxExactlyInTheCentre) {
  open();
  flick(400, 4);
  frames(1);
  while (boxes[0]->keepSliding() || ctrl->needToAlignToCenter) frames(1);
  frames(40);
  float nearest = 10;
  for (int i = 0; i < 5; ++i) nearest = std::min(nearest, std::abs(y(i)));
  EXPECT_NEAR(nearest, 0, 1e-3);
}

// The wrapping box takes the entry two steps past the centre; the caption stays on the centre.
TEST_F(Carousel, WrappingToEntryThreeShowsLevelFourWhileTheCaptionNamesTheCentre) {
  set_progress(1, 2);
  open();
  const LevelSelection& menu = *world->find_component<LevelSelection>();
  ctrl->nextContent();
  frames(35);
  EXPECT_EQ(boxes[0]->getCurrentContentID(), 3);
  EXPECT_EQ(boxes[0]->content->text, "4");
  EXPECT_NEAR(y(0), -2, 1e-3);
  for (int k = 0; k < 10; ++k) EXPECT_EQ(menu.texts[static_cast<size_t>(k)]->active_self(), k == 0) << k;
  ctrl->lastContent();  // back: box 0 wraps to the top again, taking entry 8 (level 9)
  frames(35);
  EXPECT_EQ(boxes[0]->content->text, "9");
  for (int k = 0; k < 10; ++k) EXPECT_EQ(menu.texts[static_cast<size_t>(k)]->active_self(), k == 9) << k;
}

// The Play button shows the centre box's level, whichever box wrapped last, and a click does
// what the button shows: it starts that level exactly when the button is enabled.
struct CentreCase {
  int unlock;
  int steps;  // positive: nextContent, negative: lastContent
  const char* centre;
  bool open;
};
void PrintTo(const CentreCase& c, std::ostream* os) {
  *os << "unlock " << c.unlock << ", " << c.steps << " steps, centre " << c.centre;
}

class CarouselPlay : public Carousel, public ::testing::WithParamInterface<CentreCase> {};

TEST_P(CarouselPlay, ButtonFollowsTheCentreBox) {
  const CentreCase c = GetParam();
  set_progress(1, c.unlock);
  open();
  slide(c.steps);
  const LevelSelection& menu = *world->find_component<LevelSelection>();
  ASSERT_EQ(ctrl->centreBox()->content->text, c.centre);
  EXPECT_EQ(menu.btnPlay->interactable, c.open);
  EXPECT_EQ(menu.btnPlay->picture, c.open ? menu.simple : menu.buttonLock);
  click("Canvas/pnLevel/btn_PlayCarousel");
  frames(1);
  EXPECT_EQ(scene(), c.open ? "LoadingScene" : "MainMenu");
  if (c.open) {
    EXPECT_EQ(Preferences::Instance().Level(), std::stoi(c.centre));
  }
}

// The one caption shown names the centre box's level, not the level of the box that wrapped last.
TEST_P(CarouselPlay, CaptionNamesTheCentreBox) {
  const CentreCase c = GetParam();
  set_progress(1, c.unlock);
  open();
  slide(c.steps);
  ASSERT_EQ(ctrl->centreBox()->content->text, c.centre);
  std::vector<std::string> shown_captions;
  for (const auto& caption : world->find_component<LevelSelection>()->texts) {
    if (caption->active_self()) shown_captions.push_back(caption->get_component<Label>()->text);
  }
  ASSERT_EQ(shown_captions.size(), 1u);
  EXPECT_TRUE(shown_captions[0].starts_with("Level " + std::string(c.centre) + ":")) << shown_captions[0];
}

INSTANTIATE_TEST_SUITE_P(Centre, CarouselPlay,
                         ::testing::Values(CentreCase{8, -2, "9", false},  // the last box took level 7
                                           CentreCase{2, 1, "2", true},    // the last box took level 4
                                           CentreCase{2, 2, "3", false},   // level 3 is one past the unlock
                                           CentreCase{1, 0, "1", true},    // before any slide
                                           CentreCase{10, -1, "10", true}, CentreCase{9, 3, "4", true}));

TEST_F(Carousel, PlayStartsTheCentreLevelOnlyWhenItIsOpen) {
  set_progress(1, 2);
  open();
  ctrl->lastContent();  // the centre shows 10
  frames(36);
  ctrl->btnPlayCentre();
  frames(1);
  EXPECT_EQ(scene(), "MainMenu");
  ctrl->nextContent();
  frames(36);
  ctrl->nextContent();
  frames(36);  // the centre shows 2
  ctrl->btnPlayCentre();
  frames(1);
  EXPECT_EQ(scene(), "LoadingScene");
  EXPECT_EQ(Preferences::Instance().Level(), 2);
}

TEST_F(Carousel, WithButtonControlThePointerDoesNothingAndEachStepIsOneUnit) {
  open([](ListPositionCtrl& c) { c.controlByButton = true; });
  flick(500, 5);
  frames(80);
  EXPECT_NEAR(y(2), 0, 1e-4);
  ASSERT_TRUE(click("Canvas/pnLevel/Carousel/btn_Up"));
  frames(34);
  EXPECT_TRUE(boxes[2]->keepSliding());
  frames(1);
  const float expected[] = {-2, 2, 1, 0, -1};
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(y(i), expected[i], 1e-4) << i;
  ASSERT_TRUE(click("Canvas/pnLevel/Carousel/btn_Down"));
  frames(35);
  EXPECT_NEAR(y(2), 0, 1e-4);
}

TEST_F(Carousel, StepButtonsAreHiddenWhenThePointerDrives) {
  open();
  EXPECT_FALSE(shown("Canvas/pnLevel/Carousel/btn_Up"));
  EXPECT_FALSE(shown("Canvas/pnLevel/Carousel/btn_Down"));
}

TEST_F(Carousel, VerticalAxisAboveZeroHoldsTheSlideWhileItsFramesRunDown) {
  open();
  ctrl->nextContent();
  axes::set("Vertical", 1);
  frames(10);
  EXPECT_NEAR(y(2), 0, 1e-5);
  EXPECT_EQ(boxes[2]->slidingFramesLeft(), 25);
  axes::set("Vertical", 0);
  frames(25);
  EXPECT_FALSE(boxes[2]->keepSliding());
  EXPECT_NEAR(y(2), 1, 1e-4);  // the snapping end places it a whole unit on
}

}  // namespace
}  // namespace cy::testing
