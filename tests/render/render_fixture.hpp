/*
 * Gives render tests a camera, transforms, pixel access and a renderer. The context and renderer
 * are static: made once before a suite, used by its tests in turn and released after it, so
 * whatever a test adds to the renderer stays for the next. draw() renders, stores the statistics
 * in last_stats_ and reads the pixels back.
 */
#pragma once
// One off-screen context and renderer shared by the render tests (creating them is the slow part).
#include "platform/render/primitives.hpp"
#include "platform/render/render_error.hpp"
#include "platform/render/renderer.hpp"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>

namespace cy::render::testing {

inline Camera camera_looking_at(glm::vec3 position, glm::vec3 target) {
  Camera camera;
  camera.position = position;
  const glm::vec3 forward = glm::normalize(target - position);
  // Looking within about 8 degrees of straight up or down, the y axis is nearly parallel to
  // forward and gives no usable sideways direction, so z serves as up.
  const glm::vec3 up = std::abs(forward.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  camera.rotation = glm::quatLookAtLH(forward, up);
  return camera;
}

inline glm::mat4 placed(glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f)) {
  return glm::scale(glm::translate(glm::mat4(1.0f), position), scale);
}

// Pixels addressed like screen points: origin bottom-left.
inline glm::ivec4 screen_pixel(const image::Image& image, int x, int y) {
  return glm::ivec4(image.pixel(x, image.height - 1 - y));
}
inline glm::ivec4 screen_pixel(const image::Image& image, glm::vec2 point) {
  return screen_pixel(image, static_cast<int>(point.x), static_cast<int>(point.y));
}
inline int brightness(glm::ivec4 p) { return p.x + p.y + p.z; }

class RenderTest : public ::testing::Test {
 protected:
  static constexpr glm::ivec2 frame_size{160, 120};

  static void SetUpTestSuite() {
    try {
      context_ = RenderContext::create_offscreen(frame_size);
      renderer_ = std::make_unique<Renderer>(*context_, RendererSettings{1024});
    } catch (const RenderError& error) {
      // The message is kept because SetUp is what reports it, failing each test with the reason.
      setup_error_ = error.what();
    }
  }
  static void TearDownTestSuite() {
    // The renderer was built on the context, so it has to go first.
    renderer_.reset();
    context_.reset();
  }
  void SetUp() override {
    ASSERT_TRUE(renderer_) << "off-screen GL is unavailable, so nothing can be rendered: " << setup_error_;
    context_->make_current();
    // Undoes the size a previous test may have left behind.
    context_->resize(frame_size);
  }

  Renderer& renderer() { return *renderer_; }
  RenderContext& context() { return *context_; }
  glm::vec2 screen() const { return glm::vec2(context_->size()); }

  image::Image draw(const FrameDescription& frame) {
    last_stats_ = renderer_->render(frame);
    return renderer_->read_pixels();
  }
  MaterialId plain(glm::vec4 colour, BlendMode blend = BlendMode::opaque) {
    return renderer_->add_material(Material{colour, {}, blend});
  }

  FrameStats last_stats_;

 private:
  static inline std::unique_ptr<RenderContext> context_;
  static inline std::unique_ptr<Renderer> renderer_;
  static inline std::string setup_error_;
};

}  // namespace cy::render::testing
