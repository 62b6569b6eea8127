// "Did you mean": a slip in a name a designer typed gets the nearest known name in the loader's
// message; a name far from every known one gets none.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/register.hpp"
#include "platform/core/scene_loader.hpp"
#include "platform/core/suggest.hpp"
#include "platform/core/world.hpp"
#include "temp_dir.hpp"

namespace cy {

// Tests the suggestions twice: nearest_name directly on a list of words, then load_scene_json
// through the text of its errors. SuggestWinch and its helper types are registered so that the
// loader has fields, a record, an enumeration and an operation whose names can be misspelled. A
// Slip supplies one faulty object, which is placed beside a correct Yard holding a Crane; the load
// must fail with the expected hint in its message. The last test checks that a name unlike the
// known ones gets the plain error.
enum class SuggestGear { low, high, reverse };
template <>
struct EnumNames<SuggestGear> {
  // The loader's error lists the values in this order: "expected one of low, high, reverse".
  static constexpr std::pair<SuggestGear, const char*> values[] = {
      {SuggestGear::low, "low"}, {SuggestGear::high, "high"}, {SuggestGear::reverse, "reverse"}};
};

struct SuggestSpan {
  float from = 0, to = 0;
};
template <>
struct RecordFields<SuggestSpan> {
  // These strings are the keys a scene file uses inside a span; the record_field case types "form"
  // for "from".
  static void describe(RecordBuilder<SuggestSpan>& b) {
    b.field("from", &SuggestSpan::from).field("to", &SuggestSpan::to);
  }
};

namespace {

// Has a member for several kinds of name the loader looks up: plain fields, a list of records, an
// object reference, an event and an enumeration.
struct SuggestWinch : Component {
  float speed = 0;
  int turns = 0;
  std::vector<SuggestSpan> spans;
  Ref<GameObject> hook;
  Event onDone;
  SuggestGear gear = SuggestGear::low;
  void haul() {}
};
CY_COMPONENT(SuggestWinch, "a test fixture") {
  r.field("speed", &SuggestWinch::speed);
  r.field("turns", &SuggestWinch::turns);
  r.field("spans", &SuggestWinch::spans);
  // Cases such as enumeration_value give no hook and must fail on their own slip, not on a missing
  // reference.
  r.field("hook", &SuggestWinch::hook).optional();
  r.field("onDone", &SuggestWinch::onDone);
  r.field("gear", &SuggestWinch::gear);
  // Makes haul callable by name from an event in a scene file, which the event_operation case
  // needs.
  r.op("haul", &SuggestWinch::haul);
}

TEST(NearestName, TakesOneSlipInThreeLettersAndNothingFurther) {
  const std::vector<std::string> names = {"Crane", "Hook", "Trolley", "speed", "rotation"};
  struct Case {
    const char* typed;
    // Empty when no suggestion is expected.
    const char* nearest;
  } cases[] = {
      {"Crnae", "Crane"},     // swapped neighbours
      {"crane", "Crane"},     // case alone
      {"Hok", "Hook"},        // one letter left out
      {"Trolly", "Trolley"},  // one letter left out of a longer name
      {"speeed", "speed"},    // one letter too many
      {"rotatoin", "rotation"},
      {"Rope", ""},  // two edits in four letters is another name
      {"Winch", ""},
      {"Crane", ""},  // a name that is known is not a slip
  };
  for (const Case& c : cases) EXPECT_EQ(nearest_name(c.typed, names), c.nearest) << c.typed;
}

struct Slip {
  // Becomes the last part of the test's name, so it must be unique and hold just letters, digits
  // and underscores.
  const char* name;
  // JSON for one object, spliced into the scene's list after Yard, so it carries no comma or
  // bracket of its own around it.
  const char* objects;
  const char* message;  // a part of the error message
};

class Slips : public ::testing::TestWithParam<Slip> {};

TEST_P(Slips, NameTheNearestKnownName) {
  World world;
  testing::TempDir assets;
  // The known name for the prefab case, which asks for "loads/modul". The other cases do not use
  // it.
  assets.write("prefabs/loads/module.json", R"({"name": "Module"})");
  // Yard and its child Crane are the known names for the two object path cases: "Yard/Crnae" fails
  // at the second part and is compared with Yard's children, while "yard/Crane" fails at the first
  // and is compared with the top of the scene.
  const std::string scene =
      std::string(R"({"objects": [{"name": "Yard", "children": [{"name": "Crane"}]}, )") + GetParam().objects + "]}";
  auto result = load_scene_json(world, nlohmann::json::parse(scene), "yard.json", assets.str());
  // Must stop the test on failure, because std::get below throws if the result holds no LoadError.
  ASSERT_TRUE(std::holds_alternative<LoadError>(result)) << "the document loaded";
  const std::string message = std::get<LoadError>(result).message();
  EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
}

// Each object has a single mistake, so that no other error can be reported in place of the
// expected one. The function at the end names the tests after the slips, as in
// SceneLoading/Slips.NameTheNearestKnownName/field.
INSTANTIATE_TEST_SUITE_P(
    SceneLoading, Slips,
    ::testing::Values(
        Slip{"field", R"({"name": "W", "components": [{"type": "SuggestWinch", "sped": 1}]})",
             R"(field sped: unknown field; did you mean "speed"?)"},
        Slip{"component_type", R"({"name": "W", "components": [{"type": "SuggestWnich"}]})",
             R"(unknown component type; did you mean "SuggestWinch"?)"},
        Slip{"object_key", R"({"name": "W", "chidlren": []})", R"(unknown key "chidlren"; did you mean "children"?)"},
        Slip{"record_field", R"({"name": "W", "components": [{"type": "SuggestWinch", "spans": [{"form": 1}]}]})",
             R"(unknown record field "form"; did you mean "from"?)"},
        Slip{"object_in_a_path", R"({"name": "W", "components": [{"type": "SuggestWinch", "hook": "Yard/Crnae"}]})",
             R"(no object named "Crnae" under Yard; did you mean "Crane"?)"},
        Slip{"object_at_the_top", R"({"name": "W", "components": [{"type": "SuggestWinch", "hook": "yard/Crane"}]})",
             R"(no object named "yard" at the top of the scene; did you mean "Yard"?)"},
        Slip{"enumeration_value", R"({"name": "W", "components": [{"type": "SuggestWinch", "gear": "revers"}]})",
             R"(expected one of low, high, reverse, found "revers"; did you mean "reverse"?)"},
        Slip{"prefab", R"({"name": "W", "prefab": "loads/modul"})",
             R"(loads/modul.json; did you mean "loads/module"?)"},
        Slip{
            "event_operation",
            R"({"name": "W", "components": [{"type": "SuggestWinch", "onDone": [{"target": ".", "component": "SuggestWinch", "op": "hual"}]}]})",
            R"(no operation "hual" on SuggestWinch; did you mean "haul"?)"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Suggestions, NoneForANameFarFromEveryKnownOne) {
  World world;
  testing::TempDir assets;
  auto result = load_scene_json(
      world,
      nlohmann::json::parse(R"({"objects": [{"name": "W", "components": [{"type": "SuggestWinch", "colour": 1}]}]})"),
      "yard.json", assets.str());
  ASSERT_TRUE(std::holds_alternative<LoadError>(result));
  // Compares the whole problem text, not a part of it, so that an added "did you mean" would fail
  // the test.
  EXPECT_EQ(std::get<LoadError>(result).problem, "unknown field");
}

}  // namespace
}  // namespace cy
