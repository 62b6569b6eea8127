// The scene drawn through its components: what shows, what does not, and which camera looks.
#include <fstream>

#include "platform/image/image_codec.hpp"
#include "platform/scene/particle_system.hpp"
#include "platform/scene/physics_system.hpp"
#include "present_fixture.hpp"

namespace cy::testing {
namespace {

// Tests fill the fixture's fresh world with a light, cameras and drawable components, draw it
// off-screen and judge the result by sample pixels, the renderer's counters or both. The table
// type here feeds the parameterised visibility test, which switches off one condition at a time.
// Several other tests change a component between two draws and expect the next picture to follow,
// with no new world or render system in between.
struct Visibility {
  const char* name;
  bool renderer_enabled;
  bool object_active;
  bool has_filter;
  bool shows;
};

class BoxVisibility : public PresentTest, public ::testing::WithParamInterface<Visibility> {};

TEST_P(BoxVisibility, RedBoxCoversTheCentreOnlyWhenItIsDrawn) {
  const Visibility v = GetParam();
  plain_light();
  camera_at({0, 1, -5}, {0, 1, 0});
  MeshRenderer& box = box_at({0, 1, 0}, {1, 0, 0, 1});
  box.set_enabled(v.renderer_enabled);
  box.game_object().set_active(v.object_active);
  // The frame after this steps the world once, so the picture is taken after it has run with the
  // changed components.
  if (!v.has_filter) world->destroy(*box.game_object().get_component<MeshFilter>());
  world->frame(1.0f / 60);

  const glm::u8vec4 c = centre(draw());
  EXPECT_EQ(reddish(c), v.shows) << "centre pixel " << int(c.x) << "," << int(c.y) << "," << int(c.z);
  // The count tells a box that was never submitted from one that was drawn but missed the centre
  // pixel.
  EXPECT_EQ(renderer->last_stats().objects_drawn, v.shows ? 1 : 0);
}

// Each of the last three rows breaks exactly one condition, so a failing case names its cause. The
// row names become test names, which may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BoxVisibility,
                         ::testing::Values(Visibility{"drawn", true, true, true, true},
                                           Visibility{"renderer_disabled", false, true, true, false},
                                           Visibility{"object_inactive", true, false, true, false},
                                           Visibility{"no_mesh_filter", true, true, false, false}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(PresentTest, TheActiveCameraOfHighestDepthIsTheMainCamera) {
  plain_light();
  box_at({0, 1, 0}, {1, 0, 0, 1});
  GameObject& towards = camera_at({0, 1, -5}, {0, 1, 0}, 1);
  // Both cameras stand at the same point and differ only in direction and depth, so a red centre
  // tells which one drew the picture.
  GameObject& away = camera_at({0, 1, -5}, {0, 1, -10}, 2);
  EXPECT_FALSE(reddish(centre(draw()))) << "the camera looking away has the higher depth";

  // Depth 0 now loses to the other camera's depth 1.
  away.get_component<Camera>()->depth = 0;
  EXPECT_TRUE(reddish(centre(draw())));
  EXPECT_EQ(main_camera::find(*world), towards.get_component<Camera>());

  // The remaining camera still has the lower depth, so it can win only because the other one is
  // skipped.
  towards.set_active(false);
  EXPECT_EQ(main_camera::find(*world), away.get_component<Camera>()) << "inactive cameras do not count";
}

// A picture with a red left half and a blue right half on a box face that fills the view.
TEST_F(PresentTest, TextureOffsetMovesTheTexture) {
  // Columns 0 to 3 are red and 4 to 7 blue, which puts a hard edge at half the texture's width.
  image::Image picture(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      picture.set_pixel(x, y, x < 4 ? glm::u8vec4(255, 0, 0, 255) : glm::u8vec4(0, 0, 255, 255));
  // The file must exist before the first draw. The material names it relative to the asset
  // directory given to the render system.
  image::write_png(asset_dir() + "/halves.png", picture);

  plain_light();
  camera_at({0, 1, -2}, {0, 1, 0});
  // White adds no hue of its own, so red and blue in the picture come from the texture.
  MeshRenderer& wall = box_at({0, 1, 1}, {1, 1, 1, 1}, {6, 6, 0.2f});
  wall.material.texture.path = "halves.png";
  const image::Image before = draw();
  // The frame is 160 by 120, so these pixels lie 20 columns either side of the centre, on the
  // middle row.
  const glm::u8vec4 left = before.pixel(60, 60), right = before.pixel(100, 60);
  // Only a difference between the sides is required, so the test holds whichever way round the
  // face maps the picture.
  ASSERT_NE(left.x > left.z, right.x > right.z) << "the two halves of the picture show on either side of the centre";

  // With a repeating texture, a shift of one half swaps the halves in either direction.
  wall.set_texture_offset("_MainTex", {0.5f, 0});
  const image::Image after = draw();
  EXPECT_EQ(after.pixel(60, 60).x > after.pixel(60, 60).z, right.x > right.z) << "half a turn swaps the halves";
  EXPECT_EQ(after.pixel(100, 60).x > after.pixel(100, 60).z, left.x > left.z);
}

TEST_F(PresentTest, ScrollingOffsetKeepsReusingOneMaterialSlot) {
  plain_light();
  camera_at({0, 1, -5}, {0, 1, 0});
  MeshRenderer& water = box_at({0, 0, 0}, {0.2f, 0.4f, 0.9f, 1}, {4, 0.1f, 4});
  // The offsets run from 0 to 0.49 and all differ, so keeping a slot for each would end with 50.
  for (int i = 0; i < 50; ++i) {
    water.set_texture_offset("_MainTex", {0.01f * i, 0});
    draw();
  }
  EXPECT_LE(renderer->builder().materials().slots(), 2u);
}

TEST_F(PresentTest, IdenticalPiecesShareOneMeshAndOneMaterial) {
  plain_light();
  camera_at({0, 10, -30}, {0, 0, 0});
  // The integer divisions lay out a 10 by 10 grid with a spacing of 2, from -9 to 9. Box 37, for
  // example, lands at x = 5, z = -3.
  for (int i = 0; i < 100; ++i) box_at({(i % 10) * 2.0f - 9, 0.5f, (i / 10) * 2.0f - 9}, {1, 0.8f, 0.1f, 1});
  // This box differs in both size and colour, which accounts for the second mesh and the second
  // material.
  box_at({0, 3, 0}, {0, 1, 0, 1}, {2, 2, 2});
  draw();
  EXPECT_EQ(renderer->builder().meshes().size(), 2u);
  EXPECT_EQ(renderer->builder().materials().slots(), 2u);
  // Sharing saves meshes and slots but does not merge objects: all 100 + 1 are still counted, so
  // the camera must see every one.
  EXPECT_EQ(renderer->last_stats().objects_drawn, 101);
}

TEST_F(PresentTest, SceneLightingSetsTheSky) {
  camera_at({0, 1, 0}, {0, 50, 1});  // looking up at the zenith
  SceneLighting& l = world->create("Light").add_component<SceneLighting>();
  // Equal zenith and horizon colours make the result independent of how the sky blends between
  // them.
  l.skyZenith = {1, 0, 0, 1};
  l.skyHorizon = {1, 0, 0, 1};
  EXPECT_TRUE(reddish(centre(draw())));
  l.skyZenith = l.skyHorizon = {0, 0, 1, 1};
  EXPECT_GT(centre(draw()).z, 200);
}

TEST_F(PresentTest, UnreadableMeshFileIsReportedAndDrawsNothing) {
  plain_light();
  camera_at({0, 1, -5}, {0, 1, 0});
  MeshRenderer& r = box_at({0, 1, 0}, {1, 0, 0, 1});
  // The face refers to three positions but only one is defined, so the file cannot be parsed.
  std::ofstream(asset_dir() + "/broken.obj") << "v 0 0 0\nf 1 2 3\n";
  r.game_object().get_component<MeshFilter>()->mesh = Mesh{MeshKind::file, vec3(1), 0, {"broken.obj"}};
  EXPECT_FALSE(reddish(centre(draw())));
  EXPECT_EQ(renderer->last_stats().objects_drawn, 0);
}

TEST_F(PresentTest, ParticlesOfAPlayingStreamAreDrawnWhereTheyAre) {
  PhysicsSystem physics(*world);
  plain_light();
  camera_at({0, 1, -5}, {0, 1, 0});
  GameObject& chute = world->create("Chute");
  chute.transform().set_position({0, 1, 0});
  ParticleSystem& sand = chute.add_component<ParticleSystem>();
  // Without speed, spread or gravity the particles stay at the emitter, exactly where the camera
  // looks.
  sand.speed = 0;
  sand.spread = 0;
  sand.gravity = 0;
  sand.size = 0.6f;
  sand.color = {1, 0, 0, 1};
  world->advance(0.2);
  // Counted before drawing, so the sprite check also shows that a draw neither adds nor drops
  // particles.
  const size_t live = sand.particle_positions().size();
  ASSERT_GT(live, 0u);
  EXPECT_TRUE(reddish(centre(draw())));
  EXPECT_EQ(renderer->last_frame().sprites.size(), live);

  // No world step follows, so the draw itself must leave out the inactive object's particles.
  sand.game_object().set_active(false);
  EXPECT_FALSE(reddish(centre(draw())));
}

}  // namespace
}  // namespace cy::testing
