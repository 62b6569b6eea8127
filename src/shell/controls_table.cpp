/*
 * Builds a table of each machine's controls from JSON files and prints it as Markdown. read()
 * loads the catalogue, then gathers one Collecting per machine: the default driving axes if it
 * drives, then the bindings found by walking each of its files. Bindings with the same id merge
 * into one row, and rows keep the order in which their ids were first met. row_of() turns the
 * gathered names into text, and markdown() lays out the finished rows.
 */
#include "shell/controls_table.hpp"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/core/text_file.hpp"
#include "platform/input/axis_bindings.hpp"

namespace cy::controls {
namespace {

using nlohmann::json;

// What one row collects before it is written out: the keys and pad controls of each side.
struct Sides {
  std::vector<std::string> keys[2], pads[2];  // [0] the negative side (or a button), [1] the positive
  std::string stick;                          // "right stick left / right"
  bool two_sided = false;
  bool swapped = false;  // shown positive side first, so every stick reads left / right or up / down
};

// The map sorts by id, so `order` separately remembers when each id first appeared.
struct Collecting {
  std::vector<std::string> order;
  std::map<std::string, Sides> rows;
  Sides& row(const std::string& id) {
    // The test has to come before rows[id], which inserts a missing id and would make it look
    // known.
    if (!rows.contains(id)) order.push_back(id);
    return rows[id];
  }
};

// Skips empty names and repeats, so a key bound twice to the same side is listed once.
void add_unique(std::vector<std::string>& to, const std::string& name) {
  if (!name.empty() && std::find(to.begin(), to.end(), name) == to.end()) to.push_back(name);
}

std::string join(const std::vector<std::string>& names, const char* between) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : between) + n;
  return out;
}

// "Canvas/Menu/Pause" gives "Pause"; a path without a slash is returned whole.
std::string last_segment(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Anything but an array gives an empty list, and entries that are not strings are skipped.
std::vector<std::string> strings(const json& list) {
  std::vector<std::string> out;
  if (list.is_array())
    for (const json& s : list)
      if (s.is_string()) out.push_back(s.get<std::string>());
  return out;
}

// May be called several times for one axis: keys and triggers add up, while a later stick replaces
// the earlier one along with its `swapped` setting. An empty pad_axis leaves both alone.
void add_axis(Collecting& into, const std::string& axis, const std::vector<std::string>& negative,
              const std::vector<std::string>& positive, const std::string& pad_axis, bool invert) {
  Sides& s = into.row(axis);
  s.two_sided = true;
  for (const std::string& k : negative) add_unique(s.keys[0], k);
  for (const std::string& k : positive) add_unique(s.keys[1], k);
  // Triggers are tested first, since "righttrigger" would otherwise be taken for a stick.
  // Inverted, it lands on side 0, otherwise on side 1.
  if (pad_axis.ends_with("trigger")) {
    // A trigger gives 0..1: it drives the side its sign lands on.
    add_unique(s.pads[invert ? 0 : 1], pad_axis.starts_with("left") ? "left trigger" : "right trigger");
  } else if (!pad_axis.empty()) {
    // SDL's stick y grows downwards, so an axis' negative side is left or up unless the binding
    // inverts it; then the row lists its positive side first.
    s.swapped = invert;
    // "leftx" becomes "left stick left / right". An inverted "lefty" with S as negative and W as
    // positive key reads "left stick up / down" beside "W / S".
    const char* directions = pad_axis.ends_with('x') ? "left / right" : "up / down";
    s.stick = std::string(pad_axis.starts_with("left") ? "left" : "right") + " stick " + directions;
  }
}

// The component type decides which id names the row and which side the keys join; types not listed
// here add nothing.
void add_component(Collecting& into, const json& c, const std::string& object_name) {
  const std::string type = c.value("type", "");
  const std::string pad = c.value("padButton", "");
  if (type == "AxisBindings") {
    for (const json& b : c.value("bindings", json::array()))
      add_axis(into, b.value("axis", ""), strings(b.value("negativeKeys", json::array())),
               strings(b.value("positiveKeys", json::array())), b.value("padAxis", ""), b.value("invertPad", false));
  } else if (type == "HoldButton") {
    // Rows are keyed by axis, so two buttons holding -1 and 1 on one axis share a row, as do axis
    // bindings for that axis.
    Sides& s = into.row(c.value("axis", ""));
    s.two_sided = true;
    // A missing value counts as 1, the positive side.
    const int side = c.value("value", 1.0) < 0 ? 0 : 1;
    for (const std::string& k : strings(c.value("keys", json::array()))) add_unique(s.keys[side], k);
    if (!pad.empty()) add_unique(s.pads[side], pad_button_name(pad));
  } else if (type == "PressButton") {
    // A plain button has no sides: its names go to index 0, the only one sides_text() reads when
    // two_sided is off.
    Sides& s = into.row(object_name);
    for (const std::string& k : strings(c.value("keys", json::array()))) add_unique(s.keys[0], k);
    if (!pad.empty()) add_unique(s.pads[0], pad_button_name(pad));
  } else if (type == "KeyBinding") {
    // The row takes the last part of the button's path, so it merges with a PressButton whose
    // object has that name.
    Sides& s = into.row(last_segment(c.value("button", "")));
    add_unique(s.keys[0], c.value("key", "Escape"));
    if (!pad.empty()) add_unique(s.pads[0], pad_button_name(pad));
  }
}

// Visits an object's own components before its children, which fixes the row order. "objects"
// covers a file's top level, where the root objects are listed.
void walk(Collecting& into, const json& object) {
  if (!object.is_object()) return;
  const std::string name = object.value("name", "");
  for (const json& c : object.value("components", json::array())) add_component(into, c, name);
  for (const json& child : object.value("children", json::array())) walk(into, child);
  for (const json& root : object.value("objects", json::array())) walk(into, root);
}

// A two-sided row shows "-" for a side without names, so a lone positive Space reads "- / Space".
// With both sides empty the result is empty, which lets a row with only a stick avoid "- / -".
std::string sides_text(const std::vector<std::string> (&sides)[2], const Sides& how, const char* between) {
  if (!how.two_sided) return join(sides[0], between);
  if (sides[0].empty() && sides[1].empty()) return "";
  auto side = [&](int i) { return sides[i].empty() ? std::string("-") : join(sides[i], between); };
  return how.swapped ? side(1) + " / " + side(0) : side(0) + " / " + side(1);
}

// Without a text in `does` the id stands in as the action, and `described` stays false so callers
// can tell.
Row row_of(const std::string& id, const Sides& s, const json& does) {
  Row r;
  r.id = id;
  r.described = does.contains(id) && does[id].is_string();
  r.action = r.described ? does[id].get<std::string>() : id;
  r.keys = sides_text(s.keys, s, " or ");
  const std::string buttons = sides_text(s.pads, s, ", ");
  // Stick and buttons are joined as in "left stick left / right; d-pad left / d-pad right"; the
  // semicolon appears only when both exist.
  r.pad = s.stick.empty() ? buttons : buttons.empty() ? s.stick : s.stick + "; " + buttons;
  return r;
}

}  // namespace

// Names not in the table come back unchanged.
std::string pad_button_name(const std::string& sdl_name) {
  static const std::map<std::string, std::string> names{{"a", "A"},
                                                        {"b", "B"},
                                                        {"x", "X"},
                                                        {"y", "Y"},
                                                        {"back", "Back"},
                                                        {"guide", "Guide"},
                                                        {"start", "Start"},
                                                        {"leftstick", "left stick press"},
                                                        {"rightstick", "right stick press"},
                                                        {"leftshoulder", "left shoulder"},
                                                        {"rightshoulder", "right shoulder"},
                                                        {"lefttrigger", "left trigger"},
                                                        {"righttrigger", "right trigger"},
                                                        {"dpup", "d-pad up"},
                                                        {"dpdown", "d-pad down"},
                                                        {"dpleft", "d-pad left"},
                                                        {"dpright", "d-pad right"}};
  const auto found = names.find(sdl_name);
  return found == names.end() ? sdl_name : found->second;
}

// Stops at the first file that cannot be read or parsed. Machines already finished are returned,
// the one in progress is dropped, and `error` is written only on such a failure.
std::vector<Machine> read(const std::string& asset_dir, std::string& error) {
  std::vector<Machine> machines;
  auto parse = [&](const std::string& file, json& out) {
    const std::optional<std::string> text = read_text_file(asset_dir + "/" + file);
    if (!text) {
      error = file + ": cannot be read";
      return false;
    }
    // With exceptions turned off, bad JSON comes back as a discarded value, which is tested next.
    out = json::parse(*text, nullptr, false);
    if (out.is_discarded()) error = file + ": not valid JSON";
    return !out.is_discarded();
  };
  json catalogue;
  if (!parse(kCatalogue, catalogue)) return machines;
  const json shared = catalogue.value("does", json::object());
  for (const json& m : catalogue.value("machines", json::array())) {
    Collecting found;
    // The driving axes go in first, so they head the machine's rows; bindings in its files for the
    // same axis then add to them.
    if (m.value("drives", false))
      for (const AxisBinding& b : default_axis_bindings())
        add_axis(found, b.axis, b.negativeKeys, b.positiveKeys, b.padAxis, b.invertPad);
    for (const std::string& file : strings(m.value("files", json::array()))) {
      json content;
      if (!parse(file, content)) return machines;
      walk(found, content);
    }
    json does = shared;
    // A machine's own description replaces the shared one for the same id; other shared entries
    // remain.
    does.update(m.value("does", json::object()));
    Machine machine{m.value("name", "?"), {}};
    for (const std::string& id : found.order) machine.rows.push_back(row_of(id, found.rows[id], does));
    machines.push_back(std::move(machine));
  }
  return machines;
}

std::string markdown(const std::vector<Machine>& machines) {
  std::string out = "| machine | action | keyboard | gamepad |\n|---|---|---|---|\n";
  for (const Machine& m : machines)
    for (size_t i = 0; i < m.rows.size(); ++i) {
      const Row& r = m.rows[i];
      // Only a machine's first row carries its name; a machine without rows does not appear at
      // all.
      out += "| " + (i == 0 ? m.name : std::string()) + " | " + r.action + " | " + r.keys + " | " + r.pad + " |\n";
    }
  return out;
}

}  // namespace cy::controls
