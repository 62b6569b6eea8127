// Level 9's hint cards, notices and buttons agree: every key a text names in brackets is one that
// machine answers to, and each key-bound button's label ("Unload (E)") is named in the stage's
// hint in the same words, so what the card tells the player is what the panel shows.
#include <regex>
#include <set>

#include "frontend_fixture.hpp"
#include "platform/core/object_path.hpp"
#include "shell/controls_table.hpp"
#include "shell/key_binding.hpp"

namespace cy::testing {
namespace {

struct Stage {
  const char* machine;  // as the controls table names it
  const char* hint;     // the stage's hint card text
  const char* panel;    // the machine's on-screen controls
};

void PrintTo(const Stage& s, std::ostream* os) { *os << s.machine; }

const Stage kStages[] = {
    {"Tower crane", "Levels/Level9/UnloadStage/Hint/Card/Text", "Levels/Level9/QuayCrane/Controls"},
    {"Pallet jack", "Levels/Level9/ForkStage/Hint/Card/Text", "Levels/Level9/ForkLifter/JackControls"},
};

// The keys of one machine from the controls table: "S or Down / W or Up" gives S, Down, W, Up.
std::set<std::string> keys_of(const std::string& machine) {
  std::string error;
  std::set<std::string> keys;
  for (const controls::Machine& m : controls::read(CY_ASSET_DIR, error))
    if (m.name == machine)
      for (const controls::Row& row : m.rows) {
        const std::regex word("[A-Za-z0-9]+");
        for (std::sregex_iterator it(row.keys.begin(), row.keys.end(), word), end; it != end; ++it)
          if (it->str() != "or") keys.insert(it->str());
      }
  EXPECT_EQ(error, "");
  return keys;
}

// The keys a text names in brackets: "Pad (J L, I K)" gives J, L, I, K.
std::vector<std::string> named_keys(const std::string& text) {
  std::vector<std::string> keys;
  const std::regex bracket("\\(([^)]*)\\)"), key("[A-Za-z0-9]+");
  for (std::sregex_iterator b(text.begin(), text.end(), bracket), end; b != end; ++b) {
    const std::string inside = (*b)[1].str();
    for (std::sregex_iterator k(inside.begin(), inside.end(), key); k != end; ++k) keys.push_back(k->str());
  }
  return keys;
}

class Level9Texts : public FrontEndFixture, public ::testing::WithParamInterface<Stage> {
 protected:
  // Stages that are still to come are inactive.
  GameObject* any_at(const char* path) const {
    std::string error;
    const auto parsed = parse_object_path(path, error);
    return parsed ? find_object(*parsed, *world).object : nullptr;
  }
};

TEST_P(Level9Texts, HintsNoticesAndButtonsNameTheMachinesKeys) {
  set_progress(9, 9);
  start("GamePlay");
  const Stage& stage = GetParam();
  const std::set<std::string> keys = keys_of(stage.machine);
  ASSERT_FALSE(keys.empty());
  GameObject* hint_object = any_at(stage.hint);
  GameObject* panel = any_at(stage.panel);
  ASSERT_TRUE(hint_object && panel);
  const std::string& hint = hint_object->get_component<Label>()->text;
  std::vector<Label*> labels;
  panel->get_components_in_children(labels, true);
  labels.push_back(hint_object->get_component<Label>());
  for (const Label* label : labels)
    for (const std::string& key : named_keys(label->text))
      EXPECT_TRUE(keys.count(key)) << "\"" << label->text << "\" names " << key << ", which the " << stage.machine
                                   << " does not answer to";
  std::vector<KeyBinding*> bindings;
  panel->get_components_in_children(bindings, true);
  for (const KeyBinding* binding : bindings) {
    std::vector<Label*> on_button;
    binding->button->game_object().get_components_in_children(on_button, true);
    for (const Label* label : on_button) {
      if (label->text.find("(" + binding->key + ")") == std::string::npos) continue;
      EXPECT_NE(hint.find(label->text), std::string::npos)
          << "the hint \"" << hint << "\" does not name the button \"" << label->text << "\"";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Stages, Level9Texts, ::testing::ValuesIn(kStages));

}  // namespace
}  // namespace cy::testing
