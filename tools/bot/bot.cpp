/*
 * Runs a level's coroutine in steps from begin_frame and turns its acts into timed script lines,
 * both recorded and handed to the player. The coroutine suspends with a condition and a deadline
 * in the bot's single wait slot; begin_frame resumes it once either is met, and a missed deadline
 * throws inside it. The trace listener meanwhile gathers progress, instructions and the outcome,
 * which conditions can read and which starts the countdown to quitting.
 */
#include "bot/bot.hpp"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/object_path.hpp"
#include "platform/core/trace.hpp"
#include "platform/scene/main_camera.hpp"

namespace cy::bot {
namespace {

// Seconds the run goes on after the level's outcome, so the panels that follow are in the trace.
constexpr double kAfterOutcome = 6.0;

// A function-local static is built on first use, so registrations made during static
// initialisation find the table ready whatever the file order.
std::map<int, LevelPlay>& levels() {
  static std::map<int, LevelPlay> table;
  return table;
}

std::string number(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

}  // namespace

// The first registration of a level wins; a duplicate leaves it in place and returns false.
bool register_level(int level, LevelPlay play) { return levels().emplace(level, play).second; }

LevelPlay level_play(int level) {
  auto it = levels().find(level);
  return it == levels().end() ? nullptr : it->second;
}

Bot::Bot(World& world, InputScriptPlayer& player) : world_(world), player_(player) {
  trace::set_listener([this](std::string_view name, const nlohmann::json& fields) {
    if (name == "progress") ++tasks_;
    if (name == "instruction") instructions_.push_back(fields.value("text", ""));
    // The first outcome stays, except that later credits replace it.
    if (name == "outcome" && outcome_.empty()) outcome_ = fields.value("outcome", "");
    if (name == "credits") outcome_ = "credits";
  });
}

// The listener captures this bot, so it must not outlive it.
Bot::~Bot() { trace::set_listener(nullptr); }

GameObject* Bot::find(const std::string& path) const {
  const PathLookup r = find_active(world_, path);
  using enum PathLookup::Outcome;
  if (r.outcome == malformed || r.outcome == ambiguous) fail(r.problem);  // a fault of the bot
  return r ? r.object : nullptr;
}

// Searches one level only: "Level4/Position" finds Level4, then filters its direct children by
// name; a missing parent gives an empty list.
std::vector<GameObject*> Bot::all(const std::string& path) const {
  std::string problem;
  std::optional<ObjectPath> parsed = parse_object_path(path, problem);
  if (!parsed || parsed->steps.empty() || parsed->steps.back().index) fail("not a path to a list of objects: " + path);
  const std::string name = parsed->steps.back().name;
  const auto slash = path.rfind('/');
  std::vector<GameObject*> out;
  auto add_active = [&](GameObject* o) {
    if (o->name == name && o->active_in_hierarchy()) out.push_back(o);
  };
  if (slash == std::string::npos) {
    for (auto& r : world_.roots()) add_active(r.get());
  } else if (GameObject* parent = find(path.substr(0, slash))) {
    for (auto& c : parent->children()) add_active(c.get());
  }
  return out;
}

std::string Bot::path_of(const GameObject& object) { return path_to(object); }

GameObject& Bot::at(const std::string& path) const {
  const PathLookup found = find_active(world_, path);
  if (!found) fail(found.problem);
  return *found.object;
}

std::optional<vec2> Bot::screen_point(vec3 world_point) const {
  const vec3 s = main_camera::world_to_screen(world_, world_point);
  if (s.z <= 0) return std::nullopt;
  return vec2(s.x, s.y);
}

void Bot::act(std::string verb, std::vector<std::string> args) {
  ScriptLine line;
  // Written with four decimals, rounded down so that the replay plays it in this same frame.
  line.time = std::floor(now() * 1e4) / 1e4;
  line.verb = std::move(verb);
  line.args = std::move(args);
  line.line = static_cast<int>(recording_.size()) + 1;
  recording_.push_back(line);
  player_.add(std::move(line));
}

void Bot::axis(const std::string& name, float value) {
  // An axis not yet listed is recorded even at 0; after that only a changed value adds a line.
  for (auto& [n, v] : axes_)
    if (n == name) {
      if (v == value) return;
      v = value;
      act("axis", {name, number(value)});
      return;
    }
  axes_.emplace_back(name, value);
  act("axis", {name, number(value)});
}

void Bot::press(const std::string& path) { act("press", {path}); }
void Bot::release(const std::string& path) { act("release", {path}); }
void Bot::click(const std::string& path) { act("click", {path}); }
void Bot::pointer(const std::string& phase, vec2 p) { act("pointer", {phase, number(p.x), number(p.y)}); }
void Bot::touch(int id, const std::string& phase, vec2 p) {
  act("touch", {std::to_string(id), phase, number(p.x), number(p.y)});
}

void Bot::Wait::await_suspend(std::coroutine_handle<> h) {
  bot.waiting_ = h;
  bot.ready_ = std::move(ready);
  bot.deadline_ = deadline;
  bot.waiting_for_ = std::move(what);
}

void Bot::Wait::await_resume() const {
  if (bot.timed_out_) {
    bot.timed_out_ = false;
    bot.fail("gave up waiting for " + bot.waiting_for_ + " at " + number(static_cast<float>(bot.now())) + " s");
  }
}

Bot::Wait Bot::until(std::function<bool()> ready, double limit, std::string what) {
  return {*this, std::move(ready), now() + limit, std::move(what)};
}

// At 10 s, seconds(2) is ready from 12 s with its deadline at 13 s, so the pause ends by its
// condition; the 1e-9 absorbs rounding.
Bot::Wait Bot::seconds(double s) {
  const double end = now() + s;
  return until([this, end] { return now() + 1e-9 >= end; }, s + 1, "a pause");
}

// The condition already holds, but begin_frame tests it only on its next call.
Bot::Wait Bot::frame() {
  return until([] { return true; }, 1, "the next frame");
}

void Bot::fail(const std::string& why) const { throw BotFailure(why); }

void Bot::play(Task level) { level_ = std::move(level); }

void Bot::resume(std::coroutine_handle<> h) {
  h.resume();
  // A nested task may have been resumed, so the level's own handle tells whether the run is over.
  if (!level_.handle().done()) return;
  if (auto error = level_.handle().promise().error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      failure_ = e.what();
    }
    world_.request_quit(1);
  }
  done_ = true;
}

void Bot::begin_frame(World&) {
  last_time_ = world_.time().time;
  if (!outcome_.empty() && ended_at_ < 0) ended_at_ = now();
  // An outcome at 40 s quits from 46 s on, with code 0 only if the level's task finished without
  // failure.
  if (ended_at_ >= 0 && now() >= ended_at_ + kAfterOutcome) world_.request_quit(done_ && failure_.empty() ? 0 : 1);
  if (done_ || !level_.handle()) return;
  // The level's sub-tree comes alive in the first frame; the bot looks from the second one on.
  if (!started_) {
    if (++frames_seen_ < 2) return;
    started_ = true;
    resume(level_.handle());
    return;
  }
  if (!waiting_) return;
  const bool ready = ready_();
  // Readiness goes before the deadline, so a condition that holds on a late frame still counts.
  if (!ready && now() < deadline_) return;
  timed_out_ = !ready;
  // Emptied before resuming, because the coroutine may store its next wait here during the call.
  auto h = std::exchange(waiting_, nullptr);
  resume(h);
}

}  // namespace cy::bot
