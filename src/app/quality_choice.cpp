/*
 * Settles the quality level of a run and turns it into renderer settings. The level comes from the
 * option, the settings store, a measurement or the default high, in that order, and is made active
 * before the settings are built from it. Options are written to the store first, so the frame
 * budget is read back from one place.
 */
#include "app/quality_choice.hpp"

#include <algorithm>

#include "platform/core/log.hpp"
#include "platform/scene/effects.hpp"
#include "platform/storage/settings_store.hpp"

namespace cy {

render::QualitySettings choose_quality(const Options& opt, render::RenderContext& context, bool may_measure) {
  SettingsStore& store = SettingsStore::instance();
  render::Quality quality = render::Quality::high;
  // The fallback -1 fails the 0 to 2 test below, as does an out-of-range number, so neither is
  // cast to a Quality.
  const int stored = store.get(render::quality_setting_key, -1);
  if (opt.quality) {
    quality = *render::parse_quality(*opt.quality);
    store.set(render::quality_setting_key, static_cast<int>(quality));
  } else if (stored >= 0 && stored <= 2) {
    quality = static_cast<render::Quality>(stored);
  } else if (may_measure) {
    quality = render::measure_quality(context);
    store.set(render::quality_setting_key, static_cast<int>(quality));
    log::info(std::string("graphics quality measured: ") + render::quality_name(quality));
  }
  log::info(std::string("graphics quality: ") + render::quality_name(quality));
  render::set_active_quality(quality);
  render::QualitySettings settings = render::quality_settings(quality, render::is_software_rasteriser(context));
  // Dynamic resolution is off unless asked for: a frame budget in milliseconds.
  if (opt.frame_budget_ms) store.set(render::frame_budget_setting_key, *opt.frame_budget_ms);
  // Without the option an earlier stored budget still applies; 5000 becomes 1000, and -5 becomes
  // 0, which is off.
  const int budget = std::clamp(store.get(render::frame_budget_setting_key, 0), 0, 1000);
  settings.renderer.frame_budget_ms = static_cast<float>(budget);
  if (budget > 0) log::info("dynamic resolution: frames within " + std::to_string(budget) + " ms");
  effects::set_density(settings.particle_density);
  return settings;
}

}  // namespace cy
