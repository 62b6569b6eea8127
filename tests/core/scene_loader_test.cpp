// The scene loader: every bad document fails with one error that says where and what; good
// documents give the objects, values and references they describe.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/register.hpp"
#include "platform/core/scene_loader.hpp"
#include "platform/core/text_file.hpp"
#include "platform/core/world.hpp"
#include "temp_dir.hpp"

namespace cy {

// Feeds JSON documents to the scene loader and checks either the single error it returns or the
// objects it builds. Small fixture components stand in for game code: one holds plain values, one
// holds references, one receives event calls and one sends them. The test fixtures give a test its
// own world and assets folder, and two helpers parse text in memory, while tests about malformed
// text, nesting limits of the text or file reads go through a file on disk. Loaded roots stay
// outside the world until a test places them, so tests fetch raw pointers to objects first, then
// move the roots in and fire events. Tables of named cases drive the failure tests, with one body
// for each table.
enum class TestGear { low, high, reverse };
template <>
struct EnumNames<TestGear> {
  // The order matters: the error for a bad name lists the choices in this order, and the
  // bad_enum_name case expects "low, high, reverse".
  static constexpr std::pair<TestGear, const char*> values[] = {
      {TestGear::low, "low"}, {TestGear::high, "high"}, {TestGear::reverse, "reverse"}};
};

// A record used as a list element. Keys left out keep the defaults below, so {"to": 9} reads as
// from 0, to 9.
struct TestSpan {
  float from = 0, to = 0;
};
template <>
struct RecordFields<TestSpan> {
  // The strings are the accepted JSON keys. A key outside this set fails the load, as {"from": 1,
  // "too": 2} does, with the error placed at the list element, spans[0].
  static void describe(RecordBuilder<TestSpan>& b) { b.field("from", &TestSpan::from).field("to", &TestSpan::to); }
};

namespace {

using json = nlohmann::json;

// One member for each kind of plain value under test: numbers, a flag, text, an enum, vectors,
// lists and an asset. The bad-document cases pick the member whose kind they want to break.
struct TestFields : Component {
  int count = 0;
  float speed = 0;
  bool on = false;
  std::string label;
  TestGear gear = TestGear::low;
  vec3 offset{0};
  vec4 colour{1};
  std::vector<int> values;
  std::vector<TestSpan> spans;
  AudioClip clip;
  // Shared by all instances and kept from one test to the next, so a test that reads it sets it to
  // 0 first.
  static inline int creations = 0;  // shows whether anything ran
  void on_create() override { ++creations; }
};
// The strings are the JSON keys, and none of these fields has to be given: {"type": "TestFields"}
// alone loads and keeps the defaults above.
CY_COMPONENT(TestFields, "a test fixture") {
  r.field("count", &TestFields::count);
  r.field("speed", &TestFields::speed);
  r.field("on", &TestFields::on);
  r.field("label", &TestFields::label);
  r.field("gear", &TestFields::gear);
  r.field("offset", &TestFields::offset);
  r.field("colour", &TestFields::colour);
  r.field("values", &TestFields::values);
  r.field("spans", &TestFields::spans);
  r.field("clip", &TestFields::clip);
}

// Covers references to an object, to a component and in a list. A path always names an object; for
// a component reference the loader then looks for the component on that object.
struct TestLink : Component {
  Ref<GameObject> target;
  Ref<GameObject> spare;
  Ref<TestFields> fields;
  std::vector<Ref<GameObject>> parts;
};
CY_COMPONENT(TestLink, "a test fixture") {
  // Without optional() a reference has to be set: leaving the key out and giving an empty path are
  // both errors, with different texts.
  r.field("target", &TestLink::target);
  // Optional, so the key may be missing or null, and the reference then tests false.
  r.field("spare", &TestLink::spare).optional();
  r.field("fields", &TestLink::fields).optional();
  r.field("parts", &TestLink::parts).optional();
}

// The target of event bindings. Each operation leaves a trace in a member, so a test can tell
// which operations ran, how often and with what argument.
struct TestReceiver : Component {
  int total = 0;
  int pokes = 0;
  float level = 0;
  std::string said;
  // Adds up rather than storing the last value, so a binding called twice, dropped or left over
  // from a prefab changes the total.
  void add(int n) { total += n; }
  void say(std::string s) { said = std::move(s); }
  void poke() { ++pokes; }
  void set_level(float v) { level = v; }
};
// Operations are registered with op() instead of field(). The loader checks a binding's argument
// against the parameter type, so "seven" for add is refused while the document loads.
CY_COMPONENT(TestReceiver, "a test fixture") {
  r.op("add", &TestReceiver::add);
  r.op("say", &TestReceiver::say);
  r.op("poke", &TestReceiver::poke);
  // Gives the event cases a float parameter, needed to check that 1e300 is refused as an argument
  // just as it is for a field.
  r.op("set_level", &TestReceiver::set_level);
}

struct TestButton : Component {
  Event on_click;
};
// The JSON key is onClick while the member is on_click; documents and error places use the key.
CY_COMPONENT(TestButton, "a test fixture") { r.field("onClick", &TestButton::on_click); }

// Stands in for the file name of documents parsed from memory. An error carries it when the fault
// lies in the scene's own text, and the prefab's path when the fault lies in a prefab's contents.
constexpr const char* kLabel = "yard.json";

// GoogleTest builds a new fixture object for each test, so neither placed objects nor written
// asset files carry over. The static counter in TestFields does.
class SceneLoading : public ::testing::Test {
 protected:
  // The text has to be valid JSON with numbers a double can hold, because json::parse throws
  // otherwise, before the loader is reached. Documents that break this rule are tested through
  // load_scene_file.
  std::variant<LoadedRoots, LoadError> load(const std::string& text) {
    return load_scene_json(world, json::parse(text), kLabel, assets.str());
  }
  // Reports a load error as a test failure but returns an empty list, since the ASSERT macros
  // cannot be used in a function that returns a value. Callers therefore check the size with
  // ASSERT_EQ before they index the roots.
  LoadedRoots load_good(const std::string& text) {
    auto result = load(text);
    if (auto* e = std::get_if<LoadError>(&result)) {
      ADD_FAILURE() << e->message();
      return {};
    }
    // The move hands over the list held in the variant; a plain return of the reference would ask
    // for a copy.
    return std::move(std::get<LoadedRoots>(result));
  }
  World world;
  // Here testing is the project's own namespace, not GoogleTest's, where TempDir is a function and
  // not a type. That is why GoogleTest names are written with a leading :: in these tests.
  testing::TempDir assets;
};

// --- Bad documents -------------------------------------------------------------------------------

struct BadScene {
  const char* name;
  const char* scene;
  // Path from the top of the document, such as "Yard/Crane". An object without a usable name
  // appears as "?", so an unnamed child of Yard is "Yard/?".
  const char* object;
  const char* component;
  // The JSON key at fault. A fault in a list element adds its index, as in values[1]; a fault
  // inside a record names the record's place, and the inner key may appear in the problem text.
  const char* field;
  const char* problem;  // a part of the problem text
};

class BadScenes : public SceneLoading, public ::testing::WithParamInterface<BadScene> {};

TEST_P(BadScenes, FailWithOneErrorNamingThePlaceAndTheProblem) {
  const BadScene& c = GetParam();
  // Tests that placed a TestFields earlier in the same run leave the counter above 0.
  TestFields::creations = 0;
  auto result = load(c.scene);
  // Has to stop the test here: std::get below throws when the variant holds the roots instead.
  ASSERT_TRUE(std::holds_alternative<LoadError>(result)) << "the document loaded";
  const LoadError& e = std::get<LoadError>(result);
  EXPECT_EQ(e.file, kLabel);
  EXPECT_EQ(e.object, c.object);
  EXPECT_EQ(e.component, c.component);
  EXPECT_EQ(e.field, c.field);
  EXPECT_NE(e.problem.find(c.problem), std::string::npos) << e.problem;
  // The message joins the field and the problem, so a problem that itself starts with "count:"
  // would name the field twice. Calling rfind with position 0 can only match at the very start,
  // which makes this a prefix test.
  if (*c.field) {
    EXPECT_NE(e.problem.rfind(std::string(c.field) + ":", 0), 0u) << "the field is named twice: " << e.problem;
  }
  const std::string message = e.message();
  for (const char* part : {kLabel, c.object, c.component, c.field, c.problem})
    EXPECT_NE(message.find(part), std::string::npos) << "\"" << part << "\" missing from: " << message;
  // The first object of a CY_SCENE document is valid and has a TestFields. A count above 0 would
  // mean it was started before the fault further on was found.
  EXPECT_EQ(TestFields::creations, 0) << "nothing may run from a document that fails";
}

// Every document starts with a working object, so a failure must not let it run.
#define CY_SCENE(objects) R"({"objects": [{"name": "Ok", "components": [{"type": "TestFields"}]}, )" objects "]}"

// Several rows also fix the order of checks. The object Ok has no TestReceiver, yet bindings to it
// with an unknown operation, a wrong argument type or a number out of range report that fault; the
// absent component is reported only for the otherwise valid "poke". Likewise a prefab instance
// with the name 7 fails on the name, not on its prefab, which does not exist either. A row added
// here should hold one fault, or rely on such an order knowingly.
const BadScene kBadScenes[] = {
    {"unknown_component_type",
     CY_SCENE(R"({"name": "Yard", "children": [{"name": "Crane", "components": [{"type": "TestNoSuchThing"}]}]})"),
     "Yard/Crane", "TestNoSuchThing", "", "unknown component type"},
    {"unknown_field", CY_SCENE(R"({"name": "Crane", "components": [{"type": "TestFields", "speeed": 2}]})"), "Crane",
     "TestFields", "speeed", "unknown field"},
    {"wrong_value_type", CY_SCENE(R"({"name": "Crane", "components": [{"type": "TestFields", "count": "three"}]})"),
     "Crane", "TestFields", "count", "expected an integer, found \"three\""},
    {"fraction_for_an_integer", CY_SCENE(R"({"name": "Crane", "components": [{"type": "TestFields", "count": 2.5}]})"),
     "Crane", "TestFields", "count", "expected an integer"},
    {"short_vector", CY_SCENE(R"({"name": "Crane", "components": [{"type": "TestFields", "offset": [1, 2]}]})"),
     "Crane", "TestFields", "offset", "expected a vector [x, y, z]"},
    {"bad_colour", CY_SCENE(R"({"name": "Crane", "components": [{"type": "TestFields", "colour": "#12345"}]})"),
     "Crane", "TestFields", "colour", "expected a colour"},
    {"wrong_list_element", CY_SCENE(R"({"name": "Crane", "components": [{"type": "TestFields", "values": [1, "x"]}]})"),
     "Crane", "TestFields", "values[1]", "expected an integer"},
    {"wrong_record_field",
     CY_SCENE(R"({"name": "Crane", "components": [{"type": "TestFields", "spans": [{"from": 1, "too": 2}]}]})"),
     "Crane", "TestFields", "spans[0]", "unknown record field \"too\""},
    {"bad_enum_name", CY_SCENE(R"({"name": "Crane", "components": [{"type": "TestFields", "gear": "sideways"}]})"),
     "Crane", "TestFields", "gear", "expected one of low, high, reverse, found \"sideways\""},
    {"missing_asset",
     CY_SCENE(R"({"name": "Crane", "components": [{"type": "TestFields", "clip": "audio/none.wav"}]})"), "Crane",
     "TestFields", "clip", "no such audio clip file: audio/none.wav"},
    {"dangling_reference",
     CY_SCENE(
         R"({"name": "Yard", "children": [{"name": "Crane", "components": [{"type": "TestLink", "target": "Yard/Nowhere"}]}]})"),
     "Yard/Crane", "TestLink", "target", "no object named \"Nowhere\""},
    {"missing_required_reference", CY_SCENE(R"({"name": "Crane", "components": [{"type": "TestLink"}]})"), "Crane",
     "TestLink", "target", "required reference is not set"},
    {"empty_required_reference", CY_SCENE(R"({"name": "Crane", "components": [{"type": "TestLink", "target": ""}]})"),
     "Crane", "TestLink", "target", "required reference is empty"},
    {"reference_of_the_wrong_kind",
     CY_SCENE(R"({"name": "Crane", "components": [{"type": "TestLink", "target": ".", "fields": "Crane"}]})"), "Crane",
     "TestLink", "fields", "has no component of the referenced type"},
    {"ambiguous_path",
     CY_SCENE(
         R"({"name": "Crate"}, {"name": "Crate"}, {"name": "Crane", "components": [{"type": "TestLink", "target": "Crate"}]})"),
     "Crane", "TestLink", "target", "2 objects are named \"Crate\""},
    {"index_past_the_end",
     CY_SCENE(
         R"({"name": "Crate"}, {"name": "Crate"}, {"name": "Crane", "components": [{"type": "TestLink", "target": "Crate[2]"}]})"),
     "Crane", "TestLink", "target", "only 2 objects are named \"Crate\""},
    {"index_not_a_number",
     CY_SCENE(R"({"name": "Crate"}, {"name": "Crane", "components": [{"type": "TestLink", "target": "Crate[one]"}]})"),
     "Crane", "TestLink", "target", "bad index in path step \"Crate[one]\""},
    {"empty_path_step",
     CY_SCENE(R"({"name": "Crate"}, {"name": "Crane", "components": [{"type": "TestLink", "target": "Crate//Lid"}]})"),
     "Crane", "TestLink", "target", "empty step in path \"Crate//Lid\""},
    // Numbers that a float cannot hold (narrowing them would be undefined).
    {"number_above_float", CY_SCENE(R"({"name": "Crane", "components": [{"type": "TestFields", "speed": 1e300}]})"),
     "Crane", "TestFields", "speed", "number out of range: 1e+300"},
    {"number_below_float", CY_SCENE(R"({"name": "Crane", "components": [{"type": "TestFields", "speed": -1e300}]})"),
     "Crane", "TestFields", "speed", "number out of range: -1e+300"},
    {"vector_part_beyond_float",
     CY_SCENE(R"({"name": "Crane", "components": [{"type": "TestFields", "offset": [0, 1e300, 0]}]})"), "Crane",
     "TestFields", "offset", "number out of range"},
    {"colour_part_beyond_float",
     CY_SCENE(R"({"name": "Crane", "components": [{"type": "TestFields", "colour": [1, 1, -1e300]}]})"), "Crane",
     "TestFields", "colour", "number out of range"},
    {"record_field_beyond_float",
     CY_SCENE(R"({"name": "Crane", "components": [{"type": "TestFields", "spans": [{"to": 1e300}]}]})"), "Crane",
     "TestFields", "spans[0]", "number out of range"},
    {"position_beyond_float", CY_SCENE(R"({"name": "Crane", "position": [1e300, 0, 0]})"), "Crane", "", "position",
     "number out of range"},
    {"uniform_scale_beyond_float", CY_SCENE(R"({"name": "Crane", "scale": -1e300})"), "Crane", "", "scale",
     "number out of range"},
    {"event_argument_beyond_float",
     CY_SCENE(
         R"({"name": "Button", "components": [{"type": "TestButton", "onClick": [{"target": "Ok", "component": "TestReceiver", "op": "set_level", "arg": 1e300}]}]})"),
     "Button", "TestButton", "onClick", "number out of range"},
    {"missing_prefab", CY_SCENE(R"({"name": "Crate", "prefab": "TestNoSuchPrefab"})"), "Crate", "", "prefab",
     "no prefab file"},
    {"event_with_unknown_operation",
     CY_SCENE(
         R"({"name": "Button", "components": [{"type": "TestButton", "onClick": [{"target": "Ok", "component": "TestReceiver", "op": "explode"}]}]})"),
     "Button", "TestButton", "onClick", "no operation \"explode\" on TestReceiver"},
    {"event_with_a_wrong_argument",
     CY_SCENE(
         R"({"name": "Button", "components": [{"type": "TestButton", "onClick": [{"target": "Ok", "component": "TestReceiver", "op": "add", "arg": "seven"}]}]})"),
     "Button", "TestButton", "onClick", "TestReceiver.add takes an integer"},
    {"event_target_without_the_component",
     CY_SCENE(
         R"({"name": "Button", "components": [{"type": "TestButton", "onClick": [{"target": "Ok", "component": "TestReceiver", "op": "poke"}]}]})"),
     "Button", "TestButton", "onClick", "has no TestReceiver"},
    {"unknown_object_key", CY_SCENE(R"({"name": "Crane", "colour": "red"})"), "Crane", "", "",
     "unknown key \"colour\""},
    {"object_without_a_name", CY_SCENE(R"({"tag": "Player"})"), "?", "", "", "needs a \"name\""},
    {"kept_child", CY_SCENE(R"({"name": "Yard", "children": [{"name": "Crane", "keep": true}]})"), "Yard/Crane", "",
     "keep", "only objects at the top"},
    {"name_not_a_string", CY_SCENE(R"({"name": ["Crane"]})"), "?", "", "name", "expected a string, found [\"Crane\"]"},
    {"prefab_instance_name_not_a_string",
     CY_SCENE(R"({"name": "Yard", "children": [{"prefab": "TestNoSuchPrefab", "name": 7}]})"), "Yard/?", "", "name",
     "expected a string, found 7"},
};
#undef CY_SCENE

// The row's name becomes the last part of the test's name. GoogleTest requires these to be unique
// and made of letters, digits and underscores, so new rows must keep to that.
INSTANTIATE_TEST_SUITE_P(SceneLoading, BadScenes, ::testing::ValuesIn(kBadScenes),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SceneLoading, MalformedFileNamesTheFileAndThePlaceOfTheFault) {
  const std::string file = assets.write("scenes/Broken.json", "{\"objects\": [\n  {\"name\": \"Crane\",,}\n]}\n");
  auto result = load_scene_file(world, file, assets.str());
  ASSERT_TRUE(std::holds_alternative<LoadError>(result));
  const LoadError& e = std::get<LoadError>(result);
  EXPECT_EQ(e.file, file);
  EXPECT_NE(e.problem.find("not valid JSON"), std::string::npos) << e.problem;
  EXPECT_NE(e.problem.find("line 2"), std::string::npos) << e.problem;
}

// `n` levels of `open` ... `close` around `middle`.
std::string nested(const std::string& open, const std::string& middle, const std::string& close, int n) {
  std::string out;
  // One allocation for the whole text: 200000 levels of "[" and "]" around nothing take 400000
  // characters.
  out.reserve((open.size() + close.size()) * n + middle.size());
  for (int i = 0; i < n; ++i) out += open;
  out += middle;
  // Closing pieces are repeated unchanged, so a piece that closes more than one thing has to list
  // them innermost first: "[{" is closed by "}]".
  for (int i = 0; i < n; ++i) out += close;
  return out;
}

// Like BadScene, but for documents that must be read as a file. The text is a std::string because
// the deep cases are put together at run time by nested().
struct BadText {
  const char* name;
  std::string text;
  const char* problem;  // a part of the problem text
};

class BadSceneFiles : public SceneLoading, public ::testing::WithParamInterface<BadText> {};

TEST_P(BadSceneFiles, AreOneErrorNamingTheFileAndThePlace) {
  // Written for each case although only number_too_large_in_a_prefab uses it. The number stands on
  // the second line, so the expected position can only come from the prefab's text and not from
  // the one-line scene.
  assets.write("prefabs/TestHuge.json", "{\"name\": \"Huge\",\n \"scale\": 1e999}");
  const std::string file = assets.write("scenes/Bad.json", GetParam().text);
  auto result = load_scene_file(world, file, assets.str());
  ASSERT_TRUE(std::holds_alternative<LoadError>(result));
  const LoadError& e = std::get<LoadError>(result);
  // Holds for the prefab case too: when a prefab cannot be parsed, the error belongs to the scene
  // that asked for it and the prefab's name appears in the problem text. A fault in the contents
  // of a valid prefab is placed in the prefab's file instead.
  EXPECT_EQ(e.file, file);
  // For an overflowing number the column is that of its last character: in the prefab, 1e999 fills
  // columns 11 to 15 of its line, and column 15 is expected.
  EXPECT_NE(e.problem.find(GetParam().problem), std::string::npos) << e.message();
}

// The depth columns mark the bracket that opens level 101. For the children, 12 characters open
// level 1 and each repeat adds 27 characters and two levels; 49 repeats reach level 99 at column
// 12 + 49 * 27 = 1335, so "[" at 1336 is level 100 and "{" at 1337 is too deep. For the value, 75
// characters open five levels, and the 96th "[" is level 101 at column 171. Any change to these
// texts moves the columns.
INSTANTIATE_TEST_SUITE_P(
    SceneLoading, BadSceneFiles,
    ::testing::Values(BadText{"number_too_large_for_a_double",
                              "{\"objects\": [\n  {\"name\": \"A\", \"position\": [1e400, 0, 0]}]}",
                              "line 2, column 34: number overflow parsing '1e400'"},
                      BadText{"number_too_large_in_a_prefab", R"({"objects": [{"prefab": "TestHuge"}]})",
                              "TestHuge.json is not valid JSON: line 2, column 15: number overflow parsing '1e999'"},
                      BadText{"children_nested_20000_deep",
                              R"({"objects": )" + nested(R"([{"name": "A", "children": )", "[]", "}]", 20000) + "}",
                              "line 1, column 1337: nested more than 100 lists or objects deep"},
                      BadText{"value_nested_200000_deep",
                              R"({"objects": [{"name": "A", "components": [{"type": "TestFields", "values": )" +
                                  nested("[", "", "]", 200000) + "}]}]}",
                              "line 1, column 171: nested more than 100"}),
    [](const auto& p) { return std::string(p.param.name); });

// Documents built in memory skip the text's depth check: the reader still refuses to follow
// them down, and describes a deep value by its start.
TEST_F(SceneLoading, DeepDocumentsAreRefusedWithoutExhaustingTheStack) {
  // The scene is owned text because each case is built at run time. The field stays the same
  // whatever the depth, since a deep value is refused at the field that holds it.
  struct Case {
    std::string scene;
    const char* field;
    const char* problem;
  };
  // The first case nests objects and meets the loader's own limit of 64. The other two give a huge
  // value where an integer belongs, once deep and once merely long, and both have to be cut to a
  // short start followed by dots.
  const Case cases[] = {
      {R"({"objects": )" + nested(R"([{"name": "A", "children": )", "[]", "}]", 20000) + "}", "",
       "objects nest more than 64 deep"},
      {R"({"objects": [{"name": "A", "components": [{"type": "TestFields", "count": )" + nested("[", "", "]", 200000) +
           "}]}]}",
       "count", "expected an integer, found [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[..."},
      {R"({"objects": [{"name": "A", "components": [{"type": "TestFields", "count": ")" + std::string(100000, 'x') +
           "\"}]}]}",
       "count", "expected an integer, found \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx..."},
  };
  for (const Case& c : cases) {
    auto result = load(c.scene);
    ASSERT_TRUE(std::holds_alternative<LoadError>(result));
    const LoadError& e = std::get<LoadError>(result);
    EXPECT_EQ(e.field, c.field);
    EXPECT_NE(e.problem.find(c.problem), std::string::npos) << e.problem;
    // The values described are 400000 brackets and 100000 letters, so this bound holds only if the
    // description is cut short.
    EXPECT_LT(e.problem.size(), 120u) << e.problem;
  }
}

// Neither the file nor its folder is created. The loader has to return an error that carries the
// name it was given.
TEST_F(SceneLoading, MissingFileIsAnErrorNamingIt) {
  const std::string file = (assets.path() / "scenes" / "Nothing.json").string();
  auto result = load_scene_file(world, file, assets.str());
  ASSERT_TRUE(std::holds_alternative<LoadError>(result));
  EXPECT_EQ(std::get<LoadError>(result).file, file);
}

// The fault is a boolean where an integer belongs; true is not read as 1.
TEST_F(SceneLoading, ErrorInsideAPrefabNamesThePrefabFile) {
  const std::string prefab = assets.write("prefabs/TestBadCrate.json", R"({"name": "Crate", "children": [
      {"name": "Lid", "components": [{"type": "TestFields", "count": true}]}]})");
  auto result = load(R"({"objects": [{"name": "Stack", "children": [{"prefab": "TestBadCrate"}]}]})");
  ASSERT_TRUE(std::holds_alternative<LoadError>(result));
  const LoadError& e = std::get<LoadError>(result);
  EXPECT_EQ(e.file, prefab);
  // The path starts at the prefab's root, without the Stack it was placed under, because it goes
  // with the prefab's file named in the error.
  EXPECT_EQ(e.object, "Crate/Lid");
  EXPECT_EQ(e.component, "TestFields");
  EXPECT_EQ(e.field, "count");
}

// The prefab is valid by itself and its file exists, so only a limit on nesting can end the
// expansion. The loader has to report that limit instead of recursing until the stack runs out.
TEST_F(SceneLoading, PrefabThatContainsItselfIsRefused) {
  assets.write("prefabs/TestLoop.json", R"({"name": "Loop", "children": [{"prefab": "TestLoop"}]})");
  auto result = load(R"({"objects": [{"prefab": "TestLoop"}]})");
  ASSERT_TRUE(std::holds_alternative<LoadError>(result));
  EXPECT_NE(std::get<LoadError>(result).problem.find("nest too deeply"), std::string::npos);
}

// --- Good documents ------------------------------------------------------------------------------

TEST_F(SceneLoading, ReadsEveryKindOfValue) {
  // The file has to exist or the clip field fails as in the missing_asset case. An empty file is
  // enough here, so the load does not depend on its contents.
  assets.write("audio/horn.wav", "");
  auto roots = load_good(R"({"objects": [{"name": "Crane", "tag": "Machine", "active": false,
      "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2,
      "components": [{"type": "TestFields", "count": -4, "speed": 2.5, "on": true, "label": "boom",
                      "gear": "reverse", "offset": [0.5, 0, -1], "colour": "#ff000080", "values": [3, 1, 2],
                      "spans": [{"from": 1, "to": 2}, {"to": 9}], "clip": "audio/horn.wav"}]}]})");
  ASSERT_EQ(roots.size(), 1u);
  GameObject& crane = *roots[0];
  EXPECT_EQ(crane.tag, "Machine");
  EXPECT_FALSE(crane.active_self());
  EXPECT_EQ(crane.transform().local_position(), vec3(1, 2, 3));
  // Rotation is in degrees: 90 about y turns forward to kRight. The result goes through sines and
  // cosines, so it is compared by distance and not for equality.
  EXPECT_NEAR(glm::distance(crane.transform().forward(), kRight), 0, 1e-5f);
  // A single number as scale applies to all three axes.
  EXPECT_EQ(crane.transform().local_scale(), vec3(2));
  auto* f = crane.get_component<TestFields>();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->count, -4);
  EXPECT_FLOAT_EQ(f->speed, 2.5f);
  EXPECT_TRUE(f->on);
  EXPECT_EQ(f->label, "boom");
  EXPECT_EQ(f->gear, TestGear::reverse);
  EXPECT_EQ(f->offset, vec3(0.5f, 0, -1));
  // The last two hex digits are alpha: 80 is 128, and 128 / 255 is about 0.502. Without them a
  // colour would not test the fourth part.
  EXPECT_NEAR(glm::distance(f->colour, vec4(1, 0, 0, 128.0f / 255)), 0, 1e-6f);
  EXPECT_EQ(f->values, (std::vector<int>{3, 1, 2}));
  ASSERT_EQ(f->spans.size(), 2u);
  EXPECT_FLOAT_EQ(f->spans[0].from, 1);
  EXPECT_FLOAT_EQ(f->spans[1].from, 0);  // left at its default
  EXPECT_FLOAT_EQ(f->spans[1].to, 9);
  // The path is kept as the document gives it, relative to the assets folder.
  EXPECT_EQ(f->clip.path, "audio/horn.wav");
}

// The largest float is about 3.403e38, so 3.4e38 just fits. At the other end 1e-50 lies below the
// smallest float above zero, about 1.4e-45, and loads as 0: only numbers too large are refused,
// not those too small.
TEST_F(SceneLoading, NumbersAtTheEdgeOfFloatLoad) {
  auto roots = load_good(R"({"objects": [{"name": "Crane", "scale": 3.4e38,
      "components": [{"type": "TestFields", "speed": -3.4e38, "offset": [3.4e38, 1e-50, -3.4e38]}]}]})");
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(roots[0]->transform().local_scale(), vec3(3.4e38f));
  auto* f = roots[0]->get_component<TestFields>();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->speed, -3.4e38f);
  EXPECT_EQ(f->offset, vec3(3.4e38f, 0, -3.4e38f));
}

TEST_F(SceneLoading, NothingRunsUntilTheObjectsArePlaced) {
  TestFields::creations = 0;
  auto roots = load_good(R"({"objects": [{"name": "Crane", "components": [{"type": "TestFields"}]}]})");
  // The component exists by now, but on_create has not been called.
  EXPECT_EQ(TestFields::creations, 0);
  // Loading alone does not make an object findable; the caller still holds the only list of roots.
  EXPECT_EQ(world.find("Crane"), nullptr);
  // Takes over the roots and starts them, which is when on_create runs, exactly once for the
  // component.
  world.place_roots(std::move(roots));
  EXPECT_EQ(TestFields::creations, 1);
  EXPECT_NE(world.find("Crane"), nullptr);
}

// Scene paths start among the top objects, not at the object that holds the reference. An index
// counts from 0 among siblings of the same name, so Row/Crate[2] is the third crate; without an
// index the three crates would be ambiguous.
TEST_F(SceneLoading, ReferencesByPathPickTheRightObjectAndComponent) {
  auto roots = load_good(R"({"objects": [
      {"name": "Row", "children": [
        {"name": "Crate", "components": [{"type": "TestFields", "count": 0}]},
        {"name": "Crate", "components": [{"type": "TestFields", "count": 1}]},
        {"name": "Crate", "children": [{"name": "Lid"}]}]},
      {"name": "Crane", "components": [{"type": "TestLink", "target": "Row/Crate[1]", "spare": "Row/Crate[2]/Lid",
                                        "fields": "Row/Crate[0]"}]},
      {"name": "Truck", "components": [{"type": "TestLink", "target": "Crane", "spare": null}]}]})");
  ASSERT_EQ(roots.size(), 3u);
  GameObject& row = *roots[0];
  auto* link = roots[1]->get_component<TestLink>();
  EXPECT_EQ(link->target.get(), row.transform().child(1));
  EXPECT_EQ(link->spare.get(), row.transform().child(2)->transform().child(0));
  // The path names the object Row/Crate[0] and the reference ends up at its TestFields. The next
  // check tells the two candidates apart by their counts, 0 and 1.
  ASSERT_TRUE(link->fields);
  EXPECT_EQ(link->fields->count, 0);
  auto* truck = roots[2]->get_component<TestLink>();
  EXPECT_EQ(truck->target.get(), roots[1].get());
  // An explicit null is accepted for an optional reference and leaves it unset.
  EXPECT_FALSE(truck->spare);
}

TEST_F(SceneLoading, EventBindingsCallOperationsWithTheirArguments) {
  auto roots = load_good(R"({"objects": [
      {"name": "Office", "components": [{"type": "TestReceiver"}]},
      {"name": "Button", "components": [{"type": "TestButton", "onClick": [
          {"target": "Office", "component": "TestReceiver", "op": "add", "arg": 7},
          {"target": "Office", "component": "TestReceiver", "op": "say", "arg": "go"},
          {"target": "*", "component": "TestReceiver", "op": "poke"}]}]}]})");
  ASSERT_EQ(roots.size(), 2u);
  // Both pointers are fetched while roots still owns the objects, because the list is moved from
  // below. They stay usable afterwards, as placing hands over the same objects.
  auto* receiver = roots[0]->get_component<TestReceiver>();
  auto* button = roots[1]->get_component<TestButton>();
  world.place_roots(std::move(roots));
  // Invoked twice to show that the bindings persist: add gives 7 + 7 = 14, and the "*" target,
  // which names no object, reaches the one receiver once per call, giving 2 pokes.
  button->on_click.invoke();
  button->on_click.invoke();
  EXPECT_EQ(receiver->total, 14);
  EXPECT_EQ(receiver->said, "go");
  EXPECT_EQ(receiver->pokes, 2);
}

class Prefabs : public SceneLoading {
 protected:
  // A crate whose link points at its own lid, by a path within the prefab.
  Prefabs() {
    // The root and the lid both carry a TestFields with different labels, so a test can see which
    // of them an override changed. The path "Lid" starts below the prefab's root and does not
    // include the name Crate.
    assets.write("prefabs/TestCrate.json", R"({"name": "Crate", "tag": "Cargo",
        "components": [{"type": "TestFields", "count": 1, "label": "crate"}, {"type": "TestLink", "target": "Lid"}],
        "children": [{"name": "Lid", "position": [0, 1, 0], "components": [{"type": "TestFields", "label": "lid"}]}]})");
  }
};

// Settings written beside "prefab" apply to the instance's root. In "overrides" the key is a path
// within the instance, with "." for the root, and its value mixes object settings such as position
// with component types.
TEST_F(Prefabs, InstancesTakeOverridesAndKeepTheirOwnReferences) {
  auto roots = load_good(R"({"objects": [
      {"name": "Plain", "prefab": "TestCrate", "position": [5, 0, 0]},
      {"name": "Heavy", "prefab": "TestCrate", "overrides": {
          ".": {"TestFields": {"count": 9}},
          "Lid": {"position": [0, 2, 0], "TestFields": {"label": "heavy lid"}}}}]})");
  ASSERT_EQ(roots.size(), 2u);
  GameObject& plain = *roots[0];
  GameObject& heavy = *roots[1];
  EXPECT_EQ(plain.name, "Plain");
  EXPECT_EQ(plain.tag, "Cargo");
  EXPECT_EQ(plain.transform().local_position(), vec3(5, 0, 0));
  EXPECT_EQ(plain.get_component<TestFields>()->count, 1);
  EXPECT_EQ(heavy.get_component<TestFields>()->count, 9);
  EXPECT_EQ(heavy.get_component<TestFields>()->label, "crate");  // only the named field changes

  GameObject* heavy_lid = heavy.transform().child(0);
  EXPECT_EQ(heavy_lid->get_component<TestFields>()->label, "heavy lid");
  EXPECT_EQ(heavy_lid->transform().local_position(), vec3(0, 2, 0));
  // The override on Heavy's lid must not reach the other instance made from the same prefab.
  EXPECT_EQ(plain.transform().child(0)->get_component<TestFields>()->label, "lid");

  // Each link has to lead to the lid of its own instance. If paths were resolved once for the
  // prefab, both links would share one lid.
  EXPECT_EQ(plain.get_component<TestLink>()->target.get(), plain.transform().child(0));
  EXPECT_EQ(heavy.get_component<TestLink>()->target.get(), heavy_lid);
}

// Instances without a name take the one from the prefab, so Stack holds two objects called Crate
// and the path needs an index. From there a scene path may go on to objects the prefab made.
TEST_F(Prefabs, SceneReferencesReachIntoAnInstance) {
  auto roots = load_good(R"({"objects": [
      {"name": "Stack", "children": [{"prefab": "TestCrate"}, {"prefab": "TestCrate"}]},
      {"name": "Crane", "components": [{"type": "TestLink", "target": "Stack/Crate[1]/Lid"}]}]})");
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[1]->get_component<TestLink>()->target.get(), roots[0]->transform().child(1)->transform().child(0));
}

// A load reads each prefab file once, however many instances (also inside other prefabs) use it;
// the next load reads it again, so an edited prefab shows.
TEST_F(Prefabs, EachPrefabFileIsReadOncePerLoad) {
  // Uses TestCrate twice, once plain and once with an override, so a kept prefab document that an
  // override had altered would show up in the other crate.
  assets.write("prefabs/TestPair.json", R"({"name": "Pair", "children": [{"prefab": "TestCrate"},
      {"prefab": "TestCrate", "overrides": {"Lid": {"TestFields": {"label": "inner lid"}}}}]})");
  const std::string scene = assets.write("scenes/Yard.json", R"({"objects": [{"prefab": "TestPair"},
      {"prefab": "TestPair"}, {"prefab": "TestCrate", "overrides": {"Lid": {"TestFields": {"label": "own lid"}}}}]})");
  // Returns the roots together with the number of files this load read. The counter runs on over
  // the whole process, hence the difference between before and after.
  const auto load_yard = [&] {
    const std::size_t before = text_files_read();
    auto result = load_scene_file(world, scene, assets.str());
    EXPECT_TRUE(std::holds_alternative<LoadedRoots>(result));
    return std::pair{std::move(std::get<LoadedRoots>(result)), text_files_read() - before};
  };
  auto [roots, files] = load_yard();
  // The scene has two pairs with two crates each and one crate of its own, which makes five uses
  // of TestCrate and two of TestPair. Reading a file at every use would give 8 with the scene.
  EXPECT_EQ(files, 3u);  // the scene, TestPair and TestCrate
  ASSERT_EQ(roots.size(), 3u);
  const auto lid_label = [](GameObject& crate) {
    return crate.transform().child(0)->get_component<TestFields>()->label;
  };
  // Both pairs are checked because the second one is built after the first had its override
  // applied.
  for (int pair = 0; pair < 2; ++pair) {
    EXPECT_EQ(lid_label(*roots[pair]->transform().child(0)), "lid");
    EXPECT_EQ(lid_label(*roots[pair]->transform().child(1)), "inner lid");
  }
  EXPECT_EQ(lid_label(*roots[2]), "own lid");

  // Replaces the prefab between two loads. The new version keeps a Lid with a TestFields, since
  // the overrides in the pair and the scene still name them.
  assets.write("prefabs/TestCrate.json", R"({"name": "Crate", "children": [{"name": "Lid",
      "components": [{"type": "TestFields", "label": "new lid"}]}]})");
  auto [again, files_again] = load_yard();
  // Again 3, so nothing read by the first load is reused by the second.
  EXPECT_EQ(files_again, 3u);
  ASSERT_EQ(again.size(), 3u);
  EXPECT_EQ(lid_label(*again[0]->transform().child(0)), "new lid");
}

// A panel prefab that names objects of the scene it is placed in ("/Desk/Lamp"), with a child of
// its own called "Desk" that such a path must not find.
class PathsFromTheTop : public SceneLoading {
 protected:
  // A leading "/" starts at the top of the scene; without it the path stays within the prefab. The
  // panel's own Desk has neither a Lamp nor a TestReceiver, so finding it by mistake would make
  // the load fail.
  PathsFromTheTop() {
    assets.write("prefabs/TestPanel.json", R"({"name": "Panel",
        "components": [{"type": "TestLink", "target": "/Desk/Lamp", "spare": "Desk"},
                       {"type": "TestButton", "onClick": [{"target": "/Desk", "component": "TestReceiver", "op": "poke"}]}],
        "children": [{"name": "Desk"}]})");
  }
};

// The first panel comes before the Desk it names, so such paths can only be resolved once the
// whole scene has been built. The other panel sits two levels down, to show that its own position
// does not matter.
TEST_F(PathsFromTheTop, NameTheSceneFromInsideAPrefabWhereverItIsPlaced) {
  auto roots = load_good(R"({"objects": [
      {"prefab": "TestPanel"},
      {"name": "Desk", "components": [{"type": "TestReceiver"}], "children": [{"name": "Lamp"}]},
      {"name": "Wall", "children": [{"name": "Shelf", "children": [{"prefab": "TestPanel"}]}]},
      {"name": "Lamp", "components": [{"type": "TestLink", "target": "/Desk/Lamp"}]}]})");
  ASSERT_EQ(roots.size(), 4u);
  GameObject* desk = roots[1].get();
  GameObject* lamp = desk->transform().child(0);
  GameObject* nested = roots[2]->transform().child(0)->transform().child(0);
  auto* receiver = desk->get_component<TestReceiver>();
  for (GameObject* panel : {roots[0].get(), nested}) {
    EXPECT_EQ(panel->get_component<TestLink>()->target.get(), lamp);
    EXPECT_EQ(panel->get_component<TestLink>()->spare.get(), panel->transform().child(0));  // its own Desk
  }
  // In a scene's own text "/Desk/Lamp" means the same as "Desk/Lamp". The top object called Lamp,
  // which holds this link, must not be taken for it.
  EXPECT_EQ(roots[3]->get_component<TestLink>()->target.get(), lamp);  // also at the scene's level
  auto* button = nested->get_component<TestButton>();
  world.place_roots(std::move(roots));
  button->on_click.invoke();
  EXPECT_EQ(receiver->pokes, 1);
}

// Desk has its TestReceiver, so the event binding is good and the only fault is the absent Lamp.
// Although the path is looked up in the scene, the error is placed in the prefab's file, where the
// path is written.
TEST_F(PathsFromTheTop, ThatNameNothingFailInThePrefabFile) {
  const std::string panel = (assets.path() / "prefabs" / "TestPanel.json").string();
  auto result =
      load(R"({"objects": [{"name": "Desk", "components": [{"type": "TestReceiver"}]}, {"prefab": "TestPanel"}]})");
  ASSERT_TRUE(std::holds_alternative<LoadError>(result));
  const LoadError& e = std::get<LoadError>(result);
  EXPECT_EQ(e.file, panel);
  EXPECT_EQ(e.object, "Panel");
  EXPECT_EQ(e.field, "target");
  EXPECT_NE(e.problem.find("reference \"/Desk/Lamp\": no object named \"Lamp\" under Desk"), std::string::npos)
      << e.message();
}

// An override key has to stay within the instance. The scene does contain Desk and Lamp, so every
// other path in it resolves and the error can only come from the "/" in the key.
TEST_F(PathsFromTheTop, AreRefusedAsOverrideKeys) {
  auto result = load(R"({"objects": [{"name": "Desk", "components": [{"type": "TestReceiver"}],
      "children": [{"name": "Lamp"}]}, {"prefab": "TestPanel", "overrides": {"/Desk": {"active": false}}}]})");
  ASSERT_TRUE(std::holds_alternative<LoadError>(result));
  EXPECT_NE(std::get<LoadError>(result).problem.find("a path from the top of the scene cannot be used here"),
            std::string::npos);
}

// A cart listing its four wheels, and a button bound to two operations: overrides that give the
// lists more entries re-make them while the prefab's own references still wait to be resolved.
class GrowingOverrides : public SceneLoading {
 protected:
  GrowingOverrides() {
    std::string wheels;
    // Joins nine entries into one list, with a comma before each except the first: {"name":
    // "Wheel0"}, {"name": "Wheel1"} and so on. JSON allows no comma at the end. Nine wheels give
    // the longer override list a different target for each entry.
    for (int i = 0; i < 9; ++i) wheels += std::string(i ? ", " : "") + R"({"name": "Wheel)" + std::to_string(i) + "\"}";
    assets.write("prefabs/TestCart.json", R"({"name": "Cart", "children": [)" + wheels + R"(],
        "components": [{"type": "TestReceiver"}, {"type": "TestLink", "target": ".",
                        "parts": ["Wheel0", "Wheel1", "Wheel2", "Wheel3"]},
                       {"type": "TestButton", "onClick": [{"target": ".", "component": "TestReceiver", "op": "add", "arg": 1},
                                                          {"target": ".", "component": "TestReceiver", "op": "add", "arg": 2}]}]})");
  }
};

// The list grows from 4 to 9 entries. The prefab's paths start at the wheels, while those in the
// override are scene text and start at Cart.
TEST_F(GrowingOverrides, ListOfReferencesGivenMoreEntriesHoldsExactlyTheNewOnes) {
  auto roots = load_good(R"({"objects": [{"name": "Cart", "prefab": "TestCart", "overrides": {".": {"TestLink": {
      "parts": ["Cart/Wheel8", "Cart/Wheel7", "Cart/Wheel6", "Cart/Wheel5", "Cart/Wheel4", "Cart/Wheel3", "Cart/Wheel2", "Cart/Wheel1", "Cart/Wheel0"]}}}}]})");
  ASSERT_EQ(roots.size(), 1u);
  const GameObject& cart = *roots[0];
  const auto& parts = cart.get_component<TestLink>()->parts;
  ASSERT_EQ(parts.size(), 9u);
  // The override lists the wheels backwards, so parts[0] is Wheel8 and parts[8] is Wheel0. An old
  // entry written over a new one would put Wheel0 to Wheel3 at the front.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(parts[i].get(), cart.transform().child(8 - i)) << "parts[" << i << "]";
}

TEST_F(GrowingOverrides, EventGivenMoreBindingsCallsExactlyTheNewOnes) {
  auto roots = load_good(R"({"objects": [{"name": "Cart", "prefab": "TestCart", "overrides": {".": {"TestButton": {
      "onClick": [{"target": "Cart", "component": "TestReceiver", "op": "add", "arg": 10},
                  {"target": "Cart", "component": "TestReceiver", "op": "add", "arg": 20},
                  {"target": "Cart", "component": "TestReceiver", "op": "add", "arg": 40},
                  {"target": "Cart", "component": "TestReceiver", "op": "add", "arg": 80},
                  {"target": "Cart", "component": "TestReceiver", "op": "add", "arg": 160}]}}}}]})");
  ASSERT_EQ(roots.size(), 1u);
  auto* receiver = roots[0]->get_component<TestReceiver>();
  auto* button = roots[0]->get_component<TestButton>();
  world.place_roots(std::move(roots));
  button->on_click.invoke();
  // 10 + 20 + 40 + 80 + 160 = 310. The prefab's own bindings would add 1 and 2, so a leftover or a
  // lost call changes the sum.
  EXPECT_EQ(receiver->total, 310);
}

// The replaced value's references are never looked up: a prefab default that names no object
// does not fail an instance that overrides it.
TEST_F(GrowingOverrides, ReplacedReferencesAreNotLookedUp) {
  // Used without the override, "Nowhere" would fail the load as a dangling reference. The target
  // keeps its value from the prefab and is still looked up.
  assets.write("prefabs/TestLooseCart.json", R"({"name": "Cart", "children": [{"name": "Wheel"}],
      "components": [{"type": "TestLink", "target": "Wheel", "parts": ["Wheel", "Nowhere"]}]})");
  auto roots = load_good(R"({"objects": [{"name": "Cart", "prefab": "TestLooseCart", "overrides": {
      ".": {"TestLink": {"parts": ["Cart/Wheel", "Cart/Wheel", "Cart/Wheel"]}}}}]})");
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(roots[0]->get_component<TestLink>()->parts.size(), 3u);
}

// Files a scene names must be inside the assets folder, even when the path leads to a real file:
// "@" stands for the assets folder's full path, "#" for its name.
struct EscapingPath {
  const char* name;
  const char* object;  // the scene's one object
  const char* field;
  const char* problem;
};

class EscapingPaths : public Prefabs, public ::testing::WithParamInterface<EscapingPath> {
 protected:
  // Fills in the folder at run time, as its path is not known when the table is written. With a
  // folder called t1, "../#/meshes/hook.obj" becomes "../t1/meshes/hook.obj", which goes out of
  // the folder and back in.
  std::string filled(std::string text) const {
    for (size_t at; (at = text.find_first_of("@#")) != std::string::npos;)
      text.replace(at, 1, text[at] == '@' ? assets.str() : assets.path().filename().string());
    return text;
  }
};

TEST_P(EscapingPaths, AreRefusedNamingTheFieldAndThePath) {
  const EscapingPath& c = GetParam();
  // The clip and the mesh really exist, as does TestCrate from the base fixture. A refusal can
  // then only be about how the path is written and not about a missing file.
  assets.write("audio/horn.wav", "");
  assets.write("meshes/hook.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
  auto result = load(filled(std::string(R"({"objects": [)") + c.object + "]}"));
  ASSERT_TRUE(std::holds_alternative<LoadError>(result)) << "loaded " << filled(c.object);
  const LoadError& e = std::get<LoadError>(result);
  EXPECT_EQ(e.file, kLabel);
  // For the mesh this is the outer field; the inner key "file" stands at the start of the problem
  // text instead.
  EXPECT_EQ(e.field, c.field);
  EXPECT_NE(e.problem.find(filled(c.problem)), std::string::npos) << e.message();
}

// The problem texts keep the path as the scene gives it, without shortening "..". A prefab name is
// taken from the prefabs folder, so "../prefabs/TestCrate" would lead back to the real crate; it
// is refused all the same because it climbs above its start.
INSTANTIATE_TEST_SUITE_P(
    SceneLoading, EscapingPaths,
    ::testing::Values(
        EscapingPath{"absolute_clip",
                     R"({"name": "A", "components": [{"type": "TestFields", "clip": "@/audio/horn.wav"}]})", "clip",
                     R"(audio clip path "@/audio/horn.wav" is an absolute path)"},
        EscapingPath{"clip_through_the_parent",
                     R"({"name": "A", "components": [{"type": "TestFields", "clip": "audio/../../#/audio/horn.wav"}]})",
                     "clip", R"(audio clip path "audio/../../#/audio/horn.wav" leaves the assets folder)"},
        EscapingPath{
            "mesh_through_the_parent",
            R"({"name": "A", "components": [{"type": "MeshFilter", "mesh": {"kind": "file", "file": "../#/meshes/hook.obj"}}]})",
            "mesh", R"(file: mesh path "../#/meshes/hook.obj" leaves the assets folder)"},
        EscapingPath{"absolute_prefab", R"({"name": "Crate", "prefab": "@/prefabs/TestCrate"})", "prefab",
                     R"(prefab "@/prefabs/TestCrate" is an absolute path)"},
        EscapingPath{"prefab_through_the_parent", R"({"name": "Crate", "prefab": "../prefabs/TestCrate"})", "prefab",
                     R"(prefab "../prefabs/TestCrate" leaves the assets folder)"}),
    [](const auto& p) { return std::string(p.param.name); });

// Files name the editor's schema and carry "//" comments; the loader passes over both, and only
// there: "$schema" inside an object is a slip like any unknown key.
TEST_F(Prefabs, SchemaNamesAndCommentsArePassedOver) {
  // Puts comments in the places a document can carry them: at the top of a prefab and of a scene,
  // in an object, in a component and in an override entry. In a component or an override a "//"
  // not passed over would be taken for an unknown field or setting.
  assets.write("prefabs/TestNoted.json", R"({"$schema": "../schema/scene.schema.json", "//": "a noted prefab",
      "name": "Noted", "components": [{"type": "TestFields", "//": "counts", "count": 4}]})");
  auto roots = load_good(R"({"$schema": "../schema/scene.schema.json", "//": "a yard", "objects": [
      {"//": "the crate", "name": "Crate", "prefab": "TestCrate", "overrides": {
          "Lid": {"//": "higher", "position": [0, 3, 0]}}},
      {"name": "Noted", "prefab": "TestNoted"}]})");
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[0]->transform().child(0)->transform().local_position(), vec3(0, 3, 0));
  EXPECT_EQ(roots[1]->get_component<TestFields>()->count, 4);

  auto nested = load(R"({"objects": [{"name": "Yard", "children": [{"name": "A", "$schema": "x"}]}]})");
  ASSERT_TRUE(std::holds_alternative<LoadError>(nested));
  // Compared whole, so the problem text must not repeat the object or the file, which the error
  // holds separately.
  EXPECT_EQ(std::get<LoadError>(nested).problem, "unknown key \"$schema\"");
}

struct BadOverride {
  const char* name;
  // The value of "overrides" as JSON text, which the test body places in the scene unchanged.
  const char* overrides;
  const char* problem;
};

class BadOverrides : public Prefabs, public ::testing::WithParamInterface<BadOverride> {};

// The prefab is valid and stays the same for each case, so the fault is always in the override
// text.
TEST_P(BadOverrides, AreRefused) {
  auto result = load(std::string(R"({"objects": [{"name": "Crate", "prefab": "TestCrate", "overrides": )") +
                     GetParam().overrides + "}]}");
  ASSERT_TRUE(std::holds_alternative<LoadError>(result));
  const LoadError& e = std::get<LoadError>(result);
  // Overrides are written in the scene, so the error names the scene and not the prefab file whose
  // objects they change.
  EXPECT_EQ(e.file, kLabel);
  // Checks only the start of the path, because the fault may be reported at the root, Crate, or
  // below it, as in Crate/Lid.
  EXPECT_EQ(e.object.rfind("Crate", 0), 0u) << e.object;
  EXPECT_NE(e.problem.find(GetParam().problem), std::string::npos) << e.message();
}

// The component_not_there case depends on TestCrate having its TestLink on the root and none on
// the Lid: an override changes components the prefab already has and does not add new ones.
INSTANTIATE_TEST_SUITE_P(
    Prefabs, BadOverrides,
    ::testing::Values(BadOverride{"missing_child", R"({"Handle": {"position": [0, 0, 0]}})",
                                  "no object named \"Handle\""},
                      BadOverride{"component_not_there", R"({"Lid": {"TestLink": {"target": "."}}})",
                                  "the prefab has no such component here"},
                      BadOverride{"unknown_setting", R"({"Lid": {"weight": 3}})", "not an object setting"},
                      BadOverride{"wrong_value", R"({".": {"TestFields": {"count": "many"}}})", "expected an integer"},
                      BadOverride{"name_not_a_string", R"({"Lid": {"name": {"first": "Top"}}})",
                                  "expected a string, found {\"first\":\"Top\"}"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace cy
