// The post pass and the water's foam, drawn off-screen by renderers of their own settings: which
// passes each quality level runs, FXAA on an edge, occlusion in a corner, a lower resolution
// stretched over the screen, foam beside what stands in the water.
#include "platform/render/quality.hpp"
#include "render_fixture.hpp"

namespace cy::render::testing {
namespace {

class PostRender : public RenderTest {
 protected:
  // A renderer of these settings on the shared context, with a box and a ground plane.
  struct Scene {
    explicit Scene(RenderContext& context, const RendererSettings& settings)
        : renderer(context, settings),
          box(renderer.add_mesh(make_box({1, 1, 1}))),
          ground(renderer.add_mesh(make_plane(40, 40))) {}
    Renderer renderer;
    MeshId box, ground;
    image::Image draw(const FrameDescription& frame) {
      stats = renderer.render(frame);
      return renderer.read_pixels();
    }
    MaterialId plain(glm::vec4 colour) { return renderer.add_material(Material{colour}); }
    FrameStats stats;
  };

  static RendererSettings plain_settings() { return RendererSettings{256}; }
  // Lit from behind the camera, no fog, no shadows: colours come out flat.
  FrameDescription frame_at(glm::vec3 eye, glm::vec3 target) const {
    FrameDescription frame;
    frame.camera = camera_looking_at(eye, target);
    frame.fog.enabled = false;
    frame.sun.shadows = false;
    frame.sun.direction = glm::normalize(target - eye + glm::vec3(0, -0.5f, 0));
    return frame;
  }
  int brightness_at(const image::Image& image, const Camera& camera, glm::vec3 world) {
    return brightness(screen_pixel(image, glm::vec2(world_to_screen(camera, screen(), world))));
  }
};

TEST_F(PostRender, EachQualityLevelRunsItsOwnPasses) {
  struct Case {
    Quality quality;
    int post_draw_calls;  // occlusion, then the pass onto the screen
  };
  for (const Case& c : {Case{Quality::low, 0}, Case{Quality::medium, 1}, Case{Quality::high, 2}}) {
    RendererSettings settings = quality_settings(c.quality, true).renderer;
    settings.shadow_map_size = 256;
    Scene scene(context(), settings);
    FrameDescription frame = frame_at({0, 2, -5}, {0, 0.5f, 0});
    frame.items.push_back({scene.box, scene.plain({1, 0, 0, 1}), placed({0, 0.5f, 0})});
    const image::Image image = scene.draw(frame);
    EXPECT_EQ(scene.stats.post_draw_calls, c.post_draw_calls) << quality_name(c.quality);
    EXPECT_GT(screen_pixel(image, screen() / 2.0f).x, 150) << quality_name(c.quality) << ": the box reaches the screen";
  }
}

// A quality picked in play: one renderer takes each level's passes and shadow filter in turn.
TEST_F(PostRender, AppliedLevelsSwitchTheirPassesInPlace) {
  Scene scene(context(), quality_settings(Quality::high, true).renderer);
  FrameDescription frame = frame_at({0, 2, -5}, {0, 0.5f, 0});
  frame.sun.shadows = true;
  frame.items.push_back({scene.box, scene.plain({1, 0, 0, 1}), placed({0, 0.5f, 0})});
  for (Quality q : {Quality::low, Quality::high, Quality::medium, Quality::low}) {
    scene.renderer.apply(quality_settings(q, true).renderer);
    const image::Image image = scene.draw(frame);
    EXPECT_EQ(scene.stats.post_draw_calls, q == Quality::low ? 0 : q == Quality::medium ? 1 : 2) << quality_name(q);
    EXPECT_GT(screen_pixel(image, screen() / 2.0f).x, 150) << quality_name(q);
  }
}

// Pixels neither box nor sky along a slanted edge: without smoothing there are almost none.
TEST_F(PostRender, FxaaBlendsTheStepsOfASlantedEdge) {
  auto partly_covered = [this](bool fxaa) {
    RendererSettings settings = plain_settings();
    settings.fxaa = fxaa;
    Scene scene(context(), settings);
    FrameDescription frame = frame_at({0, 0, -5}, {0, 0, 0});
    frame.sky.zenith = frame.sky.horizon = frame.sky.ground = glm::vec3(0.0f);
    frame.sun.direction = {0, 0, 1};
    const glm::mat4 slanted = glm::rotate(glm::mat4(1.0f), glm::radians(20.0f), glm::vec3(0, 0, 1));
    frame.items.push_back({scene.box, scene.plain({1, 1, 1, 1}), slanted * glm::scale(glm::mat4(1.0f), glm::vec3(2))});
    const image::Image image = scene.draw(frame);
    const int box = brightness(screen_pixel(image, screen() / 2.0f));
    int between = 0;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        const int b = brightness(glm::ivec4(image.pixel(x, y)));
        if (b > 40 && b < box - 40) ++between;
      }
    return between;
  };
  const int hard = partly_covered(false);
  const int smoothed = partly_covered(true);
  EXPECT_LT(hard, 5);
  EXPECT_GT(smoothed, 60) << "FXAA should leave blended pixels along the box's four slanted edges";
}

TEST_F(PostRender, OcclusionDarkensTheGroundWhereABoxStandsOnIt) {
  auto ground_brightness = [this](bool occlusion, glm::vec3 where) {
    RendererSettings settings = plain_settings();
    settings.ambient_occlusion = occlusion;
    Scene scene(context(), settings);
    FrameDescription frame = frame_at({0, 3, -6}, {0, 0.5f, 0});
    frame.items.push_back({scene.ground, scene.plain({0.7f, 0.7f, 0.7f, 1}), glm::mat4(1.0f)});
    frame.items.push_back({scene.box, scene.plain({0.7f, 0.7f, 0.7f, 1}), placed({0, 0.75f, 0}, glm::vec3(1.5f))});
    return brightness_at(scene.draw(frame), frame.camera, where);
  };
  const glm::vec3 at_the_foot{0.8f, 0, -0.85f};  // on the ground just in front of the box's corner
  const glm::vec3 open_ground{-3, 0, -2.5f};
  EXPECT_LT(ground_brightness(true, at_the_foot), ground_brightness(false, at_the_foot) - 25);
  EXPECT_NEAR(ground_brightness(true, open_ground), ground_brightness(false, open_ground), 6)
      << "open flat ground is not occluded";
}

TEST_F(PostRender, ALowerResolutionIsStretchedOverTheWholeScreen) {
  Scene scene(context(), plain_settings());
  FrameDescription frame = frame_at({0, 0, -5}, {0, 0, 0});
  frame.items.push_back({scene.box, scene.plain({1, 0, 0, 1}), glm::mat4(1.0f)});
  frame.overlay = {OverlayQuad{{0, 0, 10, 10}, {0, 1, 0, 1}}};
  auto red_columns = [](const image::Image& image) {
    int n = 0;
    for (int x = 0; x < image.width; ++x) n += image.pixel(x, image.height / 2).r > 150 ? 1 : 0;
    return n;
  };
  const image::Image full = scene.draw(frame);
  scene.renderer.set_render_scale(0.5f);
  const image::Image half = scene.draw(frame);
  EXPECT_EQ(half.width, full.width);
  EXPECT_NEAR(red_columns(half), red_columns(full), 2) << "the box keeps its size on the screen";
  EXPECT_EQ(scene.stats.post_draw_calls, 1);
  EXPECT_EQ(screen_pixel(half, 5, 5), glm::ivec4(0, 255, 0, 255)) << "the overlay is drawn at the full resolution";
  scene.renderer.set_render_scale(0.01f);
  EXPECT_EQ(scene.renderer.render_scale(), 0.25f);
}

// A post stands in the water: the water just in front of it turns white, open water stays dark.
TEST_F(PostRender, FoamWhereSomethingStandsInTheWater) {
  auto water_brightness = [this](bool foam, glm::vec3 where) {
    RendererSettings settings = plain_settings();
    settings.water_foam = foam;
    Scene scene(context(), settings);
    FrameDescription frame = frame_at({0, 6, -10}, {0, 0, -2});
    Material water{{0.05f, 0.15f, 0.2f, 1}};
    water.shading = Shading::water;
    water.normal_texture.texture = scene.renderer.add_texture(image::Image(4, 4, {128, 128, 255, 255}));
    frame.items.push_back({scene.ground, scene.renderer.add_material(water), glm::mat4(1.0f)});
    frame.items.push_back({scene.box, scene.plain({0.4f, 0.2f, 0.1f, 1}), placed({0, 0, 0}, {1, 6, 1})});
    return brightness_at(scene.draw(frame), frame.camera, where);
  };
  const glm::vec3 beside_the_post{0, 0, -0.7f};
  const glm::vec3 open_water{0, 0, -6};
  EXPECT_GT(water_brightness(true, beside_the_post), water_brightness(false, beside_the_post) + 120);
  EXPECT_NEAR(water_brightness(true, open_water), water_brightness(false, open_water), 4);
}

}  // namespace
}  // namespace cy::render::testing
