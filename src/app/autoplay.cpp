/*
 * Plays recorded levels back to back by feeding their lines to the input script player. A scene
 * load only marks the moment; the next begin_frame looks for "Levels" and, if it is there, reads
 * the stored level's recording and shifts it to the clock of that load. Later frames look objects
 * up by path to tell a loss, a stall, a finished level or the credits, and then queue the click on
 * Next or ask the world to quit.
 */
#include "app/autoplay.hpp"

#include <cstdio>

#include "platform/core/log.hpp"
#include "platform/core/object_path.hpp"
#include "platform/core/text_file.hpp"
#include "platform/scene/main_camera.hpp"
#include "shell/preferences.hpp"

namespace cy {
namespace {

constexpr double kNextAfter = 3.0;        // seconds the complete panel shows before Next is clicked
constexpr double kCreditsSeconds = 20.0;  // how long the credits roll before the run ends
constexpr double kStallSeconds = 60.0;    // after its last input a level must have ended by then
constexpr const char* kCompletePanel = "Canvas/pnLevelComplete";
constexpr const char* kNextButton = "Canvas/pnLevelComplete/btn_Next";

}  // namespace

Autoplay::Autoplay(InputScriptPlayer& player, std::string scripts_dir)
    : player_(player), dir_(std::move(scripts_dir)) {}

// Only notes the clock and frame of the load; begin_frame starts the level, yet its script still
// counts from here.
void Autoplay::scene_replaced(World& world) {
  replaced_ = true;
  origin_ = world.time().real_time;
  origin_frame_ = world.time().frame;
}

void Autoplay::end(World& world, int code, const std::string& why) {
  if (code) log::error("autoplay: " + why);
  else log::info("autoplay: " + why);
  world.request_quit(code);
}

void Autoplay::start_level(World& world, int level) {
  char name[32];
  std::snprintf(name, sizeof name, "/level%02d.input", level);
  const std::string file = dir_ + name;
  const std::optional<std::string> text = read_text_file(file);
  if (!text) return end(world, 1, "no recording of level " + std::to_string(level) + " at " + file);
  std::vector<ScriptLine> lines;
  if (auto e = parse_input_script(*text, file, lines)) return end(world, 1, e->message);
  level_ = level;
  panel_since_ = -1;
  // A recording without lines leaves the stall limit counting from the load itself.
  script_end_ = origin_;
  for (ScriptLine& l : lines) {
    // With origin_ at 12.5, a line recorded at 2.0 plays at 14.5; if it is the last line, the
    // level counts as stalled once the clock passes 74.5.
    l.time += origin_;
    if (l.frame) *l.frame += origin_frame_;
    script_end_ = l.time;
    player_.add(std::move(l));
  }
  log::info("autoplay: level " + std::to_string(level) + " from " + file);
}

void Autoplay::begin_frame(World& world) {
  const double now = world.time().real_time;
  // The bot records in the default window; a window of another size gets its pointer scaled.
  player_.set_pointer_scale(vec2(main_camera::window_size()) / vec2(recorded_window_.first, recorded_window_.second));
  if (replaced_) {
    replaced_ = false;
    if (find_by_path(world, "Levels")) start_level(world, Preferences::Instance().Level());
    return;
  }
  if (!level_) return;
  if (find_by_path(world, "Canvas/pnGameOver")) return end(world, 1, "level " + std::to_string(level_) + " was lost");
  const bool ended = find_by_path(world, kCompletePanel) || find_by_path(world, "Canvas/Credits");
  if (!ended) {
    if (now > script_end_ + kStallSeconds) end(world, 1, "level " + std::to_string(level_) + " did not finish");
    return;
  }
  if (panel_since_ < 0) panel_since_ = now;
  if (find_by_path(world, "Canvas/Credits")) {
    if (now >= panel_since_ + kCreditsSeconds) end(world, 0, "all levels played");
  } else if (now >= panel_since_ + kNextAfter && find_by_path(world, kNextButton)) {
    ScriptLine next{now, "click", {kNextButton}, 0};
    player_.add(std::move(next));
    // Puts the wait out of reach, so later frames with the same panel don't click again;
    // start_level sets it back to -1.
    panel_since_ = now + 1e9;  // once per level
  }
}

}  // namespace cy
