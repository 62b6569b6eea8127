// Off-screen renders of what surfaces are made of: sun highlights by roughness, normal maps,
// water, the terrain's splat layers, fog into the sky, drifting clouds and soft sprites.
#include "render_fixture.hpp"

namespace cy::render::testing {
namespace {

image::Image flat_picture(glm::u8vec4 colour) { return image::Image(4, 4, colour); }

// A normal map whose every texel says the surface leans by `lean` in texture x (+ towards +u).
image::Image leaning_normals(float lean) {
  const glm::vec3 n = glm::normalize(glm::vec3(lean, 0, 1)) * 0.5f + 0.5f;
  return flat_picture(glm::u8vec4(glm::round(n * 255.0f), 255));
}

class SurfaceRender : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    if (!plane_) plane_ = renderer().add_mesh(make_plane(40, 40));
    frame_.fog.enabled = false;
    frame_.sun.shadows = false;
  }
  MaterialId add(const Material& material) { return renderer().add_material(material); }
  int centre_brightness(const FrameDescription& frame) {
    return brightness(screen_pixel(draw(frame), screen() / 2.0f));
  }

  static inline MeshId plane_;
  FrameDescription frame_;
};

// The sun's reflection on the ground, seen where the mirror direction meets the eye: bright on a
// smooth surface, hardly there on a matt one.
TEST_F(SurfaceRender, SmoothSurfacesShowTheSunsHighlight) {
  frame_.camera = camera_looking_at({0, 4, -8}, {0, 0, 0});
  frame_.sun.direction = glm::normalize(glm::vec3(0, -4, -8));  // mirrored into the camera at the centre
  auto lit = [&](float roughness) {
    Material m{{0.3f, 0.3f, 0.3f, 1}};
    m.roughness = roughness;
    frame_.items = {{plane_, add(m), glm::mat4(1.0f)}};
    return centre_brightness(frame_);
  };
  const int smooth = lit(0.15f);
  const int matt = lit(1.0f);
  EXPECT_GT(smooth, matt + 150) << "smooth " << smooth << ", matt " << matt;
}

// A normal map leaning the surface towards the low sun lights it more, leaning away less, and no
// normal map lights it as the mesh's normal says.
TEST_F(SurfaceRender, NormalMapsTurnTheSurfaceTowardsOrAwayFromTheSun) {
  frame_.camera = camera_looking_at({0, 10, -0.01f}, {0, 0, 0});
  frame_.sun.direction = glm::normalize(glm::vec3(-1, -0.5f, 0));  // low, from +x: lights faces leaning to +x
  frame_.ambient = {glm::vec3(0.1f), glm::vec3(0.1f)};
  auto lit = [&](TextureId normals) {
    Material m{{0.8f, 0.8f, 0.8f, 1}};
    m.normal_texture.texture = normals;
    frame_.items = {{plane_, add(m), glm::mat4(1.0f)}};
    return centre_brightness(frame_);
  };
  const int flat = lit({});
  // The plane's u runs along +x: a lean towards +u is a lean towards the sun.
  const int towards = lit(renderer().add_texture(leaning_normals(1.5f), TextureOptions{true, false, false}));
  const int away = lit(renderer().add_texture(leaning_normals(-1.5f), TextureOptions{true, false, false}));
  EXPECT_GT(towards, flat + 60) << "towards " << towards << ", flat " << flat;
  EXPECT_LT(away, flat - 60) << "away " << away << ", flat " << flat;
}

// Far enough away, the ground takes the colour the sky has just above it: no line at the horizon.
TEST_F(SurfaceRender, FogTurnsTheFarGroundIntoTheSkysColour) {
  frame_.fog = {true, 5.0f, 60.0f};
  frame_.camera = camera_looking_at({0, 2, 0}, {0, 2, 100});
  const MeshId far_ground = renderer().add_mesh(make_plane(2000, 2000));
  frame_.items = {{far_ground, add(Material{{0.1f, 0.5f, 0.1f, 1}}), glm::mat4(1.0f)}};
  const image::Image image = draw(frame_);
  const glm::vec2 centre = screen() / 2.0f;
  const glm::ivec4 below = screen_pixel(image, centre + glm::vec2(0, -3));  // ground, hundreds of metres off
  const glm::ivec4 above = screen_pixel(image, centre + glm::vec2(0, 3));   // sky
  for (int channel = 0; channel < 3; ++channel)
    EXPECT_NEAR(below[channel], above[channel], 12) << "channel " << channel;
  const glm::ivec4 near_ground = screen_pixel(image, 80, 2);
  EXPECT_GT(near_ground.y, near_ground.x + 30) << "the ground close by keeps its green";
}

TEST_F(SurfaceRender, WaterMovesAndReflectsMoreSkyAtAGrazingView) {
  image::Image waves(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const float lean = std::sin(static_cast<float>(x) / 32.0f * 6.2831853f);
      const glm::vec3 n = glm::normalize(glm::vec3(lean, 0, 1)) * 0.5f + 0.5f;
      waves.set_pixel(x, y, glm::u8vec4(glm::round(n * 255.0f), 255));
    }
  Material water{{0.02f, 0.1f, 0.2f, 1}};
  water.shading = Shading::water;
  water.normal_texture = {renderer().add_texture(waves, TextureOptions{true, true, true}), {0, 0}, {4, 4}};
  water.scroll = {0.05f, 0};
  frame_.items = {{plane_, add(water), glm::mat4(1.0f)}};
  frame_.sun.direction = glm::normalize(glm::vec3(0.3f, -1, 0.3f));

  frame_.camera = camera_looking_at({0, 20, -0.01f}, {0, 0, 0});
  const image::Image at_start = draw(frame_);
  frame_.time = 2.5f;
  EXPECT_NE(draw(frame_).rgba, at_start.rgba) << "the waves move with time";
  const int from_above = brightness(screen_pixel(at_start, screen() / 2.0f));
  frame_.camera = camera_looking_at({0, 1, -15}, {0, 0, 0});
  const int grazing = centre_brightness(frame_);
  EXPECT_GT(grazing, from_above + 100) << "grazing " << grazing << ", from above " << from_above;
}

// Each splat channel shows its own layer; where none is set, the first layer (grass) shows.
TEST_F(SurfaceRender, TerrainShowsTheLayerItsSplatMapSays) {
  const glm::u8vec4 layer_colours[terrain_layer_count] = {
      {40, 200, 40, 255}, {200, 40, 40, 255}, {40, 40, 200, 255}, {200, 200, 40, 255}, {200, 40, 200, 255}};
  Material terrain{{1, 1, 1, 1}};
  terrain.shading = Shading::terrain;
  for (int i = 0; i < terrain_layer_count; ++i)
    terrain.layers[static_cast<std::size_t>(i)] =
        renderer().add_texture(flat_picture(layer_colours[i]), TextureOptions{true, true, true, true});
  frame_.camera = camera_looking_at({0, 10, -0.01f}, {0, 0, 0});
  frame_.sun.direction = {0, -1, 0};
  const glm::u8vec4 splats[terrain_layer_count] = {
      {0, 0, 0, 0}, {255, 0, 0, 0}, {0, 255, 0, 0}, {0, 0, 255, 0}, {0, 0, 0, 255}};
  for (int i = 0; i < terrain_layer_count; ++i) {
    Material m = terrain;
    m.main_texture.texture = renderer().add_texture(flat_picture(splats[i]), TextureOptions{true, false, false});
    frame_.items = {{plane_, add(m), glm::mat4(1.0f)}};
    const glm::ivec4 seen = screen_pixel(draw(frame_), screen() / 2.0f);
    const glm::ivec3 wanted = glm::ivec3(layer_colours[i]);
    for (int channel = 0; channel < 3; ++channel)
      EXPECT_EQ(seen[channel] > 120, wanted[channel] > 120)
          << "layer " << i << ", channel " << channel << ": " << seen[channel];
  }
}

TEST_F(SurfaceRender, CloudsCoverTheSkyAndDrift) {
  image::Image blobs(64, 64, {0, 0, 0, 255});
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 32; ++x) blobs.set_pixel(x, y, {255, 255, 255, 255});  // half the sky clouded
  frame_.camera = camera_looking_at({0, 2, 0}, {0, 100, 1});                   // up at the zenith
  frame_.sun.direction = glm::normalize(glm::vec3(1, -0.2f, 0));               // low, out of view
  const image::Image clear = draw(frame_);
  frame_.sky.clouds = renderer().add_texture(blobs, TextureOptions{true, false, false});
  frame_.sky.cloud_speed = {0.25f, 0};
  const image::Image cloudy = draw(frame_);
  frame_.time = 1.0f;  // a quarter of the texture on: the border between cloud and sky has moved
  const image::Image later = draw(frame_);
  EXPECT_NE(cloudy.rgba, clear.rgba);
  EXPECT_NE(later.rgba, cloudy.rgba);
  auto whitest = [](const image::Image& image) {
    int most = 0;
    for (int y = 0; y < image.height; y += 4)
      for (int x = 0; x < image.width; x += 4) {
        const glm::ivec4 p = glm::ivec4(image.pixel(x, y));
        most = std::max(most, std::min({p.x, p.y, p.z}));
      }
    return most;
  };
  EXPECT_GT(whitest(cloudy), whitest(clear) + 30) << "clouds are whiter than the blue they cover";
}

// Sprites face the camera with a solid middle and edges that fade to nothing.
TEST_F(SurfaceRender, SpritesAreSoftDiscs) {
  frame_.camera = camera_looking_at({0, 1, -5}, {0, 1, 0});
  frame_.ambient = {glm::vec3(1.0f), glm::vec3(1.0f)};
  const image::Image empty = draw(frame_);
  frame_.sprites = {{{0, 1, 0}, 2.0f, {1, 0, 0, 1}}};
  const image::Image image = draw(frame_);
  EXPECT_EQ(last_stats_.draw_calls, 2) << "the sky and one call for all sprites";
  const glm::vec2 centre = screen() / 2.0f;
  const glm::ivec4 middle = screen_pixel(image, centre);
  EXPECT_GT(middle.x, 200);
  EXPECT_LT(middle.y, 60);
  const glm::vec2 rim = glm::vec2(world_to_screen(frame_.camera, screen(), {0.95f, 1, 0}));
  const glm::ivec4 at_rim = screen_pixel(image, rim);
  const glm::ivec4 sky_at_rim = screen_pixel(empty, rim);
  EXPECT_LT(std::abs(at_rim.x - sky_at_rim.x), std::abs(middle.x - screen_pixel(empty, centre).x) / 3)
      << "the rim nearly shows the sky behind it";
  const glm::vec2 corner = glm::vec2(world_to_screen(frame_.camera, screen(), {0.9f, 1.9f, 0}));
  EXPECT_EQ(screen_pixel(image, corner), screen_pixel(empty, corner)) << "no square card around the disc";
}

}  // namespace
}  // namespace cy::render::testing
