#pragma once
// Graphics quality levels: what each costs and shows, and a short measurement that picks one for
// the machine on the first run.
//
//   low     1024 shadow map with hard edges, a third of the particles, no post pass, no foam
//   medium  2048 shadow map, two thirds of the particles, FXAA, foam
//   high    4096 shadow map (2048 on a software rasteriser), every particle, FXAA, ambient
//           occlusion, foam, anisotropic filtering on a GPU
//
// The level is kept in the settings store as "GraphicsQuality" (0 low, 1 medium, 2 high), and
// dynamic resolution's frame budget as "FrameBudgetMs" (off by default).
#include <optional>
#include <string_view>

#include "platform/render/renderer.hpp"

namespace cy::render {

enum class Quality { low = 0, medium = 1, high = 2 };

inline constexpr const char* quality_setting_key = "GraphicsQuality";
// Dynamic resolution's frame budget in whole milliseconds; 0 or missing: off.
inline constexpr const char* frame_budget_setting_key = "FrameBudgetMs";

const char* quality_name(Quality quality);
std::optional<Quality> parse_quality(std::string_view name);  // "low", "medium", "high"

struct QualitySettings {
  RendererSettings renderer;
  float particle_density = 1.0f;  // share of each effect's particles
};
// `software`: the context rasterises on the CPU (no anisotropic filtering there: minutes a frame;
// high's shadow map at medium's size).
QualitySettings quality_settings(Quality quality, bool software);

// The quality the game draws with now (set when the run chooses it), and one the player picks while
// the game runs: the render system takes the request before its next frame and applies it.
Quality active_quality();
void set_active_quality(Quality quality);
void request_quality(Quality quality);  // also the active one from now on
std::optional<Quality> take_quality_request();

// Whether the context draws on the CPU (Mesa's llvmpipe or softpipe, SwiftShader).
bool is_software_rasteriser(const RenderContext& context);

// The first run's choice. A level's frame should fit the budget (30 frames a second); the test yard
// (a ground and 200 boxes with shadows, drawn on medium with every caster each frame) is timed
// instead, and a level's frames on each quality take this many times its frame. The ratios come
// from one run of craneyard_bench --benchmark_filter='QualityTestYard|LevelFrame' at 1280 x 720 on
// Mesa's software rasteriser: the test yard 96 ms, the ten levels' median frames 100 ms on low,
// 187 on medium and 227 on high. They hold while a machine scales the two alike.
inline constexpr double level_frame_budget_ms = 33.0;
constexpr double level_frames_over_test_yard(Quality quality) {
  return quality == Quality::high ? 2.4 : quality == Quality::medium ? 2.0 : 1.0;
}

// The median of a few timed frames of the test yard, in milliseconds, drawn with the context.
double time_test_yard(RenderContext& context);
// The best level whose levels' frames fit the budget for the test yard's time; low when none does.
Quality quality_for_test_yard(double ms);
// Both: the first run's measurement.
Quality measure_quality(RenderContext& context);

}  // namespace cy::render
