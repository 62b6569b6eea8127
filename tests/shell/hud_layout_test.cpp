// The progress bar and the tutorial hints sit at the screen's edges, clear of the middle of the
// view where the player works, on a desktop window and on a phone held sideways; while paused no
// hint or card of game play runs through the pause panel.
#include "platform/core/object_path.hpp"
#include "platform/ui/layout.hpp"
#include "shell_fixture.hpp"

namespace cy::testing {
namespace {

using HudLayout = GamePlayFixture;

bool overlap(const render::Rect& a, const render::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(HudLayout, TheProgressBarAndTheHintsStayOutOfTheMiddleOfTheView) {
  start(1, 1);
  GameObject* tutorial = find_by_path(*world, "Canvas/Tutorial");
  ASSERT_TRUE(tutorial);
  std::vector<GameObject*> shown{find_by_path(*world, "Canvas/pnGamePlay/Progress")};
  for (size_t i = 0; GameObject* message = tutorial->transform().child(i); ++i) {
    message->set_active(true);
    shown.push_back(message);
  }
  ASSERT_GE(shown.size(), 10u);
  for (glm::ivec2 window : {glm::ivec2(1280, 720), glm::ivec2(844, 390)}) {
    const float w = static_cast<float>(window.x), h = static_cast<float>(window.y);
    // The top strip's middle third is where the view looks far ahead (and the objective pointer).
    const render::Rect top_middle{w / 3, 0.88f * h, w / 3, 0.12f * h};
    for (GameObject* o : shown) {
      ASSERT_TRUE(o);
      const render::Rect r = ui::place(*o, window)->rect();
      const std::string where = path_to(*o) + " at " + std::to_string(window.x) + "x" + std::to_string(window.y);
      const bool in_top_strip = r.y >= 0.88f * h, in_bottom_strip = r.y + r.height <= 0.22f * h;
      EXPECT_TRUE(in_top_strip || in_bottom_strip)
          << where << " reaches into the view: y " << r.y << ", height " << r.height;
      EXPECT_FALSE(in_top_strip && overlap(r, top_middle)) << where << " covers the middle of the top edge";
    }
  }
}

// Every active label with text, its path and where it is drawn.
std::vector<std::pair<const Label*, render::Rect>> texts_on_screen(World& world, glm::ivec2 window) {
  std::vector<std::pair<const Label*, render::Rect>> out;
  for (const Label* l : world.find_components<Label>())
    if (!l->text.empty() && l->enabled())
      if (auto p = ui::place(l->game_object(), window)) out.emplace_back(l, p->rect());
  return out;
}

// No active text outside the panel runs through the panel's title or buttons.
void expect_no_text_through(World& world, const char* panel_path) {
  GameObject* panel = find_by_path(world, panel_path);
  ASSERT_TRUE(panel) << panel_path;
  for (glm::ivec2 window : {glm::ivec2(1280, 720), glm::ivec2(844, 390)}) {
    std::vector<render::Rect> ours;  // the panel's title and buttons
    for (const auto& child : panel->children()) ours.push_back(ui::place(*child, window)->rect());
    for (const auto& [label, r] : texts_on_screen(world, window)) {
      if (path_to(label->game_object()).starts_with(path_to(*panel) + "/")) continue;
      for (const render::Rect& mine : ours)
        EXPECT_FALSE(overlap(r, mine)) << path_to(label->game_object()) << " (\"" << label->text << "\") runs through "
                                       << panel_path << " at " << window.x << "x" << window.y;
    }
  }
}

// Shows the stage (empty: the level's start) as play would, with the first tutorial message up.
void show_stage_with_hints(World& world, const char* stage_path) {
  if (*stage_path) {
    std::string error;
    const PathLookup stage = find_object(*parse_object_path(stage_path, error), world);
    ASSERT_TRUE(stage.object) << stage_path;
    stage.object->set_active(true);
  }
  find_by_path(world, "Canvas/Tutorial")->transform().child(0)->set_active(true);
}

struct PausedLevel {
  int level;
  const char* stage;  // a stage with a hint card, shown as play would show it; empty: the start
};

TEST_F(HudLayout, WhilePausedNoHintRunsThroughThePausePanel) {
  for (const PausedLevel& c :
       {PausedLevel{1, ""}, PausedLevel{6, "Levels/Level6/DragView"}, PausedLevel{7, "Levels/Level7/ExcavatorStage"},
        PausedLevel{9, "Levels/Level9/UnloadStage"}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    start(c.level, c.level);
    show_stage_with_hints(*world, c.stage);
    frames(2);
    const std::vector<std::pair<const Label*, render::Rect>> before = texts_on_screen(*world, {1280, 720});
    ASSERT_TRUE(!*c.stage || world->find("Hint")) << "the stage's hint card is up";
    gm->btn_pause();
    frames(2);
    expect_no_text_through(*world, "Canvas/pnPause");
    gm->btn_resume();
    frames(1);
    const std::vector<std::pair<const Label*, render::Rect>> after = texts_on_screen(*world, {1280, 720});
    EXPECT_EQ(after.size(), before.size()) << "resume shows the hints again";
  }
}

// The hints go with the game play when a level ends: none runs through Level Complete or Game Over.
TEST_F(HudLayout, NoHintRunsThroughAnOutcomePanel) {
  for (bool won : {true, false}) {
    SCOPED_TRACE(won ? "level complete" : "game over");
    start(9, 9);
    show_stage_with_hints(*world, "Levels/Level9/UnloadStage");
    frames(2);
    ASSERT_TRUE(world->find("Hint")) << "the stage's hint card is up";
    won ? gm->LevelComplete() : gm->GameOver();
    advance(3.1);
    expect_no_text_through(*world, won ? "Canvas/pnLevelComplete" : "Canvas/pnGameOver");
  }
}

}  // namespace
}  // namespace cy::testing
