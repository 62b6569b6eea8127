#pragma once
// The keys and pad buttons of each machine, read from the files that bind them, so the table on
// the settings screen and in the README says what the game does. `assets/ui/controls.json` names
// each machine's files and what each of their bindings does; the keys come from the bindings
// themselves (AxisBindings, HoldButton, PressButton and KeyBinding components, plus the driving
// axes every vehicle has).
#include <string>
#include <vector>

namespace cy::controls {

struct Row {
  std::string id;      // the axis or the button's object name
  std::string action;  // what it does; the id when the catalogue does not say
  std::string keys;    // "J / L": the keys for each side of the action
  std::string pad;     // "right stick left / right", "left shoulder"
  bool described = false;
};

struct Machine {
  std::string name;
  std::vector<Row> rows;
};

inline constexpr const char* kCatalogue = "ui/controls.json";

// Everything in the catalogue's order; a file that is missing or not JSON gives the problem in
// `error` (naming the file) and the machines read so far.
std::vector<Machine> read(const std::string& asset_dir, std::string& error);

// As a Markdown table: machine, action, keyboard, gamepad.
std::string markdown(const std::vector<Machine>& machines);

// SDL's pad names as a player reads them: "leftshoulder" -> "left shoulder", "a" -> "A".
std::string pad_button_name(const std::string& sdl_name);

}  // namespace cy::controls
