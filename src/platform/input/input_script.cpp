/*
 * Turns script text into checked lines and plays them against a world. parse_input_script reads
 * the moment of each line, tests its order against the lines above and hands it to
 * check_script_line, which stores the parsed numbers, path and call argument in the line itself.
 * InputScriptPlayer then works through its lines with one index, running those that are due at
 * each begin_frame. run uses the stored values without testing them, so a line must pass
 * check_script_line before it is played. A bad path or axis name met while playing ends the run,
 * while a missing device or component is only logged.
 */
#include "platform/input/input_script.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "platform/core/log.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/suggest.hpp"
#include "platform/core/trace.hpp"
#include "platform/devices/key_names.hpp"
#include "platform/input/axes.hpp"
#include "platform/input/axis_name.hpp"
#include "platform/ui/pointer.hpp"
#include "platform/ui/widgets.hpp"

namespace cy {
namespace {

// What a number in a script may be: a range, and whether it must be whole.
struct NumberRule {
  // Both ends are allowed values. They are doubles, so the int limits used below are held exactly
  // and a value that passes can be cast to int.
  double min, max;
  bool whole = false;
};
constexpr double kMaxTime = 1e9;                // seconds; about 30 years
constexpr double kMaxPosition = 1e6;            // pixels, far outside any window
// The division is done in float and then widened, giving about 0.01666666754, slightly more than
// 1/60. Sixty frames therefore add up to about 1.00000005 s, and headless_frame has to count with
// this same value to agree with the clock.
constexpr double kFrameSeconds = 1.0f / 60.0f;  // a headless frame, as the clock adds it up
constexpr NumberRule kTimeRule{0, kMaxTime};
constexpr NumberRule kFrameRule{1, kMaxTime * 60, true};
constexpr NumberRule kAxisRule{-1, 1};
constexpr NumberRule kPositionRule{-kMaxPosition, kMaxPosition};
constexpr NumberRule kTouchIdRule{0, std::numeric_limits<int>::max(), true};
constexpr NumberRule kIntegerArgRule{std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), true};
constexpr NumberRule kNumberArgRule{-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};

// The one reader of every number in a script: the whole word must be a finite number within the
// rule, and one that the float or int it becomes holds (no value below the smallest float but 0).
// Returns the problem, or "" with the value in `out`.
std::string read_number(const std::string& text, const NumberRule& rule, double& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  // The parse must reach the end of the word, so "12px" is refused. The out-of-range result is let
  // through here only to get its own message on the next line.
  if (p != end || (ec != std::errc() && ec != std::errc::result_out_of_range) || text.empty()) return "is not a number";
  // from_chars leaves `out` unchanged in this case, so the tests of the value have to come after
  // this one.
  if (ec == std::errc::result_out_of_range) return "is out of range";
  // from_chars accepts "inf" and "nan". A NaN would also pass the range test below, because both
  // of its comparisons are false.
  if (!std::isfinite(out)) return "is not a finite number";
  // For example 1e-50 is a valid double but would become 0 as a float, so the script has to say 0
  // outright.
  if (out != 0 && std::abs(out) < std::numeric_limits<float>::min()) return "is too close to 0 (write 0)";
  if (rule.whole && out != std::floor(out)) return "is not a whole number";
  if (out < rule.min || out > rule.max) {
    char range[96];
    std::snprintf(range, sizeof range, "is outside %.10g to %.10g", rule.min, rule.max);
    return range;
  }
  return {};
}

// The counts cover the words after the verb, without the time.
struct VerbShape {
  const char* verb;
  size_t min_args, max_args;
  const char* usage;
};
// check_script_line refuses a verb that has no row here. The counts are also what lets check_args
// and run index `args` directly, so a new verb needs a row here as well as a branch in run.
constexpr VerbShape kVerbs[] = {
    {"axis", 2, 2, "axis NAME VALUE"},
    {"press", 1, 1, "press PATH"},
    {"release", 1, 1, "release PATH"},
    {"click", 1, 1, "click PATH"},
    {"key", 1, 1, "key NAME"},
    {"keydown", 1, 1, "keydown NAME"},
    {"keyup", 1, 1, "keyup NAME"},
    {"pointer", 3, 3, "pointer down|move|up X Y"},
    {"touch", 4, 4, "touch ID began|moved|ended X Y"},
    {"call", 3, 4, "call PATH COMPONENT OPERATION [ARG]"},
};

// Reads args[from..] as numbers into `line.numbers`; the problem names `what`.
std::string read_numbers(ScriptLine& l, size_t from, const NumberRule& rule, const char* what) {
  // Runs to the last argument, so `from` decides what numbers[0] means: for "touch 0 began 5 6" it
  // is 2, and numbers becomes {5, 6}.
  for (size_t i = from; i < l.args.size(); ++i) {
    double v = 0;
    if (auto problem = read_number(l.args[i], rule, v); !problem.empty())
      return std::string(what) + " \"" + l.args[i] + "\" " + problem;
    l.numbers.push_back(static_cast<float>(v));
  }
  return {};
}

// Resolves the component type and then the operation on it, so a misspelt name fails when the
// script is read. The object is not looked at here; whether it has the component is found out in
// run.
std::string check_call(ScriptLine& l) {
  const TypeInfo* type = Registry::find(l.args[1]);
  if (!type) return "unknown component type \"" + l.args[1] + "\"" + did_you_mean(l.args[1], Registry::names());
  const OpInfo* op = type->op(l.args[2]);
  if (!op) return "no operation \"" + l.args[2] + "\" on " + type->name + did_you_mean(l.args[2], type->op_names());
  // True when the operation and the line disagree: an operation without an argument needs exactly
  // three words, and any other needs the fourth.
  if ((op->arg == ArgKind::none) != (l.args.size() == 3))
    return type->name + "." + op->name + " takes " + arg_kind_name(op->arg);
  if (l.args.size() == 3) return {};
  const std::string& text = l.args[3];
  // Numbers go through read_number so that calls follow the same rules as the rest of the script.
  // The range test comes before the cast because converting a double that an int cannot hold is
  // undefined.
  if (op->arg == ArgKind::integer || op->arg == ArgKind::number) {
    double v = 0;
    const bool whole = op->arg == ArgKind::integer;
    if (auto problem = read_number(text, whole ? kIntegerArgRule : kNumberArgRule, v); !problem.empty())
      return "argument \"" + text + "\" " + problem;
    l.arg.kind = op->arg;
    if (whole) l.arg.i = static_cast<int>(v);
    else l.arg.f = static_cast<float>(v);
  } else if (!parse_arg(op->arg, text, l.arg)) {
    return "\"" + text + "\" is not " + arg_kind_name(op->arg);
  }
  return {};
}

// Checks the arguments and reads their values into the line.
std::string check_args(ScriptLine& l) {
  // A line can be checked twice, for instance when a parsed line is passed to add. read_numbers
  // appends, so without the clear the old values would stay in front.
  l.numbers.clear();
  l.path.reset();
  if (l.verb == "press" || l.verb == "release" || l.verb == "click" || l.verb == "call") {
    std::string problem;
    // The path is the first argument of all four verbs. run dereferences l.path for them, so an
    // unreadable path must fail here.
    l.path = parse_object_path(l.args[0], problem);
    if (!l.path) return problem;
  }
  if (l.verb == "axis") return read_numbers(l, 1, kAxisRule, "axis value");
  if (l.verb == "key" || l.verb == "keydown" || l.verb == "keyup") {
    try {
      // Only the exception matters and the key itself is dropped; run passes the name on as text.
      devices::key_from_name(device_key_name(l.args[0]));
    } catch (const std::invalid_argument&) {
      return "unknown key \"" + l.args[0] + "\" (keys are named as SDL names them, with _ for a space)";
    }
  }
  if (l.verb == "pointer") {
    // Checked here because the sink that InputSystem supplies takes any word other than "down" and
    // "up" as a move.
    if (l.args[0] != "down" && l.args[0] != "move" && l.args[0] != "up")
      return "pointer phase must be down, move or up";
    return read_numbers(l, 1, kPositionRule, "pointer position");
  }
  if (l.verb == "touch") {
    double id = 0;
    if (auto problem = read_number(l.args[0], kTouchIdRule, id); !problem.empty())
      return "touch id \"" + l.args[0] + "\" " + problem;
    l.touch_id = static_cast<int>(id);
    if (l.args[1] != "began" && l.args[1] != "moved" && l.args[1] != "ended")
      return "touch phase must be began, moved or ended";
    return read_numbers(l, 2, kPositionRule, "touch position");
  }
  if (l.verb == "call") return check_call(l);
  return {};
}

// Reads the moment a line runs: TIME in seconds, or @FRAME.
std::string read_moment(const std::string& text, ScriptLine& line) {
  double v = 0;
  if (text.starts_with('@')) {
    if (auto problem = read_number(text.substr(1), kFrameRule, v); !problem.empty())
      return "frame \"" + text + "\" " + problem + " (frames count from @1)";
    line.frame = static_cast<uint64_t>(v);
    // For "@61" this gives 61 x 0.01666666754, about 1.0166667 s. Scheduling goes by the frame,
    // not by this time.
    line.time = static_cast<double>(*line.frame) * kFrameSeconds;
    return {};
  }
  if (auto problem = read_number(text, kTimeRule, v); !problem.empty())
    return "time \"" + text + "\" " + problem + " (seconds, or @FRAME)";
  line.time = v;
  return {};
}

// The frame a line runs in on the deterministic clock.
uint64_t headless_frame(const ScriptLine& l) {
  // Finds the first frame whose end, plus the slack, reaches the line's time. For 1.016667 the
  // estimate is floor(60.99996) = 60; frame 60 ends at about 1.00000005, which is too early, so
  // the loop steps to 61. The max with 0.0 matters at time 0, where the floor is -1 and a cast to
  // unsigned would be undefined.
  if (l.frame) return *l.frame;
  uint64_t n = static_cast<uint64_t>(std::max(0.0, std::floor((l.time - kScriptTimeSlack) / kFrameSeconds)));
  while (static_cast<double>(n) * kFrameSeconds + kScriptTimeSlack < l.time) ++n;
  // Frames count from 1, so a line at time 0 runs in the first frame.
  return std::max<uint64_t>(n, 1);
}

}  // namespace

std::string script_key_name(std::string name) {
  // A name of one character is the key itself, so "_" must stay the underscore key and not turn
  // into a space.
  if (name.size() > 1) std::replace(name.begin(), name.end(), ' ', '_');
  return name;
}
std::string device_key_name(std::string name) {
  if (name.size() > 1) std::replace(name.begin(), name.end(), '_', ' ');
  return name;
}

// Parsing and add both come through here. The argument count is tested before check_args, which
// indexes `args` without looking at its size.
std::string check_script_line(ScriptLine& line) {
  const VerbShape* shape = nullptr;
  for (auto& v : kVerbs)
    if (line.verb == v.verb) shape = &v;
  if (!shape) return "unknown verb \"" + line.verb + "\"";
  if (line.args.size() < shape->min_args || line.args.size() > shape->max_args)
    return std::string("expected: TIME ") + shape->usage;
  return check_args(line);
}

// Stops at the first problem. Lines are appended to `out` as they pass, so after an error it still
// holds those that came before.
std::optional<ScriptError> parse_input_script(const std::string& text, const std::string& file,
                                              std::vector<ScriptLine>& out) {
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  double last_time = 0;
  uint64_t last_frame = 0;
  while (std::getline(in, raw)) {
    ++number;
    // The cut is made at the first '#' wherever it stands, so no argument can contain one.
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
    std::istringstream words(raw);
    std::string time_text;
    // Blank and comment lines are skipped after being counted, which keeps the line numbers in
    // messages right.
    if (!(words >> time_text)) continue;
    auto fail = [&](const std::string& problem) {
      return ScriptError{file + ":" + std::to_string(number) + ": " + problem};
    };
    ScriptLine line;
    line.line = number;
    if (auto problem = read_moment(time_text, line); !problem.empty()) return fail(problem);
    // Two tests are needed. 1.010 followed by 1.005 falls in frame 61 both times, so only the
    // times show the step back. "@61" followed by 1.0 mixes the two forms, and only the frames, 61
    // and then 60, show it. The order matters because the player looks no further than its next
    // line.
    if (!line.frame && line.time < last_time) return fail("times must not go backwards");
    if (headless_frame(line) < last_frame) return fail("this line comes before the frame of the line above");
    if (!line.frame) last_time = line.time;
    last_frame = headless_frame(line);
    if (!(words >> line.verb)) return fail("a verb must follow the time");
    // Words are split at white space, so an argument cannot contain a space.
    for (std::string w; words >> w;) line.args.push_back(w);
    if (auto problem = check_script_line(line); !problem.empty()) return fail(problem);
    out.push_back(std::move(line));
  }
  return std::nullopt;
}

// The lines are taken as already checked; unlike add, this does not check them.
InputScriptPlayer::InputScriptPlayer(std::vector<ScriptLine> lines, std::string file, RawInputSink sink)
    : lines_(std::move(lines)), file_(std::move(file)), sink_(std::move(sink)) {}

void InputScriptPlayer::add(ScriptLine line) {
  if (auto problem = check_script_line(line); !problem.empty())
    return log::error(file_ + ": line not played: " + line.verb + ": " + problem);
  lines_.push_back(std::move(line));
}

bool InputScriptPlayer::due(const ScriptLine& l, const Time& now) {
  // A frame that has already passed also counts as due, so a line added late runs at the player's
  // next turn and is not lost.
  return l.frame ? *l.frame <= now.frame : l.time <= now.real_time + kScriptTimeSlack;
}

// Several lines may run in one frame. The index moves on before run starts, so a line that fails
// is not tried again, and once failure_ is set nothing more is played.
void InputScriptPlayer::begin_frame(World& world) {
  while (failure_.empty() && next_ < lines_.size() && due(lines_[next_], world.time())) run(world, lines_[next_++]);
}

void InputScriptPlayer::run(World& world, const ScriptLine& l) {
  const std::string where = file_ + ":" + std::to_string(l.line) + ": ";
  // A path that finds no object, or more than one, is a fault of the script: the run stops with it.
  auto stop = [&](const std::string& problem) {
    // The stored text ends the loop in begin_frame, and the quit request carries exit code 1.
    failure_ = where + problem;
    log::error(failure_);
    world.request_quit(1);
  };
  auto object_at = [&]() -> GameObject* {
    // Looked up when the line runs, so a path may name an object that an earlier line brought into
    // being.
    const PathLookup found = find_active(world, *l.path);
    if (found) return found.object;
    stop(found.problem);
    return nullptr;
  };
  auto each_handler = [](GameObject& o, auto&& fn) {
    // Every active, enabled handler on the object gets the event, but none on its parents or
    // children.
    for (auto& c : o.components())
      if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->active_and_enabled()) fn(*h);
  };
  if (l.verb == "axis") {
    // A misspelt axis would move nothing and the replay would fail far from its cause.
    if (std::find(declared_axes_seen_.begin(), declared_axes_seen_.end(), l.args[0]) == declared_axes_seen_.end()) {
      if (const std::string problem = undeclared_axis(world, l.args[0]); !problem.empty()) return stop(problem);
      // Only names that passed are kept, so the bindings are searched once for each axis name and
      // not for every line.
      declared_axes_seen_.push_back(l.args[0]);
    }
    axes::set(l.args[0], l.numbers[0]);
  } else if (l.verb == "press" || l.verb == "release") {
    if (GameObject* o = object_at()) {
      PointerEvent e;
      if (l.verb == "press") each_handler(*o, [&](PointerHandler& h) { h.on_pointer_down(e); });
      else each_handler(*o, [&](PointerHandler& h) { h.on_pointer_up(e); });
    }
  } else if (l.verb == "click") {
    if (GameObject* o = object_at()) {
      PointerEvent e;
      // A button that refuses the click is only noted in the log. The script goes on, and the
      // handlers below are called either way.
      if (auto* b = o->get_component<Button>(); b && !b->click())
        log::info(where + "button " + l.args[0] + " ignored the click");
      each_handler(*o, [&](PointerHandler& h) { h.on_pointer_click(e); });
    }
  } else if (l.verb == "call") {
    if (GameObject* o = object_at()) {
      const TypeInfo* type = Registry::find(l.args[1]);
      Component* target = nullptr;
      // The type must match exactly, and with several components of that type the last one is
      // used.
      for (auto& c : o->components())
        if (c->type() == type) target = c.get();
      if (!target) {
        log::error(where + l.args[0] + " has no " + l.args[1]);
        return;
      }
      json returned;
      // Only a call that succeeds is traced, with a null "arg" when the line gave none.
      if (call_operation(*target, l.args[2], l.arg, &returned))
        trace::event("call", {{"path", l.args[0]},
                              {"component", l.args[1]},
                              {"op", l.args[2]},
                              {"arg", l.args.size() == 4 ? json(l.args[3]) : json()},
                              {"returned", returned}});
    }
  } else if (l.verb == "key") {
    // A sink's functions may be empty, as in the default sink, and calling an empty std::function
    // throws. The line is then logged and passed over, and the script continues.
    if (sink_.key_tap) sink_.key_tap(l.args[0]);
    else log::error(where + "keys need the input devices, which this run does not have");
  } else if (l.verb == "keydown" || l.verb == "keyup") {
    if (sink_.key) sink_.key(l.args[0], l.verb == "keydown");
    else log::error(where + "keys need the input devices, which this run does not have");
  } else if (l.verb == "pointer") {
    // With a scale of 2, for a replay in a window twice as large, a recorded x of 100 reaches the
    // device as 200.
    if (sink_.pointer) sink_.pointer(l.args[0], l.numbers[0] * pointer_scale_.x, l.numbers[1] * pointer_scale_.y);
    else log::error(where + "the pointer needs the input devices, which this run does not have");
  } else if (l.verb == "touch") {
    if (sink_.touch)
      sink_.touch(l.touch_id, l.args[1], l.numbers[0] * pointer_scale_.x, l.numbers[1] * pointer_scale_.y);
    else log::error(where + "touches need the input devices, which this run does not have");
  }
}

}  // namespace cy
