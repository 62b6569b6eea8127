// The glTF reader: what a model file says arrives in the game's space, and a broken file is refused
// with a message naming it, before anything past its buffers is read.
#include <gtest/gtest.h>

#include <functional>

#include "glb_bytes.hpp"
#include "platform/model/model.hpp"
#include "test_picture.hpp"

namespace cy::model {
namespace {

using testing::TwoPartModel;

// The fourth component is 1 so that the matrix's translation applies to the point.
glm::vec3 moved(const glm::mat4& m, glm::vec3 p) { return glm::vec3(m * glm::vec4(p, 1.0f)); }

// Compares by distance, so the tolerance bounds the error of all three axes together.
void expect_near(glm::vec3 got, glm::vec3 want, const char* what) {
  EXPECT_NEAR(glm::distance(got, want), 0.0f, 1e-5f) << what << ": (" << got.x << ", " << got.y << ", " << got.z << ")";
}

// Follows both parts of the model from the file into the game's space, where X is mirrored.
// Positions, winding, node matrices and generated normals must all agree on that mirror, so each
// is checked on its own.
TEST(GltfReader, NodesKeepTheirNamesAndParentsInTheGamesMirroredSpace) {
  const Model m = parse_glb(TwoPartModel().bytes(), "two.glb");
  ASSERT_EQ(m.nodes.size(), 2u);
  const Node* base = m.find("Base");
  const Node* arm = m.find("Arm");
  ASSERT_TRUE(base && arm);
  EXPECT_EQ(base->parent, -1);
  EXPECT_EQ(m.nodes[arm->parent].name, "Base");
  EXPECT_EQ(m.find("Jib"), nullptr);

  // glTF's +X is the game's -X; the winding turns with the mirror, so the face still points out.
  ASSERT_EQ(base->primitives.size(), 1u);
  const Primitive& p = base->primitives[0];
  ASSERT_EQ(p.indices.size(), 3u);
  // The winding is read through the indices. Mirrored, the file's order (0,0,0), (-1,0,0), (0,1,0)
  // would face -Z; swapping two of its indices gives a cross product of +Z again, matching the
  // stored normal.
  const glm::vec3 a = p.corners[p.indices[0]].position, b = p.corners[p.indices[1]].position,
                  c = p.corners[p.indices[2]].position;
  expect_near(p.corners[1].position, {-1, 0, 0}, "the corner at glTF +X");
  expect_near(p.corners[0].normal, {0, 0, 1}, "the normal");
  EXPECT_GT(glm::dot(glm::cross(b - a, c - a), glm::vec3(0, 0, 1)), 0.0f) << "the face is wound inward";
  EXPECT_EQ(p.corners[1].uv, glm::vec2(1, 0));

  // The arm sits at glTF (1, 0, 0) turned a quarter about +Y: its corner at glTF +X ends at glTF (1, 0, -1).
  expect_near(moved(m.model_matrix(*arm), {0, 0, 0}), {-1, 0, 0}, "the arm's origin");
  // The point goes in already mirrored, as (-1, 0, 0). The node's turn has to be mirrored as well:
  // with the file's own quarter turn the corner would end at z = +1 instead of -1.
  expect_near(moved(m.model_matrix(*arm), {-1, 0, 0}), {-1, 0, -1}, "the arm's corner");
  // Without normals in the file each face gets its own, pointing out.
  ASSERT_EQ(arm->primitives.size(), 1u);
  for (const Corner& corner : arm->primitives[0].corners) expect_near(corner.normal, {0, 0, 1}, "a flat normal");
  EXPECT_EQ(arm->triangle_count(), 1u);
}

// COLOR_0 (the scripts bake occlusion into it) arrives per corner, as RGB or RGBA, floats or
// normalised integers; without it a corner is white.
TEST(GltfReader, CornerColoursAreReadInEveryFormTheFileMayUse) {
  // Both files describe the same colours, so one set of expectations serves them. As a normalised
  // short, 16384 is 16384 / 65535, about 0.250004, which still fits the 1e-5 tolerance, and 32768
  // is about 0.500008. The last corner's alpha of 0 must not darken its colour.
  TwoPartModel rgba;
  rgba.colour_base<std::uint16_t>({65535, 65535, 65535, 65535, 16384, 16384, 16384, 65535, 0, 32768, 65535, 0}, 4);
  TwoPartModel rgb;
  rgb.colour_base<float>({1, 1, 1, 0.25f, 0.25f, 0.25f, 0, 0.5f, 1}, 3);
  for (const TwoPartModel* file : {&rgba, &rgb}) {
    const Model m = parse_glb(file->bytes(), "two.glb");
    const std::vector<Corner>& corners = m.find("Base")->primitives[0].corners;
    expect_near(corners[0].colour, {1, 1, 1}, "the first corner");
    expect_near(corners[1].colour, {0.25f, 0.25f, 0.25f}, "the second corner");
    EXPECT_NEAR(corners[2].colour.g, 0.5f, 1e-4f);
    EXPECT_NEAR(corners[2].colour.b, 1.0f, 1e-4f);
    expect_near(m.find("Arm")->primitives[0].corners[0].colour, {1, 1, 1}, "a corner without a colour");
  }
}

TEST(GltfReader, MaterialsCarryColourMetalRoughnessEmissionAndBlending) {
  const Model m = parse_glb(TwoPartModel().bytes(), "two.glb");
  ASSERT_EQ(m.materials.size(), 2u);
  // The material is reached through the primitive's index, so the link between the two is tested
  // along with the values.
  const SurfaceMaterial& paint = m.materials[m.find("Base")->primitives[0].material];
  EXPECT_EQ(paint.name, "Paint");
  EXPECT_EQ(paint.base_colour, glm::vec4(0.8f, 0.1f, 0.1f, 1.0f));
  EXPECT_FLOAT_EQ(paint.metallic, 0.25f);
  EXPECT_FLOAT_EQ(paint.roughness, 0.5f);
  EXPECT_FALSE(paint.transparent);
  const SurfaceMaterial& lamp = m.materials[m.find("Arm")->primitives[0].material];
  EXPECT_EQ(lamp.emissive, glm::vec3(1.0f, 0.9f, 0.5f));
  EXPECT_TRUE(lamp.transparent);
  // An index of -1 stands for a map that the material does not have.
  EXPECT_EQ(lamp.base_colour_image, -1);
}

TEST(GltfReader, EmbeddedPicturesAreDecodedAndEachMapNamesItsOwn) {
  TwoPartModel model;
  const test::TestPicture colours = test::make_test_picture(5, 3);
  const test::TestPicture bumps = test::make_test_picture(2, 2);
  // Appends one picture as a buffer view, an image and a texture. Each call adds exactly one of
  // the latter two, so texture n shows image n, and the indices used in the material below can be
  // compared directly with those in the result. The view keeps the PNG's true length, while the
  // padding only aligns the offset of whatever follows.
  auto add_image = [&](const std::string& png) {
    const size_t offset = model.bin.size();
    model.bin += png;
    while (model.bin.size() % 4) model.bin += '\0';
    model.document["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", png.size()}});
    const size_t view = model.document["bufferViews"].size() - 1;
    model.document["images"].push_back({{"bufferView", view}, {"mimeType", "image/png"}});
    model.document["textures"].push_back({{"source", model.document["images"].size() - 1}});
  };
  add_image(colours.png);
  add_image(bumps.png);
  // The buffer's declared length is brought up to date after both pictures are in; left at 104, it
  // would end before the new views.
  model.document["buffers"][0]["byteLength"] = model.bin.size();
  auto& paint = model.document["materials"][0];
  paint["pbrMetallicRoughness"]["baseColorTexture"] = {{"index", 0}};
  paint["pbrMetallicRoughness"]["metallicRoughnessTexture"] = {{"index", 1}};
  paint["normalTexture"] = {{"index", 1}};
  paint["occlusionTexture"] = {{"index", 1}};
  paint["emissiveTexture"] = {{"index", 0}};

  const Model m = parse_glb(model.bytes(), "pictures.glb");
  ASSERT_EQ(m.images.size(), 2u);
  // A width that differs from the height would show the two being swapped.
  EXPECT_EQ(m.images[0].width, 5);
  EXPECT_EQ(m.images[0].height, 3);
  EXPECT_EQ(m.images[0].rgba, colours.rgba);
  EXPECT_EQ(m.images[1].rgba, bumps.rgba);
  const SurfaceMaterial& s = m.materials[0];
  EXPECT_EQ(s.base_colour_image, 0);
  EXPECT_EQ(s.metal_rough_image, 1);
  EXPECT_EQ(s.normal_image, 1);
  EXPECT_EQ(s.occlusion_image, 1);
  EXPECT_EQ(s.emissive_image, 0);
  // Reading only the outline decodes no picture at all.
  EXPECT_TRUE(parse_glb(model.bytes(), "pictures.glb", Detail::outline).images.empty());
}

// One way to spoil the intact two-part model. The name also becomes the test's name, so it may
// hold only letters, digits and underscores.
struct BrokenFile {
  const char* name;
  std::function<void(TwoPartModel&)> damage;
  const char* problem;  // a part of the message
};

class BrokenFiles : public ::testing::TestWithParam<BrokenFile> {};

// Only a ModelError is caught, so an exception of another type escaping from the JSON library
// would fail the test rather than pass as a refusal.
TEST_P(BrokenFiles, AreRefusedWithAMessageNamingTheFile) {
  TwoPartModel model;
  GetParam().damage(model);
  try {
    parse_glb(model.bytes(), "two.glb");
    ADD_FAILURE() << "the file was read";
  } catch (const ModelError& e) {
    const std::string message = e.what();
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // message begins with the file's name.
    EXPECT_EQ(message.rfind("two.glb: ", 0), 0u) << message;
    EXPECT_NE(message.find(GetParam().problem), std::string::npos) << message;
  }
}

// The indices start at byte 96 and take two bytes each, so this overwrites the second one. The
// model has three vertices, which makes 3 the first value out of range.
void set_index(TwoPartModel& m, std::uint16_t value) { std::memcpy(&m.bin[96 + 2], &value, 2); }

// Each row leaves the rest of the file valid, so that the expected check is the one that answers.
// Four positions, for example, need 48 bytes: they still lie inside the 104-byte buffer but pass
// the end of their 36-byte view. Likewise an offset of 8 moves 24 bytes of texture coordinates to
// byte 32 of a 24-byte view, and a stride of 4 is less than the 12 bytes of one position.
const BrokenFile kBrokenFiles[] = {
    {"positions_past_the_buffer", [](TwoPartModel& m) { m.document["accessors"][0]["count"] = 4; },
     "reaches past the end of its buffer"},
    {"accessor_offset_past_its_view", [](TwoPartModel& m) { m.document["accessors"][2]["byteOffset"] = 8; },
     "reaches past the end of its buffer"},
    {"overlapping_elements", [](TwoPartModel& m) { m.document["bufferViews"][0]["byteStride"] = 4; },
     "elements overlap"},
    {"index_past_the_vertices", [](TwoPartModel& m) { set_index(m, 3); }, "an index points past"},
    {"corners_not_in_threes", [](TwoPartModel& m) { m.document["accessors"][3]["count"] = 2; },
     "not a multiple of three"},
    {"attributes_of_different_lengths", [](TwoPartModel& m) { m.document["accessors"][1]["count"] = 2; },
     "differ in length"},
    {"positions_as_pairs", [](TwoPartModel& m) { m.document["accessors"][0]["type"] = "VEC2"; }, "wrong element type"},
    {"no_positions", [](TwoPartModel& m) { m.document["meshes"][0]["primitives"][0]["attributes"].erase("POSITION"); },
     "no positions"},
    {"lines", [](TwoPartModel& m) { m.document["meshes"][0]["primitives"][0]["mode"] = 1; }, "only triangles"},
    {"missing_material", [](TwoPartModel& m) { m.document["meshes"][1]["primitives"][0]["material"] = 5; },
     "material 5 does not exist"},
    {"missing_texture",
     [](TwoPartModel& m) {
       // The model has no textures at all, so this index has nothing to refer to.
       m.document["materials"][0]["normalTexture"] = {{"index", 3}};
     },
     "texture 3 does not exist"},
    {"child_of_two_parents",
     [](TwoPartModel& m) {
       // Node 1 is the arm, already a child of the base. The new node is not part of the scene,
       // yet its claim on the arm still counts.
       m.document["nodes"].push_back({{"name", "Other"}, {"children", {1}}});
     },
     "node \"Arm\" has more than one parent"},
    {"parent_of_itself",
     [](TwoPartModel& m) {
       // A node listed among its own children gets the message about parents, whereas the longer
       // loop in the next row, where the arm holds the base, is reported as an ancestor problem.
       m.document["nodes"][0]["children"] = {0, 1};
     },
     "node \"Base\" has more than one parent"},
    {"loop", [](TwoPartModel& m) { m.document["nodes"][1]["children"] = {0}; }, "is its own ancestor"},
    {"twin_names", [](TwoPartModel& m) { m.document["nodes"][1]["name"] = "Base"; }, "two nodes are named \"Base\""},
    {"not_a_glb_file", [](TwoPartModel& m) { m.document = nullptr; }, "not a readable binary glTF file"},
    {"colours_of_another_length",
     [](TwoPartModel& m) {
       // Six values at three a corner make two colours for three positions.
       m.colour_base<float>({1, 1, 1, 1, 1, 1}, 3);
     },
     "differ in length"},
    {"colours_as_whole_numbers",
     [](TwoPartModel& m) {
       // Twelve values at four a corner give the right count, so only the cleared flag is wrong.
       // The colour accessor is the last one because colour_base has just added it.
       m.colour_base<std::uint16_t>({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 4);
       m.document["accessors"].back()["normalized"] = false;
     },
     "colours: wrong component type"},
    {"level_of_detail_of_no_node",
     [](TwoPartModel& m) {
       // The distance is supplied so that the absent base is the only fault.
       m.document["nodes"][1]["name"] = "Hull_LOD1";
       m.document["nodes"][1]["extras"] = {{"lodDistance", 40}};
     },
     "node \"Hull_LOD1\" is a level of detail of \"Hull\", which the file lacks"},
    {"level_of_detail_without_a_distance", [](TwoPartModel& m) { m.document["nodes"][1]["name"] = "Base_LOD1"; },
     "node \"Base_LOD1\" is a level of detail without a lodDistance"},
    {"level_of_detail_at_no_distance",
     [](TwoPartModel& m) {
       m.document["nodes"][1]["name"] = "Base_LOD1";
       // A distance that is not a number is treated like one that was left out.
       m.document["nodes"][1]["extras"] = {{"lodDistance", "far"}};
     },
     "without a lodDistance"},
    {"levels_of_detail_out_of_order",
     [](TwoPartModel& m) {
       // Level 2 starts at 40 m, nearer than level 1 at 60 m. It also comes first in the file, so
       // the comparison has to go by level number and not by the order of the nodes.
       m.document["nodes"][1]["name"] = "Base_LOD2";
       m.document["nodes"][1]["extras"] = {{"lodDistance", 40}};
       m.document["nodes"].push_back({{"name", "Base_LOD1"}, {"mesh", 0}, {"extras", {{"lodDistance", 60}}}});
     },
     "node \"Base_LOD2\" starts at 40 m, not beyond \"Base_LOD1\" (60 m)"},
};

INSTANTIATE_TEST_SUITE_P(Models, BrokenFiles, ::testing::ValuesIn(kBrokenFiles),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(LevelsOfDetail, ANodeNamedBaseLodNIsLevelNOfItsBase) {
  struct Case {
    const char* name;
    const char* base;
    int level;
  };
  // Only the last suffix is split off, so "Jib_LOD1_LOD2" is level 2 of "Jib_LOD1". The number
  // must start with a digit from 1 to 9 and run to the end of the name, and some base must remain
  // before it; otherwise the whole name is its own base at level 0.
  const Case cases[] = {{"Mast_LOD1", "Mast", 1},
                        {"Mast_LOD12", "Mast", 12},
                        {"Jib_LOD1_LOD2", "Jib_LOD1", 2},
                        {"Mast", "Mast", 0},
                        {"Mast_LOD", "Mast_LOD", 0},
                        {"Mast_LOD0", "Mast_LOD0", 0},
                        {"Mast_LOD01", "Mast_LOD01", 0},
                        {"Mast_LOD1b", "Mast_LOD1b", 0},
                        {"_LOD1", "_LOD1", 0}};
  for (const Case& c : cases) {
    const LevelName got = level_name(c.name);
    EXPECT_EQ(got.base, c.base) << c.name;
    EXPECT_EQ(got.level, c.level) << c.name;
  }
}

TEST(LevelsOfDetail, EachDistanceDrawsTheLevelThatStartsNearestBelowIt) {
  const std::vector<float> starts{0, 40, 100};
  // A level's start belongs to that level: 39.9 m still draws level 0 and 40 m draws level 1. The
  // last level has no far end, so 100 km stays at level 2.
  const std::pair<float, std::size_t> cases[] = {{0, 0}, {39.9f, 0}, {40, 1}, {99, 1}, {100, 2}, {1e5f, 2}};
  for (const auto& [distance, level] : cases) EXPECT_EQ(level_at(starts, distance), level) << distance << " m";
  EXPECT_EQ(level_at({0}, 1e5f), 0u);
}

TEST(LevelsOfDetail, AreListedNearestFirstWithTheirDistances) {
  // The farther level is put first in the file, so the expected order can only come from sorting.
  // The base itself is not in the list, and a level has no levels of its own.
  TwoPartModel file;
  file.document["nodes"][1]["name"] = "Base_LOD2";
  file.document["nodes"][1]["extras"] = {{"lodDistance", 90}};
  file.document["nodes"].push_back({{"name", "Base_LOD1"}, {"mesh", 0}, {"extras", {{"lodDistance", 30}}}});
  const Model m = parse_glb(file.bytes(), "two.glb");
  const std::vector<const Node*> levels = m.levels_of_detail("Base");
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0]->name, "Base_LOD1");
  EXPECT_FLOAT_EQ(levels[0]->lod_distance, 30);
  EXPECT_EQ(levels[1]->name, "Base_LOD2");
  EXPECT_FLOAT_EQ(levels[1]->lod_distance, 90);
  EXPECT_TRUE(m.levels_of_detail("Base_LOD1").empty());
}

TEST(GltfReader, BytesThatAreNoContainerAreRefused) {
  // The 40 bytes are longer than the 12-byte header, so they have to be refused for their content,
  // while the two shorter inputs end before a header is complete.
  for (const std::string& bytes : {std::string(), std::string("glTF"), std::string(40, '\xff')}) {
    EXPECT_THROW(parse_glb(bytes, "junk.glb"), ModelError) << bytes.size() << " bytes";
  }
}

}  // namespace
}  // namespace cy::model
