// The terrain: flat over the site, hills beyond it, the sea bed past the shore, and the query for
// which surface lies under a point, which must agree with the splat map the ground is drawn with.
#include "platform/scene/terrain.hpp"
#include "platform/scene/terrain_cache.hpp"
#include "scenery_fixture.hpp"

namespace cy::testing {
namespace {

// A site from x -100 to 100 and z -50 to 50 whose far edge is also the shore, so one terrain
// serves the mix, height and splat tests. A variation of 0 leaves the patches alone to decide the
// weights. It is returned by value, so a test may change its copy freely.
Terrain yard_terrain() {
  Terrain t;
  t.siteSize = {200, 100};
  t.size = 1200;
  t.variation = 0;
  t.sea = true;
  t.shoreZ = 50;
  // The last number of a patch is the width in metres over which it fades out beyond its edge.
  // Order matters: the sand comes after the gravel and so wins at (35, 15), which lies inside
  // both.
  t.patches = {{Surface::asphalt, {-5, -50}, {5, 50}, 1},
               {Surface::gravel, {20, 0}, {40, 20}, 2},
               {Surface::sand, {30, 10}, {50, 30}, 2}};  // on top of the gravel where they overlap
  return t;
}

TEST(TerrainMix, TheStrongestSurfaceUnderAPoint) {
  const Terrain t = yard_terrain();
  struct Case {
    vec2 at;
    Surface want;
  };
  // The point (4.5, -40) is still road, half a metre inside the edge at x 5, while (7, 0) is two
  // metres past that edge and so clear of its one-metre blend.
  const Case cases[] = {
      {{0, 0}, Surface::asphalt}, {{4.5f, -40}, Surface::asphalt}, {{25, 5}, Surface::gravel},
      {{35, 15}, Surface::sand},  {{45, 25}, Surface::sand},       {{-60, 0}, Surface::grass},
      {{7, 0}, Surface::grass},  // beyond the road's edge and its blend
  };
  for (const Case& c : cases) {
    const SurfaceMix mix = t.mix_at(c.at);
    EXPECT_EQ(surface_name(mix.strongest()), std::string(surface_name(c.want))) << c.at.x << ", " << c.at.y;
    // The weights are shares of one whole, whatever number of patches overlap at the point.
    float sum = 0;
    for (float w : mix.weights) sum += w;
    EXPECT_NEAR(sum, 1.0f, 1e-4f);
  }
}

TEST(TerrainMix, PatchEdgesBlendOverTheirWidth) {
  const Terrain t = yard_terrain();
  // The gravel begins at x 20, so x 19 is halfway through its fade: half gravel, and the other
  // half falls to the grass because no other patch reaches there.
  const SurfaceMix half_way = t.mix_at({19, 5});  // one metre out of the gravel's two-metre blend
  EXPECT_NEAR(half_way.weights[static_cast<size_t>(Surface::gravel)], 0.5f, 0.05f);
  EXPECT_NEAR(half_way.weights[static_cast<size_t>(Surface::grass)], 0.5f, 0.05f);
}

TEST(TerrainMix, VariationShowsSomeDirtInTheGrass) {
  Terrain t = yard_terrain();
  t.patches.clear();
  t.variation = 0.6f;
  int dirty = 0;
  // Samples a grid of 20 by 20 points, 7 metres apart: i = 45 is column 5 of row 2, the point (35,
  // 14).
  for (int i = 0; i < 400; ++i)
    if (t.mix_at({static_cast<float>(i % 20) * 7.0f, static_cast<float>(i / 20) * 7.0f})
            .weights[static_cast<size_t>(Surface::dirt)] > 0.05f)
      ++dirty;
  // The bounds are loose on purpose of the pattern's shape: dirt must show at more than 5% and
  // less than 95% of the 400 points.
  EXPECT_GT(dirty, 20);
  EXPECT_LT(dirty, 380) << "grass stays the ground between the dirt";
}

TEST(TerrainShape, FlatSiteHillsBeyondSeaBedPastTheShore) {
  const Terrain t = yard_terrain();
  // These points lie at most a metre inside the site's edges, and the height there must be exactly
  // zero, not merely small.
  for (vec2 p : {vec2(0, 0), vec2(-99, -49), vec2(99, 49), vec2(-99, 30)}) EXPECT_EQ(t.height_at(p), 0.0f);
  EXPECT_EQ(t.height_at({0, 51}), -t.seaDepth);
  EXPECT_EQ(t.height_at({-400, 300}), -t.seaDepth) << "the sea runs along the whole shore";
  // Ten metres beyond the site's edge at x -100.
  EXPECT_LT(t.height_at({-110, 0}), 1.0f) << "hills start gently";
  float highest = 0;
  for (int i = 0; i < 100; ++i) {
    // Walks a row from x -550 to 539, far behind the site. No sample may rise above the limit, and
    // at least one must pass 40% of it, so a flat hinterland fails too.
    const float h = t.height_at({-550 + static_cast<float>(i) * 11, -500});
    EXPECT_LE(h, t.hillHeight);
    highest = std::max(highest, h);
  }
  EXPECT_GT(highest, t.hillHeight * 0.4f);
}

// Where the query says gravel, the splat map the ground is drawn with says gravel too.
TEST(TerrainShape, SplatMapAgreesWithTheQuery) {
  Terrain t = yard_terrain();
  // With 128 pixels over 128 metres each pixel covers one metre, and the map reaches 64 metres
  // from the centre, so the points probed below must stay within that.
  t.splatSize = 128;
  t.splatPixels = 128;
  const image::Image splat = terrain_splat(t);
  auto pixel_at = [&](vec2 local) {  // the mesh's texture coordinates, v up the picture
    // The centre of the terrain is the centre of the map. Picture rows count downwards while v
    // counts upwards, hence the flip: (25, 5) becomes column 89 and row 127 - 69 = 58.
    const vec2 uv = (local + t.splatSize * 0.5f) / t.splatSize;
    return glm::ivec4(splat.pixel(static_cast<int>(uv.x * 128), 127 - static_cast<int>(uv.y * 128)));
  };
  EXPECT_GT(pixel_at({25, 5}).g, 240) << "gravel";
  EXPECT_GT(pixel_at({45, 25}).b, 240) << "sand";
  EXPECT_GT(pixel_at({0, 10}).g, 240) << "asphalt shows as the road's gravel shoulder";
  // Grass has no channel of its own; it is what remains when all four are zero.
  const glm::ivec4 grass = pixel_at({-50, -30});
  EXPECT_EQ(grass.r + grass.g + grass.b + grass.a, 0);

  const render::MeshData mesh = terrain_mesh(t);
  int on_site_edge = 0;
  for (const render::Vertex& v : mesh.vertices) {
    // The exact comparison with 100 holds only if the grid has a line right on the site's edge,
    // half of the 200-metre width. The corners are left out by the strict z limits.
    if (v.position.x == 100.0f && v.position.z > -50 && v.position.z < 50) ++on_site_edge;
    // The quarter metre of slack keeps vertices on the shore line itself out of the depth check.
    if (v.position.z > 50.25f) {
      EXPECT_EQ(v.position.y, -t.seaDepth);
    }
  }
  EXPECT_GT(on_site_edge, 2) << "the site's edge is one of the grid's lines";
}

using TerrainScene = SceneryTest;

TEST_F(TerrainScene, SurfaceAtFollowsTheTerrainsPlaceAndIsGrassElsewhere) {
  // Patches are measured from the terrain's own position, so this gravel covers x 90 to 110 and z
  // -60 to -40 in the world.
  load(R"({"objects": [{"name": "Ground", "position": [100, 0, -50], "components": [{"type": "Terrain",
      "size": 400, "variation": 0, "patches": [{"surface": "gravel", "min": [-10, -10], "max": [10, 10]}]}]}]})");
  EXPECT_EQ(surface_at(world, {100, 0.5f, -50}).strongest(), Surface::gravel);
  // Still on the terrain, which reaches from x -100 to 300, but outside its only patch.
  EXPECT_EQ(surface_at(world, {0, 0, 0}).strongest(), Surface::grass);
  EXPECT_EQ(surface_at(world, {900, 0, 0}).strongest(), Surface::grass) << "beyond any terrain";
  // An inactive terrain no longer answers, so the point that was gravel a moment ago falls back to
  // grass.
  object("Ground").set_active(false);
  EXPECT_EQ(surface_at(world, {100, 0.5f, -50}).strongest(), Surface::grass);
}

TEST_F(TerrainScene, BadFieldsAreLoadErrors) {
  // One texture is given where five are required. The wording is checked here, while for the
  // unknown surface below any error text will do.
  EXPECT_NE(
      load_error(
          R"({"objects": [{"name": "G", "components": [{"type": "Terrain", "layers": ["textures/grass.png"]}]}]})")
          .find("layers must name five textures"),
      std::string::npos);
  EXPECT_NE(
      load_error(
          R"({"objects": [{"name": "G", "components": [{"type": "Terrain", "patches": [{"surface": "lava"}]}]}]})"),
      "");
}

}  // namespace
}  // namespace cy::testing
