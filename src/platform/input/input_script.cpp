#include "platform/input/input_script.hpp"

#include <charconv>
#include <sstream>

#include "platform/core/log.hpp"
#include "platform/core/registry.hpp"
#include "platform/input/axes.hpp"
#include "platform/ui/pointer.hpp"
#include "platform/ui/widgets.hpp"

namespace cy {
namespace {
bool parse_number(const std::string& s, double& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

struct VerbShape {
  const char* verb;
  size_t min_args, max_args;
  const char* usage;
};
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

std::string check_args(const ScriptLine& l) {
  double x;
  if (l.verb == "axis" && !parse_number(l.args[1], x)) return "axis value \"" + l.args[1] + "\" is not a number";
  if (l.verb == "pointer") {
    if (l.args[0] != "down" && l.args[0] != "move" && l.args[0] != "up")
      return "pointer phase must be down, move or up";
    if (!parse_number(l.args[1], x) || !parse_number(l.args[2], x)) return "pointer position must be two numbers";
  }
  if (l.verb == "touch") {
    if (!parse_number(l.args[0], x)) return "touch id must be a number";
    if (l.args[1] != "began" && l.args[1] != "moved" && l.args[1] != "ended")
      return "touch phase must be began, moved or ended";
    if (!parse_number(l.args[2], x) || !parse_number(l.args[3], x)) return "touch position must be two numbers";
  }
  if (l.verb == "call") {
    const TypeInfo* type = Registry::find(l.args[1]);
    if (!type) return "unknown component type \"" + l.args[1] + "\"";
    const OpInfo* op = type->op(l.args[2]);
    if (!op) return "no operation \"" + l.args[2] + "\" on " + type->name;
    Arg arg;
    if ((op->arg == ArgKind::none) != (l.args.size() == 3))
      return type->name + "." + op->name + " takes " + arg_kind_name(op->arg);
    if (l.args.size() == 4 && !parse_arg(op->arg, l.args[3], arg))
      return "\"" + l.args[3] + "\" is not " + arg_kind_name(op->arg);
  }
  return {};
}
}  // namespace

std::optional<ScriptError> parse_input_script(const std::string& text, const std::string& file,
                                              std::vector<ScriptLine>& out) {
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  double last_time = 0;
  while (std::getline(in, raw)) {
    ++number;
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
    std::istringstream words(raw);
    std::string time_text;
    if (!(words >> time_text)) continue;
    auto fail = [&](const std::string& problem) {
      return ScriptError{file + ":" + std::to_string(number) + ": " + problem};
    };
    ScriptLine line;
    line.line = number;
    if (!parse_number(time_text, line.time) || line.time < 0)
      return fail("\"" + time_text + "\" is not a time in seconds");
    if (line.time < last_time) return fail("times must not go backwards");
    last_time = line.time;
    if (!(words >> line.verb)) return fail("a verb must follow the time");
    for (std::string w; words >> w;) line.args.push_back(w);
    const VerbShape* shape = nullptr;
    for (auto& v : kVerbs)
      if (line.verb == v.verb) shape = &v;
    if (!shape) return fail("unknown verb \"" + line.verb + "\"");
    if (line.args.size() < shape->min_args || line.args.size() > shape->max_args)
      return fail(std::string("expected: TIME ") + shape->usage);
    if (auto e = check_args(line); !e.empty()) return fail(e);
    out.push_back(std::move(line));
  }
  return std::nullopt;
}

GameObject* find_by_path(World& world, const std::string& path) {
  GameObject* current = nullptr;
  std::string_view rest = path;
  while (!rest.empty()) {
    const auto slash = rest.find('/');
    const std::string_view step = rest.substr(0, slash);
    GameObject* next = nullptr;
    if (!current) {
      for (auto& r : world.roots())
        if (r->name == step && r->active_in_hierarchy()) {
          next = r.get();
          break;
        }
    } else {
      for (auto& c : current->children())
        if (c->name == step && c->active_in_hierarchy()) {
          next = c.get();
          break;
        }
    }
    if (!next) return nullptr;
    current = next;
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  }
  return current;
}

InputScriptPlayer::InputScriptPlayer(std::vector<ScriptLine> lines, std::string file, RawInputSink sink)
    : lines_(std::move(lines)), file_(std::move(file)), sink_(std::move(sink)) {}

void InputScriptPlayer::add(ScriptLine line) { lines_.push_back(std::move(line)); }

void InputScriptPlayer::begin_frame(World& world) {
  while (next_ < lines_.size() && lines_[next_].time <= world.time().real_time + 1e-6) run(world, lines_[next_++]);
}

void InputScriptPlayer::run(World& world, const ScriptLine& l) {
  const std::string where = file_ + ":" + std::to_string(l.line) + ": ";
  auto object_at = [&](const std::string& path) -> GameObject* {
    GameObject* o = find_by_path(world, path);
    if (!o) log::error(where + "no active object at " + path);
    return o;
  };
  auto each_handler = [](GameObject& o, auto&& fn) {
    for (auto& c : o.components())
      if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->active_and_enabled()) fn(*h);
  };
  if (l.verb == "axis") {
    axes::set(l.args[0], std::stof(l.args[1]));
  } else if (l.verb == "press" || l.verb == "release") {
    if (GameObject* o = object_at(l.args[0])) {
      PointerEvent e;
      if (l.verb == "press") each_handler(*o, [&](PointerHandler& h) { h.on_pointer_down(e); });
      else each_handler(*o, [&](PointerHandler& h) { h.on_pointer_up(e); });
    }
  } else if (l.verb == "click") {
    if (GameObject* o = object_at(l.args[0])) {
      PointerEvent e;
      if (auto* b = o->get_component<Button>(); b && !b->click())
        log::info(where + "button " + l.args[0] + " ignored the click");
      each_handler(*o, [&](PointerHandler& h) { h.on_pointer_click(e); });
    }
  } else if (l.verb == "call") {
    if (GameObject* o = object_at(l.args[0])) {
      const TypeInfo* type = Registry::find(l.args[1]);
      Component* target = nullptr;
      for (auto& c : o->components())
        if (c->type() == type) target = c.get();
      if (!target) {
        log::error(where + l.args[0] + " has no " + l.args[1]);
        return;
      }
      Arg arg;
      if (l.args.size() == 4) parse_arg(type->op(l.args[2])->arg, l.args[3], arg);
      call_operation(*target, l.args[2], arg);
    }
  } else if (l.verb == "key") {
    if (sink_.key_tap) sink_.key_tap(l.args[0]);
    else log::error(where + "keys need the input devices, which this run does not have");
  } else if (l.verb == "keydown" || l.verb == "keyup") {
    if (sink_.key) sink_.key(l.args[0], l.verb == "keydown");
    else log::error(where + "keys need the input devices, which this run does not have");
  } else if (l.verb == "pointer") {
    if (sink_.pointer)
      sink_.pointer(l.args[0], std::stof(l.args[1]) * pointer_scale_.x, std::stof(l.args[2]) * pointer_scale_.y);
    else log::error(where + "the pointer needs the input devices, which this run does not have");
  } else if (l.verb == "touch") {
    if (sink_.touch)
      sink_.touch(std::stoi(l.args[0]), l.args[1], std::stof(l.args[2]) * pointer_scale_.x,
                  std::stof(l.args[3]) * pointer_scale_.y);
    else log::error(where + "touches need the input devices, which this run does not have");
  }
}

}  // namespace cy
