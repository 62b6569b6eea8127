// Model nodes on screen: the node's own triangles in its material, facing the way the file says,
// tinted by the object's material colour.
#include <gtest/gtest.h>

#include <fstream>

#include "../model/glb_bytes.hpp"
#include "platform/scene/model_cache.hpp"
#include "present_fixture.hpp"

namespace cy {
namespace {

class ModelRender : public testing::PresentTest {
 protected:
  void SetUp() override {
    PresentTest::SetUp();
    std::filesystem::create_directories(std::filesystem::path(asset_dir()) / "models");
    std::ofstream(std::filesystem::path(asset_dir()) / "models" / "two.glb", std::ios::binary)
        << testing::TwoPartModel().bytes();
    plain_light();
  }
  // The "Base" triangle spans game (0,0,0), (-1,0,0), (0,1,0) and faces +Z; the object turns it
  // round to face the sun behind the viewer at -Z: (0,0,0), (1,0,0), (0,1,0) facing -Z.
  MeshRenderer& base_node(vec4 tint) {
    GameObject& o = world->create("Part");
    o.transform().set_rotation(from_euler({0, 180, 0}));
    o.add_component<MeshFilter>().mesh.kind = MeshKind::model;
    o.get_component<MeshFilter>()->mesh.model = {"models/two.glb", "Base"};
    MeshRenderer& r = o.add_component<MeshRenderer>();
    r.material.color = tint;
    return r;
  }
};

TEST_F(ModelRender, TheNodeFacesTheViewerInItsOwnColour) {
  base_node(vec4(1));
  camera_at({0.25f, 0.25f, -3}, {0.25f, 0.25f, 0});
  EXPECT_TRUE(testing::reddish(centre(draw())));
}

TEST_F(ModelRender, FromBehindTheFaceIsCulledAsEveryOutwardFaceIs) {
  base_node(vec4(1));
  camera_at({0.25f, 0.25f, 3}, {0.25f, 0.25f, 0});
  EXPECT_FALSE(testing::reddish(centre(draw())));
}

TEST_F(ModelRender, TheObjectsColourTintsTheModelsMaterial) {
  base_node(vec4(1));
  camera_at({0.25f, 0.25f, -3}, {0.25f, 0.25f, 0});
  const glm::u8vec4 plain = centre(draw());
  world->find("Part")->get_component<MeshRenderer>()->material.color = vec4(0.5f, 0.5f, 0.5f, 1);
  const glm::u8vec4 tinted = centre(draw());
  EXPECT_LT(tinted.x, plain.x * 0.7f);
  EXPECT_GT(tinted.x, plain.x * 0.3f);
}

// A corner colour (the baked occlusion) darkens the node's paint.
TEST_F(ModelRender, CornerColoursDarkenTheNode) {
  base_node(vec4(1));
  camera_at({0.25f, 0.25f, -3}, {0.25f, 0.25f, 0});
  const glm::u8vec4 plain = centre(draw());
  testing::TwoPartModel file;
  file.colour_base<float>({0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f}, 3);
  std::ofstream(std::filesystem::path(asset_dir()) / "models" / "dark.glb", std::ios::binary) << file.bytes();
  world->find("Part")->get_component<MeshFilter>()->mesh.model.file = "models/dark.glb";
  const glm::u8vec4 dark = centre(draw());
  EXPECT_LT(dark.x, plain.x * 0.8f) << int(plain.x) << " plain";
  EXPECT_GT(dark.x, 10);
}

// A node's level of detail takes its place from its distance on: the far one is modelled green.
TEST_F(ModelRender, FromItsDistanceOnTheLevelOfDetailIsDrawnInstead) {
  testing::TwoPartModel file;
  file.document["materials"].push_back(
      {{"name", "Far"}, {"pbrMetallicRoughness", {{"baseColorFactor", {0.1, 1, 0.1, 1}}}}});
  file.document["meshes"].push_back(file.document["meshes"][0]);
  file.document["meshes"][2]["primitives"][0]["material"] = 2;
  file.document["nodes"].push_back({{"name", "Base_LOD1"}, {"mesh", 2}, {"extras", {{"lodDistance", 2}}}});
  std::ofstream(std::filesystem::path(asset_dir()) / "models" / "far.glb", std::ios::binary) << file.bytes();
  MeshRenderer& near_look = base_node(vec4(1));
  near_look.game_object().get_component<MeshFilter>()->mesh.model.file = "models/far.glb";
  GameObject& camera = camera_at({0.25f, 0.25f, -1.5f}, {0.25f, 0.25f, 0});
  EXPECT_TRUE(testing::reddish(centre(draw()))) << "1.5 m away";
  camera.transform().set_position({0.25f, 0.25f, -3});
  const glm::u8vec4 far = centre(draw());
  EXPECT_TRUE(far.y > 90 && far.x < 40) << "3 m away: " << int(far.x) << ", " << int(far.y) << ", " << int(far.z);
}

// The scene's colour repaints paint only: glass, tyres and lamps keep their colours under any livery.
TEST(ModelMaterials, OnlyPaintTakesTheObjectsColour) {
  struct Case {
    const char* name;
    vec4 base, tint, want;
    bool transparent;
  };
  const Case cases[] = {
      {"PaintBody", {1, 1, 1, 1}, {0.9f, 0.7f, 0.1f, 1}, {0.9f, 0.7f, 0.1f, 1}, false},
      {"Paint", {0.5f, 0.5f, 0.5f, 1}, {1, 0, 0, 1}, {0.5f, 0, 0, 1}, false},
      {"PaintGhost", {1, 1, 1, 1}, {1, 1, 1, 0.5f}, {1, 1, 1, 0.5f}, true},
      {"Glass", {0.2f, 0.3f, 0.4f, 0.5f}, {1, 0, 0, 1}, {0.2f, 0.3f, 0.4f, 0.5f}, false},
      {"Tyre", {0.1f, 0.1f, 0.1f, 1}, {1, 0, 0, 1}, {0.1f, 0.1f, 0.1f, 1}, false},
  };
  for (const Case& c : cases) {
    model::SurfaceMaterial m;
    m.name = c.name;
    m.base_colour = c.base;
    m.transparent = c.base.a < 1;
    m.roughness = 0.3f;
    m.metallic = 0.9f;
    const render::Material out = describe_model_material(m, {}, c.tint);
    EXPECT_FLOAT_EQ(out.roughness, 0.3f) << c.name;
    EXPECT_FLOAT_EQ(out.metalness, 0.9f) << c.name;
    EXPECT_EQ(out.colour, c.want) << c.name;
    EXPECT_EQ(out.blend == render::BlendMode::transparent, c.transparent || c.base.a < 1) << c.name;
  }
}

}  // namespace
}  // namespace cy
