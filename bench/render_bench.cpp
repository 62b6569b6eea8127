// Off-screen frame times at 1280 x 720: a yard of 2 000 objects with and without the sun's
// shadows, against an empty frame (sky only), and the full look (textured ground, water, clouds,
// sprites) on each quality level, with and without shadows and with 200 or 2 000 objects, beside a
// minimal GL program of our own that draws the same triangles with plain shading. Compare them as ratios; machines are
// shared. The quality runs report each frame's median and 95th percentile and the machine's core count. This file also
// holds the benchmark program's main.
#include "frame_times.hpp"
#include "platform/render/colour_space.hpp"
#include "platform/render/gpu_mesh.hpp"
#include "platform/render/primitives.hpp"
#include "platform/render/quality.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/shader_program.hpp"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using namespace cy::render;

struct Yard {
  std::unique_ptr<RenderContext> context;
  std::unique_ptr<Renderer> renderer;
  FrameDescription frame;
};

// A grid of containers, bricks, pipes and girder sections in eight colours, seen from a crane cab.
Yard& yard() {
  static Yard yard = [] {
    Yard y;
    y.context = RenderContext::create_offscreen({1280, 720});
    y.renderer = std::make_unique<Renderer>(*y.context);
    const MeshId meshes[] = {
        y.renderer->add_mesh(make_box({2.4f, 2.6f, 6})), y.renderer->add_mesh(make_box({0.4f, 0.2f, 0.2f})),
        y.renderer->add_mesh(make_cylinder(0.5f, 3, 12)), y.renderer->add_mesh(make_girder({4, 0.8f, 3}))};
    std::vector<MaterialId> materials;
    for (int i = 0; i < 8; ++i)
      materials.push_back(
          y.renderer->add_material(Material{{0.2f + 0.1f * i, 0.8f - 0.07f * i, 0.3f + (i % 3) * 0.2f, 1}}));
    y.frame.camera.position = {0, 25, -70};
    y.frame.camera.rotation = glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0));
    y.frame.items.push_back({y.renderer->add_mesh(make_plane(300, 300)), materials[0], glm::mat4(1.0f)});
    for (int i = 0; y.frame.items.size() < 2000; ++i) {
      const glm::vec3 at{(i % 50) * 3.0f - 75.0f, 1.3f, (i / 50) * 4.0f - 60.0f};
      y.frame.items.push_back({meshes[i % 4], materials[i % 8], glm::translate(glm::mat4(1.0f), at)});
    }
    return y;
  }();
  return yard;
}

void report(benchmark::State& state, const FrameStats& stats) {
  state.counters["draw_calls"] = stats.draw_calls;
  state.counters["shadow_draw_calls"] = stats.shadow_draw_calls;
  state.counters["objects_drawn"] = stats.objects_drawn;
  state.counters["objects_culled"] = stats.objects_culled;
}

void render_frames(benchmark::State& state, const FrameDescription& frame) {
  Yard& y = yard();
  FrameStats stats;
  for (auto _ : state) {
    stats = y.renderer->render(frame);
    y.context->present();  // waits until the frame is finished
  }
  report(state, stats);
}

void BM_FrameWithShadows(benchmark::State& state) { render_frames(state, yard().frame); }

void BM_FrameWithoutShadows(benchmark::State& state) {
  FrameDescription frame = yard().frame;
  frame.sun.shadows = false;
  render_frames(state, frame);
}

void BM_EmptyFrame(benchmark::State& state) {
  FrameDescription frame = yard().frame;
  frame.items.clear();
  render_frames(state, frame);
}

// The yard with the full look: textured ground, a water plane, clouds and a cloud of sprites.
FrameDescription full_look(Renderer& renderer) {
  FrameDescription frame = yard().frame;
  cy::image::Image checks(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      checks.set_pixel(x, y, ((x / 8 + y / 8) % 2) ? glm::u8vec4{120, 140, 90, 255} : glm::u8vec4{90, 110, 70, 255});
  Material ground{{1, 1, 1, 1}};
  ground.main_texture = {renderer.add_texture(checks, TextureOptions{true, true, true, true}), {0, 0}, {60, 60}};
  Material water{{0.06f, 0.22f, 0.3f, 1}};
  water.shading = Shading::water;
  water.normal_texture = {renderer.add_texture(cy::image::Image(64, 64, {128, 128, 255, 255})), {0, 0}, {40, 40}};
  water.scroll = {0.01f, 0.005f};
  frame.items[0].material = renderer.add_material(ground);
  frame.items.push_back({renderer.add_mesh(make_plane(1500, 600)), renderer.add_material(water),
                         glm::translate(glm::mat4(1.0f), {0, -0.5f, 500})});
  frame.sky.clouds = renderer.add_texture(checks);
  for (int i = 0; i < 300; ++i)
    frame.sprites.push_back({{(i % 30) * 2.0f - 30, 0.5f + (i / 30) * 0.3f, -20}, 0.8f, {0.7f, 0.6f, 0.45f, 0.5f}});
  return frame;
}

// The full look on one quality level, with the renderer that level sets up: arguments quality
// (0 low, 1 medium, 2 high), objects (200 or 2 000 of the yard's) and the sun's shadows (0 or 1).
void BM_FullLook(benchmark::State& state) {
  Yard& y = yard();
  const auto quality = static_cast<Quality>(state.range(0));
  const auto objects = static_cast<size_t>(state.range(1));
  Renderer renderer(*y.context, quality_settings(quality, is_software_rasteriser(*y.context)).renderer);
  // The same yard on this renderer's own handles.
  const MeshId meshes[] = {renderer.add_mesh(make_plane(300, 300)), renderer.add_mesh(make_box({2.4f, 2.6f, 6})),
                           renderer.add_mesh(make_box({0.4f, 0.2f, 0.2f})),
                           renderer.add_mesh(make_cylinder(0.5f, 3, 12)), renderer.add_mesh(make_girder({4, 0.8f, 3}))};
  std::vector<MaterialId> materials;
  for (int i = 0; i < 8; ++i)
    materials.push_back(renderer.add_material(Material{{0.2f + 0.1f * i, 0.8f - 0.07f * i, 0.3f + (i % 3) * 0.2f, 1}}));
  FrameDescription frame = full_look(renderer);
  frame.items[0].mesh = meshes[0];
  for (size_t i = 1; i < 2000; ++i) {
    frame.items[i].mesh = meshes[1 + (i - 1) % 4];
    frame.items[i].material = materials[(i - 1) % 8];
  }
  // The ground, the water and the pieces: 200 are every ninth (each mesh and colour among them), over
  // about the same ground as 2 000.
  std::vector<DrawItem> kept{frame.items.front(), frame.items.back()};
  const size_t stride = objects < 2000 ? 9 : 1;
  for (size_t i = 1; i < 2000 && kept.size() < objects + 1; i += stride) kept.push_back(frame.items[i]);
  frame.items = std::move(kept);
  frame.sun.shadows = state.range(2) != 0;
  FrameClock frames;
  FrameStats stats;
  for (auto _ : state) {
    frames.start();
    frame.time += 1.0f / 60.0f;
    stats = renderer.render(frame);
    y.context->present();
    frames.stop();
  }
  report(state, stats);
  frames.report(state);
  state.SetLabel(std::string(quality_name(quality)) + (frame.sun.shadows ? "" : ", no shadows"));
}

// A minimal program of our own: the same triangles, one colour per object, plain lambert shading,
// no shadows, no sky, no textures.
void BM_MinimalProgram(benchmark::State& state) {
  Yard& y = yard();
  static const char* vertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 3) in vec4 a_model0;
layout(location = 4) in vec4 a_model1;
layout(location = 5) in vec4 a_model2;
layout(location = 6) in vec4 a_model3;
uniform mat4 u_view_projection;
out vec3 v_normal;
void main() {
    mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
    v_normal = mat3(model) * a_normal;
    gl_Position = u_view_projection * model * vec4(a_position, 1.0);
}
)";
  static const char* fragment = R"(
in vec3 v_normal;
uniform vec3 u_colour;
out vec4 o_colour;
void main() { o_colour = vec4(u_colour * (0.3 + 0.7 * max(dot(normalize(v_normal), vec3(0.3, 0.8, -0.5)), 0.0)), 1.0); }
)";
  ShaderProgram plain("minimal", y.context->shader_header(), vertex, fragment);
  const GpuMesh meshes[] = {GpuMesh(make_plane(300, 300)), GpuMesh(make_box({2.4f, 2.6f, 6})),
                            GpuMesh(make_box({0.4f, 0.2f, 0.2f})), GpuMesh(make_cylinder(0.5f, 3, 12)),
                            GpuMesh(make_girder({4, 0.8f, 3}))};
  const FrameDescription& frame = y.frame;
  // Item 1 + k has mesh k % 4 and colour k % 8: the matrices grouped by both, one run per group.
  std::vector<Instance> instances{make_instance(frame.items[0].transform)};
  std::vector<std::pair<int, int>> runs;  // (first instance, count) per mesh m and colour c, m * 8 + c
  for (int group = 0; group < 32; ++group) {
    const int first = static_cast<int>(instances.size());
    for (size_t k = 0; k + 1 < frame.items.size(); ++k)
      if (static_cast<int>(k % 4) == group / 8 && static_cast<int>(k % 8) == group % 8)
        instances.push_back(make_instance(frame.items[k + 1].transform));
    runs.emplace_back(first, static_cast<int>(instances.size()) - first);
  }
  GlBuffer instance_buffer(gl_create(glGenBuffers));
  const glm::vec2 size(y.context->size());
  const glm::mat4 view_projection = projection_matrix(frame.camera, size) * view_matrix(frame.camera);
  FrameClock frames;
  for (auto _ : state) {
    frames.start();
    y.context->bind_target();
    glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.6f, 0.7f, 0.85f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    plain.use();
    set_uniform(plain.uniform("u_view_projection"), view_projection);
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(),
                 GL_STREAM_DRAW);
    // One instanced call per mesh and colour, as the renderer batches them.
    set_uniform(plain.uniform("u_colour"), glm::vec3(0.4f, 0.5f, 0.3f));
    meshes[0].draw_instances(instance_buffer.id(), 0, 1);
    for (int group = 0; group < 32; ++group) {
      if (runs[static_cast<size_t>(group)].second == 0) continue;
      set_uniform(plain.uniform("u_colour"), glm::vec3(0.2f + 0.1f * static_cast<float>(group % 8), 0.5f, 0.4f));
      meshes[1 + group / 8].draw_instances(instance_buffer.id(),
                                           static_cast<size_t>(runs[static_cast<size_t>(group)].first),
                                           runs[static_cast<size_t>(group)].second);
    }
    y.context->present();
    frames.stop();
  }
  frames.report(state);
}

BENCHMARK(BM_MinimalProgram)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FullLook)
    ->ArgsProduct({{0, 1, 2}, {2000}, {1, 0}})
    ->ArgsProduct({{0, 1, 2}, {200}, {1}})
    ->ArgNames({"quality", "objects", "shadows"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(BM_FrameWithShadows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWithoutShadows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
