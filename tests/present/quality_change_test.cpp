// A graphics quality picked while the game runs reaches the renderer before its next frame: the
// shadow map, the post pass and the particle density of that level, once.
#include "platform/render/quality.hpp"
#include "platform/scene/effects.hpp"
#include "present_fixture.hpp"

namespace cy::testing {
namespace {

using QualityChange = PresentTest;

TEST_F(QualityChange, ARequestedQualityIsAppliedAtTheNextFrame) {
  camera_at({0, 2, -6}, {0, 0, 0});
  box_at({0, 0, 0}, {0.8f, 0.2f, 0.2f, 1});
  const float density_before = effects::density();
  renderer->draw(*world);
  EXPECT_EQ(renderer->renderer().shadow_map_size(), 512) << "as the system was made";
  for (render::Quality q : {render::Quality::low, render::Quality::high, render::Quality::medium}) {
    SCOPED_TRACE(render::quality_name(q));
    render::request_quality(q);
    renderer->draw(*world);
    const render::QualitySettings wanted = render::quality_settings(q, true);
    EXPECT_EQ(renderer->renderer().shadow_map_size(), wanted.renderer.shadow_map_size);
    EXPECT_EQ(renderer->renderer().settings().fxaa, wanted.renderer.fxaa);
    EXPECT_EQ(renderer->renderer().settings().ambient_occlusion, wanted.renderer.ambient_occlusion);
    EXPECT_FLOAT_EQ(effects::density(), wanted.particle_density);
    EXPECT_EQ(render::take_quality_request(), std::nullopt) << "taken by the frame";
  }
  effects::set_density(density_before);
  render::set_active_quality(render::Quality::high);
}

}  // namespace
}  // namespace cy::testing
