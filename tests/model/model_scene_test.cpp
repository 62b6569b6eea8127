// Scene objects draw named nodes of model files: a reference the model cannot satisfy stops the
// scene from loading with a message naming the model and the node.
#include <gtest/gtest.h>

#include "../core/temp_dir.hpp"
#include "glb_bytes.hpp"
#include "platform/core/scene_loader.hpp"
#include "platform/core/world.hpp"
#include "platform/scene/render_components.hpp"

namespace cy {
namespace {

// Loads one-object scenes against a temporary assets folder and checks either the resolved mesh
// reference or the error that stopped the load. The scene text is built by splicing a file and a
// node name into JSON unescaped, so neither may hold a quote or a backslash. The fixture writes
// the model files before each test, and its load helper returns a variant holding the loaded roots
// or a LoadError. The parameterised suite reuses that path for references that must fail, and the
// last test rewrites a model between two loads.
std::string scene_drawing(const std::string& file, const std::string& node) {
  return R"({"objects": [{"name": "Crane", "components": [{"type": "MeshFilter", "mesh": {"kind": "model",
            "model": {"file": ")" +
         file + R"(", "node": ")" + node + R"("}}}]}]})";
}

class ModelScenes : public ::testing::Test {
 protected:
  void SetUp() override {
    assets.write("models/two.glb", testing::TwoPartModel().bytes());
    // The file exists but holds eleven bytes of plain text, which keeps the unreadable case apart
    // from the missing one.
    assets.write("models/empty.glb", "not a model");
  }
  std::variant<LoadedRoots, LoadError> load(const std::string& text) {
    return load_scene_json(world, nlohmann::json::parse(text), "yard.json", assets.str());
  }
  World world;
  testing::TempDir assets;
};

TEST_F(ModelScenes, AnObjectDrawsTheNodeItNames) {
  auto result = load(scene_drawing("models/two.glb", "Arm"));
  // The streamed std::get runs only when the assertion fails, so it does not throw when the
  // variant holds the roots.
  ASSERT_TRUE(std::holds_alternative<LoadedRoots>(result)) << std::get<LoadError>(result).message();
  const LoadedRoots& roots = std::get<LoadedRoots>(result);
  ASSERT_EQ(roots.size(), 1u);
  const MeshFilter* filter = roots[0]->get_component<MeshFilter>();
  ASSERT_TRUE(filter);
  EXPECT_EQ(filter->mesh.kind, MeshKind::model);
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(filter->mesh.model, (ModelNode{"models/two.glb", "Arm"}));
}

struct BadReference {
  const char* name;
  // Relative to the assets folder, as a scene would write it.
  const char* file;
  const char* node;
  // Looked for as a substring of the reported problem, so the message may carry more text around
  // it.
  const char* problem;
};

class BadReferences : public ModelScenes, public ::testing::WithParamInterface<BadReference> {};

TEST_P(BadReferences, StopTheLoadNamingTheModelAndTheProblem) {
  auto result = load(scene_drawing(GetParam().file, GetParam().node));
  ASSERT_TRUE(std::holds_alternative<LoadError>(result)) << "the scene loaded";
  const LoadError& e = std::get<LoadError>(result);
  EXPECT_EQ(e.object, "Crane");
  EXPECT_EQ(e.component, "MeshFilter");
  EXPECT_NE(e.problem.find(GetParam().problem), std::string::npos) << e.problem;
}

const BadReference kBadReferences[] = {
    {"missing_node", "models/two.glb", "Jib", "model models/two.glb has no node \"Jib\""},
    {"node_names_are_exact", "models/two.glb", "arm", "model models/two.glb has no node \"arm\""},
    {"empty_node", "models/two.glb", "", "model models/two.glb: no node named"},
    {"missing_file", "models/none.glb", "Arm", "no such model file: models/none.glb"},
    {"not_a_model", "models/empty.glb", "Arm", "model models/empty.glb: not a readable binary glTF file"},
    {"outside_the_assets", "../two.glb", "Arm", "model path \"../two.glb\" leaves the assets folder"},
};

// The row's name becomes the test's suffix, so it must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Models, BadReferences, ::testing::ValuesIn(kBadReferences),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ModelScenes, AChangedFileIsCheckedAgain) {
  ASSERT_TRUE(std::holds_alternative<LoadedRoots>(load(scene_drawing("models/two.glb", "Base"))));
  testing::TwoPartModel renamed;
  // The load above found "Base", and renaming this node is what must make the same reference fail.
  renamed.document["nodes"][0]["name"] = "Footing";
  renamed.document["asset"]["generator"] = "a longer file";  // the size differs even within one clock tick
  assets.write("models/two.glb", renamed.bytes());
  // The folder, file name and scene text stay the same as in the first load, so an answer
  // remembered by path alone would still find "Base".
  World fresh;
  auto result =
      load_scene_json(fresh, nlohmann::json::parse(scene_drawing("models/two.glb", "Base")), "yard.json", assets.str());
  ASSERT_TRUE(std::holds_alternative<LoadError>(result));
  EXPECT_NE(std::get<LoadError>(result).problem.find("has no node \"Base\""), std::string::npos);
}

}  // namespace
}  // namespace cy
