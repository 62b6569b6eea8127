// Object paths: one grammar and one lookup for scene files, scripts, the bot and game code.
#include <gtest/gtest.h>

#include "platform/core/object_path.hpp"
#include "platform/core/world.hpp"

namespace cy {
namespace {

// Parses path texts and resolves them against one small scene, comparing the object found or the
// exact failure. Text goes through parse_object_path, which refuses bad spelling, and then through
// find_object, which walks from the top of the scene or from a given object. path_to goes the
// other way and gives the text for an object. The later tests cover lookups in the live scene,
// which also need the object active, and lookups through a PathIndex, which must not change any
// answer.
class ObjectPaths : public ::testing::Test {
 protected:
  ObjectPaths() { second_light.set_active(false); }
  World world;
  GameObject& yard = world.create("Yard");
  // Two crates under one parent, and two lights at the top, make names that need an index at both
  // levels. Yard, Crane and Hook are unique among their siblings and need none.
  GameObject& first_crate = world.create("Crate", &yard);
  GameObject& second_crate = world.create("Crate", &yard);
  GameObject& crane = world.create("Crane", &yard);
  GameObject& hook = world.create("Hook", &crane);
  GameObject& first_light = world.create("Light");
  GameObject& second_light = world.create("Light");  // inactive: still counts for names and indices

  // Borrowed pointers to the roots, in scene order, in the form find_object takes. Inactive roots
  // are kept, so Light[1] can be resolved.
  std::vector<GameObject*> top() const {
    std::vector<GameObject*> out;
    for (auto& o : world.roots()) out.push_back(o.get());
    return out;
  }
};

// One lookup and its full expected result. When found is not empty, step, count and problem are
// not compared.
struct PathCase {
  const char* path;
  const char* from;   // "": the top of the scene; else the path of the root to start from
  const char* found;  // the path of the object found, or "" when none is
  PathLookup::Outcome outcome;
  const char* step;  // the step that failed
  // How many siblings carry the step's name, whatever index was asked for: Crate[2] fails with a
  // count of 2.
  std::size_t count;
  const char* problem;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PathCase. It makes a failing row print as its path and start.
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.path << " from \"" << c.from << "\""; }

// ObjectPaths is a plain fixture, so the parameter comes in through WithParamInterface rather than
// TestWithParam.
class PathTable : public ObjectPaths, public ::testing::WithParamInterface<PathCase> {};

TEST_P(PathTable, ResolvesToTheObjectOrNamesTheFailingStep) {
  const PathCase& c = GetParam();
  std::string error;
  const std::optional<ObjectPath> path = parse_object_path(c.path, error);
  // Parsing must succeed in every row, even for "/Yard" started from Yard/Crane: that text is well
  // formed and is refused only when find_object gets an object to start from.
  ASSERT_TRUE(path) << error;
  PathLookup r;
  if (*c.from) {
    // The start is itself given as a path and resolved from the top first, so a mistake in the row
    // stops the test here.
    const PathLookup root = find_object(*parse_object_path(c.from, error), top());
    ASSERT_TRUE(root) << root.problem;
    r = find_object(*path, *root.object);
  } else {
    r = find_object(*path, top());
  }
  EXPECT_EQ(r.outcome, c.outcome) << r.problem;
  if (*c.found) {
    ASSERT_TRUE(r) << r.problem;
    // Comparing by path also checks the shortest spelling: "Yard[0]/Crane" comes back as
    // "Yard/Crane" because Yard is unique, while "/Light[0]" loses its slash but keeps its index.
    EXPECT_EQ(path_to(*r.object), c.found);
    EXPECT_TRUE(r.problem.empty()) << r.problem;
  } else {
    EXPECT_EQ(r.object, nullptr);
    EXPECT_EQ(r.step, c.step);
    EXPECT_EQ(r.count, c.count);
    EXPECT_EQ(r.problem, c.problem);
  }
}

using enum PathLookup::Outcome;
// The rows show how an index is judged. Two crates have indices 0 and 1, so Crate[1] is found,
// Crate[2] is missing, and plain Crate is ambiguous rather than taken as the first. A unique name
// may carry [0], but Crane[1] is missing. A failure in the middle of a path reports that step, not
// the last one.
INSTANTIATE_TEST_SUITE_P(
    Grammar, PathTable,
    ::testing::Values(
        PathCase{"Yard", "", "Yard", found, "", 0, ""},
        PathCase{"Yard/Crane/Hook", "", "Yard/Crane/Hook", found, "", 0, ""},
        PathCase{"Yard/Crate[0]", "", "Yard/Crate[0]", found, "", 0, ""},
        PathCase{"Yard/Crate[1]", "", "Yard/Crate[1]", found, "", 0, ""},
        PathCase{"Yard[0]/Crane", "", "Yard/Crane", found, "", 0, ""},
        PathCase{"Light[1]", "", "Light[1]", found, "", 0, ""},
        PathCase{"Crane/Hook", "Yard", "Yard/Crane/Hook", found, "", 0, ""},
        PathCase{".", "Yard/Crane", "Yard/Crane", found, "", 0, ""},
        PathCase{"/Yard/Crane/Hook", "", "Yard/Crane/Hook", found, "", 0, ""},
        PathCase{"/Light[0]", "", "Light[0]", found, "", 0, ""},
        PathCase{"/Yard", "Yard/Crane", "", malformed, "", 0, "a path from the top of the scene cannot be used here"},
        PathCase{"Yard/Crate[2]", "", "", missing, "Crate[2]", 2, "only 2 objects are named \"Crate\" under Yard"},
        PathCase{"Yard/Crane[1]/Hook", "", "", missing, "Crane[1]", 1, "only 1 object is named \"Crane\" under Yard"},
        PathCase{"Yard/Crate", "", "", ambiguous, "Crate", 2,
                 "2 objects are named \"Crate\" under Yard; write Crate[0] to Crate[1]"},
        PathCase{"Light", "", "", ambiguous, "Light", 2,
                 "2 objects are named \"Light\" at the top of the scene; write Light[0] to Light[1]"},
        PathCase{"Yard/Nowhere/Hook", "", "", missing, "Nowhere", 0, "no object named \"Nowhere\" under Yard"},
        PathCase{"Hook", "", "", missing, "Hook", 0, "no object named \"Hook\" at the top of the scene"},
        PathCase{"Yard/Crane", "Yard", "", missing, "Yard", 0, "no object named \"Yard\" under Yard"},
        PathCase{".", "", "", missing, ".", 0,
                 "\".\" names the object a path starts from; this path starts at the top of the scene"}),
    [](const auto& test) { return "Case" + std::to_string(test.index); });

struct BadPath {
  const char* text;
  const char* problem;
};
// Prints a failing row as its text.
void PrintTo(const BadPath& b, std::ostream* os) { *os << b.text; }
class BadPaths : public ::testing::TestWithParam<BadPath> {};

TEST_P(BadPaths, AreRefusedWhenRead) {
  std::string error;
  // A refused text gives an empty optional, and the reason is left in error.
  EXPECT_FALSE(parse_object_path(GetParam().text, error));
  EXPECT_EQ(error, GetParam().problem);
}
// One leading slash is allowed, yet a name must follow it, so "/" and "//Yard" both have an empty
// step. An index needs a name before it, digits only inside the brackets, and nothing after the
// closing one.
INSTANTIATE_TEST_SUITE_P(
    Grammar, BadPaths,
    ::testing::Values(BadPath{"", "empty path"}, BadPath{"Yard//Crane", "empty step in path \"Yard//Crane\""},
                      BadPath{"/", "empty step in path \"/\""}, BadPath{"//Yard", "empty step in path \"//Yard\""},
                      BadPath{"Yard/", "empty step in path \"Yard/\""},
                      BadPath{"Crate[-1]", "bad index in path step \"Crate[-1]\" (write name[0], name[1], ...)"},
                      BadPath{"Crate[x]", "bad index in path step \"Crate[x]\" (write name[0], name[1], ...)"},
                      BadPath{"Crate[]", "bad index in path step \"Crate[]\" (write name[0], name[1], ...)"},
                      BadPath{"Crate[1", "bad index in path step \"Crate[1\" (write name[0], name[1], ...)"},
                      BadPath{"[1]", "bad index in path step \"[1]\" (write name[0], name[1], ...)"},
                      BadPath{"Crate[1]x", "bad index in path step \"Crate[1]x\" (write name[0], name[1], ...)"}),
    [](const auto& test) { return "Case" + std::to_string(test.index); });

TEST_F(ObjectPaths, TheLiveSceneNeedsTheObjectActive) {
  EXPECT_EQ(find_by_path(world, "Light[0]"), &first_light);
  // find_by_path answers null for whatever reason it fails; find_active tells the reasons apart.
  EXPECT_EQ(find_by_path(world, "Light[1]"), nullptr);
  const PathLookup r = find_active(world, "Light[1]");
  EXPECT_EQ(r.outcome, inactive);
  // Unlike a missing or ambiguous path, an inactive result still carries the object it reached.
  EXPECT_EQ(r.object, &second_light);
  EXPECT_EQ(r.problem, "the object at Light[1] is inactive");
  // Switched off, an object still takes its place among the siblings of its name.
  first_crate.set_active(false);
  // The second crate does not slide down to index 0 when the first is switched off, so stored
  // paths keep their meaning. For the same reason the plain name stays ambiguous with only one
  // crate active.
  EXPECT_EQ(find_by_path(world, "Yard/Crate[1]"), &second_crate);
  EXPECT_EQ(find_by_path(world, "Yard/Crate"), nullptr);
  EXPECT_EQ(find_active(world, "Yard/Crate").outcome, ambiguous);
  EXPECT_EQ(find_active(world, "Yard//Crate").outcome, malformed);
}

TEST_F(ObjectPaths, EveryObjectsPathLeadsBackToIt) {
  std::string error;
  // The list includes both pairs of equal names and the inactive light, where a path without its
  // index would not lead back.
  for (GameObject* o : {&yard, &first_crate, &second_crate, &crane, &hook, &first_light, &second_light}) {
    const PathLookup r = find_object(*parse_object_path(path_to(*o), error), top());
    EXPECT_EQ(r.object, o) << path_to(*o) << ": " << r.problem;
  }
}

TEST_F(ObjectPaths, AnIndexSpeedsUpLookupsWithTheSameAnswers) {
  // One index serves all the lookups, and the scene does not change between them. The texts cover
  // found, ambiguous and missing paths, so failures must read the same as well.
  PathIndex index;
  std::string error;
  for (const char* text : {"Yard/Crate[1]", "Yard/Crate", "Yard/Crane/Hook", "Light", "Nowhere"}) {
    const ObjectPath path = *parse_object_path(text, error);
    const PathLookup scanned = find_object(path, top());
    const PathLookup indexed = find_object(path, top(), &index);
    EXPECT_EQ(indexed.outcome, scanned.outcome) << text;
    EXPECT_EQ(indexed.object, scanned.object) << text;
    EXPECT_EQ(indexed.problem, scanned.problem) << text;
  }
}

}  // namespace
}  // namespace cy
