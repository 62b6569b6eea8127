// A small yard with every layer in it: sky, fogged ground, water, yellow boxes, a lattice crane,
// shadows and an overlay panel. The picture is kept as showcase.png in the test temp folder.
#include "platform/image/image_codec.hpp"
#include "platform/render/procedural_images.hpp"
#include "render_fixture.hpp"

#include <filesystem>

namespace cy::render::testing {
namespace {

// Builds one scene from many kinds of mesh, material and overlay element, draws it in a single
// frame with the shared renderer, saves the picture and then samples a few pixels. The checks are
// loose on purpose-made spots, comparing channels or using wide limits, since light and fog shift
// the exact colours. Positions on the overlay are in screen pixels, while points in the yard go
// through world_to_screen first.
TEST_F(RenderTest, ShowcaseYardShowsEveryLayer) {
  // Has to come before drawing: the overlay reaches y = 344, beyond the fixture's 120 pixels, and
  // screen() reports the context's current size.
  context().resize({640, 360});
  Renderer& r = renderer();
  const MeshId box = r.add_mesh(make_box({1, 1, 1}));
  const MeshId mast = r.add_mesh(make_girder({14, 1.2f, 10}));
  const MeshId jib = r.add_mesh(make_girder({16, 0.9f, 12}));
  const MeshId ground = r.add_mesh(make_plane(200, 200));
  const MeshId cabin = r.add_mesh(make_cylinder(0.8f, 1.2f, 12));
  const MaterialId yellow = r.add_material(Material{{0.98f, 0.78f, 0.1f, 1}});
  const MaterialId dirt = r.add_material(Material{{0.55f, 0.6f, 0.42f, 1}});
  const TextureId ripples = r.add_texture(make_water_image(128, {25, 70, 120, 255}, {110, 180, 220, 255}));
  const MaterialId water = r.add_material(Material{{1, 1, 1, 1}, {ripples, {0.3f, 0}, {8, 8}}});
  const MaterialId panel = r.add_material(Material{{0.2f, 0.2f, 0.25f, 0.7f}, {}, BlendMode::transparent});

  FrameDescription frame;
  frame.camera = camera_looking_at({-14, 11, -16}, {2, 5, 4});
  frame.items.push_back({ground, dirt, glm::mat4(1.0f)});
  // The same plane as the ground, cut to 200 * 0.4 = 80 deep. Without the 0.02 lift both would lie
  // at one height and compete for the same depth where they overlap.
  frame.items.push_back({ground, water, placed({0, 0.02f, 120}, glm::vec3(1, 1, 0.4f))});
  // Boxes have sides of 1.5, so a centre at 0.75 rests on the ground and the one at 2.25 sits a
  // full box higher, on top of the first two.
  const glm::vec3 boxes[] = {{-4, 0.75f, 2}, {-2.2f, 0.75f, 2.4f}, {-3, 2.25f, 2.2f}, {3, 0.75f, -3}};
  for (const glm::vec3& at : boxes) frame.items.push_back({box, yellow, placed(at, glm::vec3(1.5f))});
  frame.items.push_back({mast, yellow, placed({4, 0, 6})});
  frame.items.push_back({cabin, yellow, placed({4, 14.6f, 6})});
  // The turn takes the mesh's y axis to -z. It is multiplied on the right, so it happens about the
  // mesh's own origin before the move.
  const glm::mat4 jib_pose = glm::rotate(placed({4, 15.6f, 6}), glm::radians(-90.0f), glm::vec3(1, 0, 0));
  frame.items.push_back({jib, yellow, jib_pose});
  frame.items.push_back({box, panel, placed({-6, 1.5f, 6}, {3, 3, 0.1f})});
  // Later elements cover earlier ones, so each backing quad is listed before its text or fill.
  frame.overlay = {
      OverlayQuad{{16, 300, 250, 44}, {0, 0, 0, 0.55f}},
      OverlayText{{24, 300, 240, 44},
                  "Pick modules and place them",
                  TextStyle{18, glm::vec4(1.0f), HorizontalAlign::left, VerticalAlign::middle}},
      OverlayQuad{{16, 16, 200, 14}, {1, 1, 1, 0.35f}},
      OverlayQuad{{16, 16, 200, 14},
                  {0.2f, 0.85f, 0.3f, 1},
                  {},
                  {0, 0, 1, 1},
                  {FillMethod::horizontal, FillOrigin::left, 0.6f}},
  };
  const image::Image image = draw(frame);
  const std::string path = (std::filesystem::path(::testing::TempDir()) / "showcase.png").string();
  image::write_png(path, image);
  std::cout << "showcase picture: " << path << "\n";

  const glm::ivec4 sky = screen_pixel(image, 320, 355);
  EXPECT_GT(sky.z, sky.x) << "blue sky at the top";
  const glm::vec2 box_top = glm::vec2(world_to_screen(frame.camera, screen(), {3, 1.5f, -3}));
  // Screen y grows upwards, so -3 steps down from the middle of the top face, staying on the box.
  const glm::ivec4 yellow_pixel = screen_pixel(image, box_top + glm::vec2(0, -3));
  EXPECT_GT(yellow_pixel.x, 150);
  EXPECT_LT(yellow_pixel.z, yellow_pixel.y / 2) << "construction yellow";
  // The fill ends at 16 + 0.6 * 200 = 136, so x = 120 is still inside it.
  EXPECT_GT(screen_pixel(image, 120, 22).y, 150) << "the progress bar's filled part";
  // Ten items were pushed, so at least nine must be drawn.
  EXPECT_GT(last_stats_.objects_drawn, 8);
  context().resize(frame_size);
}

}  // namespace
}  // namespace cy::render::testing
