#pragma once
// A world drawn off-screen through its scene components: one context for the whole program
// (creating it is the slow part), a fresh world and render system per test, and helpers that
// place cameras and boxes as scene objects.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/world.hpp"
#include "platform/render/render_error.hpp"
#include "platform/scene/main_camera.hpp"
#include "platform/scene/render_components.hpp"
#include "platform/scene/render_system.hpp"
#include "platform/scene/scene_lighting.hpp"

namespace cy::testing {

inline int brightness(glm::u8vec4 p) { return p.x + p.y + p.z; }
inline bool reddish(glm::u8vec4 p) { return p.x > 150 && p.y < 90 && p.z < 90; }

class PresentTest : public ::testing::Test {
 protected:
  static constexpr glm::ivec2 frame_size{160, 120};

  static void SetUpTestSuite() {
    if (context_ || !setup_error_.empty()) return;
    try {
      context_ = render::RenderContext::create_offscreen(frame_size);
    } catch (const render::RenderError& e) {
      setup_error_ = e.what();
    }
  }

  void SetUp() override {
    ASSERT_TRUE(context_) << "off-screen GL is unavailable: " << setup_error_;
    context_->make_current();
    context_->resize(frame_size);
    main_camera::set_window_size(frame_size);
    world = std::make_unique<World>();
    renderer = std::make_unique<RenderSystem>(*context_, asset_dir(), render::RendererSettings{512});
    renderer->set_draw_every_frame(false);
  }
  void TearDown() override {
    renderer.reset();
    world.reset();
  }

  // Where pictures and mesh files of the test scenes live (tests may write into it).
  static std::string asset_dir() {
    static const std::string dir = [] {
      const auto d = std::filesystem::temp_directory_path() / ("cy-present-assets-" + std::to_string(::getpid()));
      std::filesystem::create_directories(d);
      return d.string();
    }();
    return dir;
  }

  GameObject& camera_at(vec3 position, vec3 look_at, int depth = 0) {
    GameObject& o = world->create("Camera" + std::to_string(depth));
    o.transform().set_position(position);
    o.transform().set_rotation(look_rotation(glm::normalize(look_at - position)));
    o.add_component<Camera>().depth = depth;
    return o;
  }
  MeshRenderer& box_at(vec3 position, vec4 colour, vec3 size = vec3(1)) {
    GameObject& o = world->create("Box");
    o.transform().set_position(position);
    o.add_component<MeshFilter>().mesh = Mesh{MeshKind::box, size};
    MeshRenderer& r = o.add_component<MeshRenderer>();
    r.material.color = colour;
    return r;
  }
  // Light from behind the camera and no fog, so that colours come out as set.
  void plain_light() {
    SceneLighting& l = world->create("Light").add_component<SceneLighting>();
    l.sunAngles = {20, 0, 0};
    l.fog = false;
  }

  image::Image draw() {
    renderer->draw(*world);
    return context_->read_pixels();
  }
  static glm::u8vec4 centre(const image::Image& image) { return image.pixel(image.width / 2, image.height / 2); }

  std::unique_ptr<World> world;
  std::unique_ptr<RenderSystem> renderer;

 private:
  static inline std::unique_ptr<render::RenderContext> context_;
  static inline std::string setup_error_;
};

}  // namespace cy::testing
