// Terrain meshes on the renderer live as long as a terrain with that look is drawn: a destroyed
// terrain's mesh and splat map are freed, equal terrains share one, a changed one is rebuilt.
#include "platform/scene/terrain.hpp"
#include "present_fixture.hpp"

namespace cy::testing {
namespace {

class TerrainCacheTest : public PresentTest {
 protected:
  void SetUp() override {
    PresentTest::SetUp();
    camera_at({0, 20, -60}, {0, 0, 0});
    plain_light();
  }
  // A small terrain, cheap to build.
  Terrain& terrain(const std::string& name) {
    Terrain& t = world->create(name).add_component<Terrain>();
    t.siteSize = {40, 40};
    t.size = 200;
    t.splatSize = 200;
    t.splatPixels = 16;
    return t;
  }
  std::vector<render::MeshId> drawn_meshes() {
    draw();
    std::vector<render::MeshId> meshes;
    for (const render::DrawItem& item : renderer->last_frame().items) meshes.push_back(item.mesh);
    return meshes;
  }
  bool freed(render::MeshId mesh) {
    try {
      renderer->renderer().remove_mesh(mesh);
      return false;
    } catch (const render::RenderError&) {
      return true;
    }
  }
};

TEST_F(TerrainCacheTest, ADestroyedTerrainsMeshIsFreed) {
  Terrain& ground = terrain("Ground");
  const std::vector<render::MeshId> before = drawn_meshes();
  ASSERT_EQ(before.size(), 1u);
  world->destroy(ground.game_object());
  world->frame(1.0f / 60.0f);
  EXPECT_TRUE(drawn_meshes().empty());
  EXPECT_TRUE(freed(before[0])) << "the mesh of a terrain nobody draws any more is still on the renderer";
}

TEST_F(TerrainCacheTest, EqualTerrainsShareAMeshAndAChangedOneIsRebuilt) {
  terrain("A");
  Terrain& b = terrain("B");
  const std::vector<render::MeshId> first = drawn_meshes();
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0], first[1]) << "two terrains that look alike";
  EXPECT_EQ(drawn_meshes(), first) << "an unchanged terrain is not rebuilt every frame";

  b.hillHeight = 10;
  const std::vector<render::MeshId> changed = drawn_meshes();
  ASSERT_EQ(changed.size(), 2u);
  EXPECT_EQ(changed[0], first[0]);
  EXPECT_NE(changed[1], first[1]);

  b.hillHeight = Terrain().hillHeight;  // B looks like A again
  EXPECT_EQ(drawn_meshes(), first);
  EXPECT_TRUE(freed(changed[1])) << "nothing draws B's changed look any more";
}

}  // namespace
}  // namespace cy::testing
