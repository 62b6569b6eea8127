#pragma once
// The bot player: a development tool that plays a level as a person would. It reads the world
// (where things are, which panels show, what the trace reports) but acts only through the
// touch-control rig and the on-screen widgets, and every act is a line of an input script that it
// records, so the game replays the same session on the deterministic clock without the bot.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bot/task.hpp"
#include "platform/core/math.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input_script.hpp"

namespace cy::bot {

class Bot : public System {
 public:
  Bot(World& world, InputScriptPlayer& player);
  ~Bot() override;

  // --- Reading the world (never changing it).
  World& world() const { return world_; }
  double now() const { return world_.time().real_time; }  // real seconds since the level started
  GameObject* find(const std::string& path) const;        // the active object at a scene path, or null
  GameObject& at(const std::string& path) const;          // as find; a missing object fails the run
  static std::string path_of(const GameObject& object);   // its path from the top of the scene
  // Every active object the path's last step names ("Level4/Position": all the active markers).
  std::vector<GameObject*> all(const std::string& path) const;
  bool active(const std::string& path) const { return find(path) != nullptr; }
  vec3 position(const std::string& path) const { return at(path).transform().position(); }
  vec3 forward(const std::string& path) const { return at(path).transform().forward(); }
  int tasks() const { return tasks_; }  // progress reports so far
  const std::vector<std::string>& instructions() const { return instructions_; }
  const std::string& outcome() const { return outcome_; }  // "complete", "over", "credits"; empty while playing
  // Window pixels of a world point through the main camera; none when it is behind the camera.
  std::optional<vec2> screen_point(vec3 world_point) const;

  // --- Acting as a person would; each act is recorded.
  void axis(const std::string& name, float value);  // a rig axis (recorded when it changes)
  void press(const std::string& path);
  void release(const std::string& path);
  void click(const std::string& path);
  void pointer(const std::string& phase, vec2 pixels);        // down, move, up
  void touch(int id, const std::string& phase, vec2 pixels);  // began, moved, ended

  // --- Waiting, inside a Task: `co_await bot.until(...)`.
  struct Wait {
    Bot& bot;
    std::function<bool()> ready;
    double deadline;
    std::string what;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const;
  };
  // Until `ready` holds; after `limit` seconds the run fails, naming `what`.
  Wait until(std::function<bool()> ready, double limit, std::string what = "a condition");
  Wait seconds(double s);
  Wait frame();
  [[noreturn]] void fail(const std::string& why) const;

  // --- The run.
  void play(Task level);
  bool done() const { return done_; }
  const std::string& failure() const { return failure_; }
  const std::vector<ScriptLine>& recording() const { return recording_; }
  double played_seconds() const { return last_time_; }  // game time the run reached
  void begin_frame(World& world) override;

 private:
  void act(std::string verb, std::vector<std::string> args);
  void resume(std::coroutine_handle<> h);

  World& world_;
  InputScriptPlayer& player_;
  std::vector<ScriptLine> recording_;
  std::vector<std::pair<std::string, float>> axes_;  // last recorded value of each axis
  Task level_;
  bool started_ = false, done_ = false;
  int frames_seen_ = 0;
  std::string failure_;
  std::coroutine_handle<> waiting_;
  std::function<bool()> ready_;
  double deadline_ = 0;
  std::string waiting_for_;
  bool timed_out_ = false;
  double ended_at_ = -1;
  double last_time_ = 0;  // real time the level's outcome came
  int tasks_ = 0;
  std::vector<std::string> instructions_;
  std::string outcome_;
};

// The levels the bot can play: one file under tools/bot/levels/ each.
using LevelPlay = Task (*)(Bot&);
bool register_level(int level, LevelPlay play);
LevelPlay level_play(int level);

}  // namespace cy::bot

// CY_BOT_LEVEL(4) { ... } defines how the bot plays level 4: the body of `Task play(Bot& bot)`.
#define CY_BOT_LEVEL(N)                                                                                             \
  static ::cy::bot::Task cy_bot_level_##N(::cy::bot::Bot& bot);                                                     \
  [[maybe_unused]] static const bool cy_bot_level_registered_##N = ::cy::bot::register_level(N, &cy_bot_level_##N); \
  static ::cy::bot::Task cy_bot_level_##N(::cy::bot::Bot& bot)
