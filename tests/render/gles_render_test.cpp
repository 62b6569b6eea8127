// The same shaders on GLES 3.0, as a phone would run them.
#include "platform/render/quality.hpp"
#include "render_fixture.hpp"

namespace cy::render::testing {
namespace {

// One off-screen GLES context serves two renderers in turn, each in its own block, so the first is
// destroyed before the second is made and both go before the context. The first draws a lit box
// with an overlay straight to the screen; the second draws water and a box through the post pass
// at reduced scale. Both are judged by pixels and draw-call counts.
TEST(GlesRender, SharedShadersBuildAndDrawOnGles) {
  std::unique_ptr<RenderContext> context;
  try {
    context = RenderContext::create_offscreen({64, 48}, GlApi::gles);
  } catch (const RenderError& error) {
    // FAIL also returns from the test, so the empty context is never used below.
    FAIL() << "off-screen GLES is unavailable: " << error.what();
  }
  ASSERT_TRUE(context->is_gles());
  {
    Renderer renderer(*context, RendererSettings{256});
    FrameDescription frame;
    frame.camera = camera_looking_at({0, 1, -5}, {0, 1, 0});
    frame.sun.direction = {0.2f, -0.3f, 1.0f};
    frame.items.push_back(
        {renderer.add_mesh(make_box({1, 1, 1})), renderer.add_material(Material{{1, 0, 0, 1}}), placed({0, 1, 0})});
    frame.overlay = {OverlayQuad{{0, 0, 10, 10}, {0, 1, 0, 1}},
                     OverlayText{{10, 30, 50, 18}, "GLES", TextStyle{12, glm::vec4(1.0f)}}};
    const FrameStats stats = renderer.render(frame);
    const image::Image image = renderer.read_pixels();
    // This is the centre of the 64 by 48 picture, where the camera looks straight at the box.
    EXPECT_GT(screen_pixel(image, 32, 24).x, 170) << "the lit red box";
    // The quad spans 0 to 10 on both axes, so this pixel is well inside it. Overlay colours are
    // expected exactly, unaffected by the scene's light.
    EXPECT_EQ(screen_pixel(image, 5, 5), glm::ivec4(0, 255, 0, 255)) << "the overlay quad";
    EXPECT_EQ(stats.overlay_draw_calls, 2) << "the plain quad, then the text's glyph atlas";
    EXPECT_GT(stats.shadow_draw_calls, 0);
  }
  {
    // The high level's post pass (depth read back, RGBA8 targets) and the water's foam.
    RendererSettings settings = quality_settings(Quality::high, true).renderer;
    // Set after the level's settings are copied, since the copy would overwrite it.
    settings.shadow_map_size = 256;
    Renderer renderer(*context, settings);
    // The scene is drawn at 32 by 24 and the post pass fills the 64 by 48 screen from it, so the
    // pixel read below is still the centre.
    renderer.set_render_scale(0.5f);
    FrameDescription frame;
    frame.camera = camera_looking_at({0, 1, -5}, {0, 1, 0});
    Material water{{0.05f, 0.15f, 0.2f, 1}};
    water.shading = Shading::water;
    frame.items.push_back({renderer.add_mesh(make_plane(40, 40)), renderer.add_material(water), glm::mat4(1.0f)});
    frame.items.push_back(
        {renderer.add_mesh(make_box({1, 1, 1})), renderer.add_material(Material{{1, 0, 0, 1}}), placed({0, 1, 0})});
    const FrameStats stats = renderer.render(frame);
    EXPECT_EQ(stats.post_draw_calls, 2) << "occlusion, then the pass onto the screen";
    EXPECT_GT(screen_pixel(renderer.read_pixels(), 32, 24).x, 120) << "the red box through the post pass";
  }
}

}  // namespace
}  // namespace cy::render::testing
