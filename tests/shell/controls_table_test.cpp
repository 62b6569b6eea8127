// The controls table is read from the bindings themselves: every binding of a machine is in it
// with what it does, every file that binds machine keys is named in the catalogue, and the
// README's table is the one the game makes.
#include "shell/controls_table.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace cy::controls {
namespace {

// A file that cannot be opened gives an empty string, not an exception, so callers notice it
// through what they do next: a JSON parse that throws or a marker that is not found.
std::string read_all(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Returns a pointer into the caller's vector, valid only while that vector lives unchanged, or
// null when no machine of that name has the row.
const Row* find_row(const std::vector<Machine>& machines, const std::string& machine, const std::string& id) {
  for (const Machine& m : machines)
    if (m.name == machine)
      for (const Row& r : m.rows)
        if (r.id == id) return &r;
  return nullptr;
}

TEST(ControlsTable, EveryBindingIsDescribed) {
  std::string error;
  const std::vector<Machine> machines = read(CY_ASSET_DIR, error);
  ASSERT_EQ(error, "");
  // A lower bound, so that machines can be added freely while an empty or cut-short table cannot
  // slip through the loops below.
  ASSERT_GE(machines.size(), 7u);
  for (const Machine& m : machines) {
    EXPECT_FALSE(m.rows.empty()) << m.name;
    for (const Row& r : m.rows) {
      EXPECT_TRUE(r.described) << m.name << ": " << r.id << " has no entry in assets/" << kCatalogue;
      // One side may be empty, as for btn_pause, which has a key and no pad control, but not both.
      EXPECT_FALSE(r.keys.empty() && r.pad.empty()) << m.name << ": " << r.id;
    }
  }
}

// The rows combine what several components bind to one axis: keys, sticks, triggers, pad buttons.
TEST(ControlsTable, RowsCombineTheKeysAndPadControlsOfEachAxis) {
  std::string error;
  const std::vector<Machine> machines = read(CY_ASSET_DIR, error);
  struct Case {
    const char* machine;
    const char* id;
    const char* keys;
    const char* pad;
  };
  // In the expected text " or " joins alternatives for the same direction and " / " separates the
  // two directions: "A or Left / D or Right" has two keys each way. An axis with a single
  // direction, such as Raise, has no slash.
  const Case cases[] = {
      {"Truck, car", "Horizontal", "A or Left / D or Right", "left stick left / right"},
      // Inverted sticks list their positive side first: every machine reads up / down.
      {"Truck, car", "Vertical", "W or Up / S or Down", "left stick up / down"},
      {"Tower crane", "SCranRotateVer", "I / K", "right stick up / down"},
      {"Mobile crane", "MobilerCraneRV", "I / K", "right stick up / down"},
      {"Sea-port crane", "PortTrolley", "I / K", "right stick up / down"},
      {"Mobile crane", "MobilerCraneLV", "F / R", "left trigger / right trigger"},
      {"Tower crane", "Raise", "R", "right trigger"},
      {"Sea-port crane", "View", "C", "Y"},
      {"Mobile crane", "MobilerCraneLH", "U / O", "d-pad up / d-pad down"},
      {"Pallet jack", "Unload", "E", "X"},
      {"Excavator", "Pour", "Space", "A"},
      {"In a level", "btn_pause", "Escape", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.machine) + " " + c.id);
    const Row* row = find_row(machines, c.machine, c.id);
    // Must be an ASSERT: the lines after it dereference the row.
    ASSERT_TRUE(row);
    EXPECT_EQ(row->keys, c.keys);
    EXPECT_EQ(row->pad, c.pad);
  }
}

// A machine's bindings in a file the catalogue does not name would be missing from the table.
TEST(ControlsTable, TheCatalogueNamesEveryFileThatBindsMachineControls) {
  const nlohmann::json catalogue = nlohmann::json::parse(read_all(std::string(CY_ASSET_DIR) + "/" + kCatalogue));
  std::set<std::string> named;
  for (const auto& m : catalogue["machines"])
    for (const auto& f : m["files"]) named.insert(f.get<std::string>());
  for (const auto& entry : std::filesystem::recursive_directory_iterator(CY_ASSET_DIR)) {
    if (entry.path().extension() != ".json") continue;
    // Relative and with forward slashes on every platform, so it compares equal to the catalogue's
    // entries and works with the prefix tests below.
    const std::string relative = std::filesystem::relative(entry.path(), CY_ASSET_DIR).generic_string();
    if (!relative.starts_with("prefabs/") && !relative.starts_with("scenes/")) continue;
    const std::string text = read_all(entry.path());
    // A plain text search, not a JSON walk; the quotes inside the patterns keep longer names from
    // matching. KeyBinding counts only under prefabs/, so a scene whose only match is KeyBinding
    // need not be named.
    const bool binds = text.find("\"AxisBindings\"") != std::string::npos ||
                       text.find("\"padButton\"") != std::string::npos ||
                       (text.find("\"KeyBinding\"") != std::string::npos && relative.starts_with("prefabs/"));
    // Front-end files may bind keys without belonging to a machine, so they are exempt. A new
    // folder of menu scenes that bind keys would have to be added here.
    const bool front_end = relative.starts_with("scenes/yards/") || relative.starts_with("scenes/templates/") ||
                           relative.starts_with("prefabs/shell/") || relative == "scenes/MainMenu.json";
    if (binds && !front_end) {
      // Checks one direction only: a binding file must be named, but a named file is not required
      // to bind anything.
      EXPECT_TRUE(named.contains(relative)) << relative << " binds keys; name it in " << kCatalogue;
    }
  }
}

TEST(ControlsTable, TheReadmeShowsTheTableTheGameMakes) {
  std::string error;
  const std::string table = markdown(read(CY_ASSET_DIR, error));
  const std::string readme = read_all(std::string(CY_TEST_DIR) + "/../README.md");
  // The begin marker includes its newline, so the compared text starts at the table's first
  // character.
  const std::string begin = "<!-- controls table: craneyard --list-controls -->\n",
                    end = "<!-- end of the controls table -->";
  const size_t from = readme.find(begin), to = readme.find(end);
  ASSERT_NE(from, std::string::npos) << "README.md has no controls table";
  ASSERT_NE(to, std::string::npos);
  // Every byte between the markers counts, including the line break before the end marker, so hand
  // edits to spacing in the README fail here.
  EXPECT_EQ(readme.substr(from + begin.size(), to - from - begin.size()), table)
      << "write the README's table again with `craneyard --list-controls`";
}

TEST(ControlsTable, AMissingFileIsNamed) {
  std::string error;
  // The returned machines are ignored; what matters is that the error names the catalogue file.
  read("/no/such/assets", error);
  EXPECT_NE(error.find(kCatalogue), std::string::npos) << error;
}

}  // namespace
}  // namespace cy::controls
