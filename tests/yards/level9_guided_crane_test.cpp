// Level 9's quay crane worked the way a new player works it: reading only the guide's line and
// holding the key it names, a moment late as a person reacts. The guide leads to each container
// and its place without swinging back and forth between slewing left and right, and while a
// container hangs on the hook and its place is in reach, the place shows on the screen clear of
// every panel, bar and button drawn over the view.
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "machines/crane_guide.hpp"
#include "machines/hook.hpp"
#include "platform/core/object_path.hpp"
#include "platform/scene/main_camera.hpp"
#include "platform/scene/physics_components.hpp"
#include "platform/ui/layout.hpp"
#include "platform/ui/widgets.hpp"
#include "yard_run.hpp"

namespace cy::testing {
namespace {

constexpr glm::ivec2 kWindow{1280, 720};
constexpr float kInReach = 16;  // metres from the hook: the place the player steers for
const char* const kGuide = "Levels/Level9/QuayCrane/Controls/Guide";
// The freighter sailed to its berth and the crane's briefing closed, as the bot does it.
const char* const kToTheCrane =
    "1.05 click Canvas/MissionPanel/Card/btn_Close\n1.05 axis Vertical 1\n9.7 axis Vertical -0.4\n"
    "10.1166 axis Vertical 0\n12.6166 click Canvas/MissionPanel/Card/btn_Close\n";

bool inside(const render::Rect& r, vec2 p) {
  return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

// What is drawn over the view: every shown image smaller than a quarter of the window (the
// full-window veils and flashes are see-through), in window pixels with y up.
std::vector<std::pair<std::string, render::Rect>> overlays(World& world) {
  std::vector<std::pair<std::string, render::Rect>> out;
  for (Image* image : world.find_components<Image>()) {
    if (!image->active_and_enabled() || image->color.a < 0.05f) continue;
    const auto placed = ui::place(image->game_object(), kWindow);
    if (!placed) continue;
    const render::Rect r = placed->rect();
    if (r.width * r.height < 0.25f * kWindow.x * kWindow.y) out.emplace_back(path_to(image->game_object()), r);
  }
  return out;
}

// Where an active place within reach of a loaded hook is hidden: off the screen or under what;
// empty while every such place shows.
std::string hidden_place(World& world) {
  const Hook* hook = nullptr;
  for (Hook* h : world.find_components<Hook>())
    if (h->isPick) hook = h;
  if (!hook) return {};
  const vec3 at = hook->transform().position();
  for (BoxCollider* box : world.find_components<BoxCollider>()) {
    GameObject& place = box->game_object();
    if (!box->isTrigger || place.name != "Position" || !box->active_and_enabled()) continue;
    const vec3 ground = place.transform().position();
    if (glm::length(vec2(ground.x - at.x, ground.z - at.z)) > kInReach) continue;
    const vec3 s = main_camera::world_to_screen(world, ground);
    const vec2 up(s.x, static_cast<float>(kWindow.y) - s.y);  // y up, as the panels' rects
    if (s.z <= 0 || !inside({0, 0, float(kWindow.x), float(kWindow.y)}, up)) return path_to(place) + " off the screen";
    for (const auto& [what, r] : overlays(world))
      if (inside(r, up)) return path_to(place) + " under " + what;
  }
  return {};
}

struct Player {
  double reaction;     // seconds from the guide's new line to the player's keys
  int slew_reversals;  // at most, over both containers: a late hand overshoots a little
};
void PrintTo(const Player& p, std::ostream* os) { *os << p.reaction << " s reaction"; }

class GuidedQuayCrane : public ::testing::TestWithParam<Player> {};

TEST_P(GuidedQuayCrane, LeadsToEveryPlaceWithoutSwingingAndTheHUDLeavesThePlaceInView) {
  main_camera::set_window_size(kWindow);
  const auto script = std::filesystem::temp_directory_path() / ("craneyard-quay-" + std::to_string(::getpid()));
  std::ofstream(script) << kToTheCrane;
  YardRun run("GamePlay", script.string());
  std::filesystem::remove(script);
  ASSERT_EQ(run.error(), "");
  Preferences::Instance().Level(9);
  Preferences::Instance().LevelUnlock(9);
  run.play(13);
  RawInputSink keys = run.input().script_sink();
  const std::regex key_in_brackets(R"(\(([A-Z])\))");
  std::deque<std::pair<double, std::string>> seen;  // what the guide said, and when
  std::string held, hidden, last_slew;
  int slew_reversals = 0;
  auto* bar = run.world().find_component<ProgressBar>();
  ASSERT_NE(bar, nullptr);
  const int before = bar->currCount;
  while (run.world().time().real_time < 75 && bar->currCount < before + 2) {
    const double now = run.world().time().real_time;
    const PathLookup found = find_active(run.world(), kGuide);
    const CraneGuide* guide = found ? found.object->get_component<CraneGuide>() : nullptr;
    const std::string text = guide ? guide->text() : "";
    std::smatch m;
    const std::string key = std::regex_search(text, m, key_in_brackets) ? m[1].str() : "";
    if (key == "J" || key == "L") {
      if (!last_slew.empty() && key != last_slew) ++slew_reversals;
      last_slew = key;
    } else if (text.find("Lower") != std::string::npos) {
      last_slew.clear();  // over the load or the place: the next slew is a new leg
    }
    seen.emplace_back(now, key);
    // The player acts on what the guide said a reaction time ago.
    while (seen.size() > 1 && seen[1].first <= now - GetParam().reaction) seen.pop_front();
    const std::string act = seen.front().second;
    if (act != held) {
      if (!held.empty()) {
        keys.key(held, false);
        run.play(now + 1.0 / 60);
      }
      if (!act.empty()) keys.key(act, true);
      held = act;
    }
    run.play(run.world().time().real_time + 1.0 / 60);
    if (hidden.empty()) {
      hidden = hidden_place(run.world());
      if (!hidden.empty()) hidden += " at " + std::to_string(run.world().time().time) + " s";
    }
  }
  EXPECT_EQ(bar->currCount, before + 2) << "both containers set on their places";
  EXPECT_LE(slew_reversals, GetParam().slew_reversals) << "the guide swung between slewing left and right";
  EXPECT_EQ(hidden, "");
}

INSTANTIATE_TEST_SUITE_P(Reactions, GuidedQuayCrane, ::testing::Values(Player{0.0, 1}, Player{0.25, 2}, Player{0.5, 4}),
                         [](const ::testing::TestParamInfo<Player>& player) {
                           return "ReactingIn" + std::to_string(static_cast<int>(player.param.reaction * 1000)) + "ms";
                         });

}  // namespace
}  // namespace cy::testing
