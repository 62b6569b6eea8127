// The designer's tools: --check lists every problem of scene and prefab files without running
// them, and the component reference and schema kept in the repository are what the registry
// gives today.
#include <fstream>
#include <sstream>

#include "cli_fixture.hpp"

namespace cy::testing {
namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The lines of `output` that report a problem (the summary line left out).
std::vector<std::string> problem_lines(const std::string& output) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string l; std::getline(in, l);)
    if (!l.starts_with("craneyard: ")) lines.push_back(l);
  return lines;
}

class Check : public CommandLine {
 protected:
  // An assets folder with one prefab of the given text.
  std::string assets_with_prefab(const std::string& name, const std::string& text) const {
    fs::create_directories(dir / "assets" / "prefabs");
    std::ofstream(dir / "assets" / "prefabs" / (name + ".json")) << text;
    return (dir / "assets").string();
  }
};

TEST_F(Check, ListsEveryProblemOfAFileEachOnce) {
  const std::string assets =
      assets_with_prefab("crate", R"({"name": "Crate", "components": [{"type": "BoxCollider", "sise": [1, 1, 1]}]})");
  // Five problems in different places: a misspelt field, a wrong value, a reference to nothing,
  // a missing required reference, and one inside a prefab placed twice.
  const std::string scene = script("yard.json", R"({"objects": [
    {"name": "Yard", "components": [{"type": "Rigidbody", "mas": 2}],
     "children": [{"name": "Crane", "components": [{"type": "Rigidbody", "mass": "heavy"}]}]},
    {"name": "Crate", "prefab": "crate"},
    {"name": "Crate2", "prefab": "crate"},
    {"name": "Follow", "components": [{"type": "FollowWayPoints", "pathToFollow": "Yard/Path"}]},
    {"name": "Bridge", "components": [{"type": "FreakManager", "Crane": ""}]}
  ]})");
  const auto r = run("--assets " + assets + " --check " + scene);
  EXPECT_EQ(r.code, 1) << r.output;
  const std::vector<std::string> lines = problem_lines(r.output);
  const char* expected[] = {
      "yard.json: object Yard, component Rigidbody, field mas: unknown field; did you mean \"mass\"?",
      "yard.json: object Yard/Crane, component Rigidbody, field mass: expected a number",
      "crate.json: object Crate, component BoxCollider, field sise: unknown field; did you mean \"size\"?",
      "yard.json: object Follow, component FollowWayPoints, field pathToFollow: reference \"Yard/Path\": no object "
      "named \"Path\" under Yard",
      "yard.json: object Bridge, component FreakManager, field Crane: required reference is empty",
      "yard.json: object Bridge, component FreakManager, field mobilerTowerCrane: required reference is not set",
  };
  for (const char* e : expected) {
    const auto found =
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(e) != std::string::npos; });
    EXPECT_EQ(found, 1) << "\"" << e << "\" should be listed once in:\n" << r.output;
  }
  EXPECT_EQ(lines.size(), std::size(expected)) << r.output;
  EXPECT_NE(r.output.find("1 file checked, 6 problems"), std::string::npos) << r.output;
}

TEST_F(Check, GoodFilesPassAndBadOnesAreNamed) {
  const std::string assets = assets_with_prefab("crate", R"({"name": "Crate", "components": [{"type": "Rigidbody"}]})");
  const std::string good = script("good.json", R"({"objects": [{"name": "Crate", "prefab": "crate"}]})");
  const std::string broken = script("broken.json", "{\"objects\": [\n  {\"name\": \"A\",,}]}");
  EXPECT_EQ(run("--assets " + assets + " --check " + good).code, 0);
  const auto r = run("--assets " + assets + " --check " + good + " " + broken + " " + (dir / "none.json").string());
  EXPECT_EQ(r.code, 1) << r.output;
  EXPECT_NE(r.output.find("broken.json: not valid JSON: line 2"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("none.json: cannot open the file"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("good.json"), std::string::npos) << r.output;
}

// A prefab checked on its own cannot know the scene that "/a/b" paths name; its own paths it can.
TEST_F(Check, APrefabAloneLeavesPathsFromTheTopToItsScenes) {
  const std::string assets = assets_with_prefab("follower", R"({"name": "Follower", "children": [
    {"name": "A", "components": [{"type": "FollowWayPoints", "pathToFollow": "/Yard/Path"}]},
    {"name": "B", "components": [{"type": "FollowWayPoints", "pathToFollow": "Paht"}]},
    {"name": "Path", "components": [{"type": "WayPoints"}]}]})");
  const auto r = run("--check " + assets + "/prefabs/follower.json");
  EXPECT_EQ(r.code, 1) << r.output;
  const std::vector<std::string> lines = problem_lines(r.output);
  ASSERT_EQ(lines.size(), 1u) << r.output;
  EXPECT_NE(
      lines[0].find("object Follower/B, component FollowWayPoints, field pathToFollow: reference \"Paht\": no object "
                    "named \"Paht\" under Follower; did you mean \"Path\"?"),
      std::string::npos)
      << r.output;
}

// scripts/gen-reference writes these files; after a change to a registration they must be
// written again.
TEST(Reference, InTheRepositoryIsWhatTheRegistryGivesToday) {
  struct Case {
    const char* args;
    const char* file;
  } cases[] = {{"--list-components=markdown", "docs/components.md"},
               {"--list-components=schema", "assets/schema/scene.schema.json"}};
  for (const Case& c : cases) {
    const auto r = run_game(CY_GAME_BINARY, std::string(c.args) + " 2>/dev/null");
    ASSERT_EQ(r.code, 0) << c.args;
    EXPECT_TRUE(r.output == read_file(fs::path(CY_TEST_DIR).parent_path() / c.file))
        << c.file << " is out of date: run scripts/gen-reference";
  }
}

TEST(Reference, NamesEachComponentWithItsFieldsOperationsAndConventions) {
  const auto r = run_game(CY_GAME_BINARY, "--list-components");
  ASSERT_EQ(r.code, 0);
  for (const char* line :
       {"Hook: A crane's hook:", "  field isPick: bool, default false", "  field pickObjectPos: object path, required",
        "  relies on: sets the load on a marker named \"Position\": the marker's first child is the "
        "exact pose",
        "  field scaleMode: one of", "  operation Follow(", "Trailer: "})
    EXPECT_NE(r.output.find(line), std::string::npos) << line;
}

// A script's axis line that names an axis no binding declares would move nothing, and the replay
// would fail far from its cause: the run ends at that line.
TEST_F(CommandLine, AScriptAxisNoBindingDeclaresEndsTheRunNamingTheNearest) {
  const auto r = run("--headless --until 3 --scene yards/tower-crane --data-dir " + dir.string() + " --input " +
                     script("slip.input", "0.5 axis SCranRotateHor 1\n1.0 axis SCranRotatHor 0\n"));
  EXPECT_EQ(r.code, 1) << r.output;
  EXPECT_NE(r.output.find("slip.input:2: no binding of the scene declares the axis \"SCranRotatHor\"; did you mean "
                          "\"SCranRotateHor\"?"),
            std::string::npos)
      << r.output;
}

// The schema marks what the loader refuses, as an editor would show it.
TEST_F(CommandLine, SchemaMarksAMisspeltFieldAndAnUnknownComponent) {
  const std::string source = fs::path(CY_TEST_DIR).parent_path().string();
  const std::string file = script("slips.json", R"({"$schema": "../schema/scene.schema.json", "objects": [
    {"name": "A", "components": [{"type": "BoxCollider", "sise": [1, 1, 1]}]},
    {"name": "B", "components": [{"type": "BoxColider"}]},
    {"name": "C", "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]}]})");
  const auto r =
      run_game("python3", source + "/scripts/validate-schema " + source + "/assets/schema/scene.schema.json " + file);
  EXPECT_EQ(r.code, 1) << r.output;
  EXPECT_NE(r.output.find("objects/0/components/0: Additional properties are not allowed ('sise' was unexpected)"),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("objects/1/components/0/type: 'BoxColider' is not one of"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("objects/2"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace cy::testing
