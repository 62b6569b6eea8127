/*
 * Moves the player's settings between the store, a plain struct and the running systems. load
 * reads and checks each value, save writes them back and flushes, and apply hands them to audio,
 * window, camera gesture and renderer. save and apply do not call each other, so a change that
 * must both last and take effect needs both.
 */
#include "shell/player_settings.hpp"

#include <algorithm>
#include <string>

#include "platform/core/log.hpp"
#include "platform/input/orbit_gesture.hpp"
#include "platform/scene/audio_player.hpp"
#include "platform/storage/settings_store.hpp"
#include "platform/system/device.hpp"

namespace cy::player_settings {
namespace {

// The stored value brought into [low, high]; a value that had to move is said in the log.
int read_clamped(std::string_view key, int fallback, int low, int high) {
  const SettingsStore& store = SettingsStore::instance();
  // A key never stored gives the fallback without a warning.
  if (!store.has(key)) return fallback;
  const int stored = store.get(key);
  const int kept = std::clamp(stored, low, high);
  if (kept != stored)
    log::warning("settings: stored " + std::string(key) + " " + std::to_string(stored) + " is outside " +
                 std::to_string(low) + ".." + std::to_string(high) + "; using " + std::to_string(kept));
  return kept;
}

float share(int percent) { return static_cast<float>(percent) / 100.0f; }

}  // namespace

PlayerSettings load() {
  PlayerSettings s;
  s.masterVolume = read_clamped(kMasterVolume, s.masterVolume, 0, 100);
  s.musicVolume = read_clamped(kMusicVolume, s.musicVolume, 0, 100);
  s.effectsVolume = read_clamped(kEffectsVolume, s.effectsVolume, 0, 100);
  // An absent key means windowed. A stored 5 is clamped to 1 and so means full screen.
  s.fullscreen = read_clamped(kFullscreen, 0, 0, 1) == 1;
  s.sensitivity = read_clamped(kSensitivity, s.sensitivity, kMinSensitivity, kMaxSensitivity);
  const SettingsStore& store = SettingsStore::instance();
  if (store.has(render::quality_setting_key)) {
    const int stored = store.get(render::quality_setting_key);
    // Not clamped like the others: an out-of-range number is dropped instead of being turned into
    // the nearest quality.
    if (stored >= 0 && stored <= 2) s.quality = static_cast<render::Quality>(stored);
    else
      log::warning("settings: stored " + std::string(render::quality_setting_key) + " " + std::to_string(stored) +
                   " is not 0, 1 or 2; the run chooses the quality itself");
  }
  return s;
}

void save(const PlayerSettings& s) {
  SettingsStore& store = SettingsStore::instance();
  store.set(kMasterVolume, s.masterVolume);
  store.set(kMusicVolume, s.musicVolume);
  store.set(kEffectsVolume, s.effectsVolume);
  store.set(kFullscreen, s.fullscreen ? 1 : 0);
  store.set(kSensitivity, s.sensitivity);
  // With no quality chosen the key is not written, so a value already in the store stays.
  if (s.quality) store.set(render::quality_setting_key, static_cast<int>(*s.quality));
  store.flush();
}

void apply(const PlayerSettings& s) {
  // Percentages become fractions: 80 is passed on as 0.8.
  audio::set_volumes({share(s.masterVolume), share(s.musicVolume), share(s.effectsVolume)});
  device::set_fullscreen(s.fullscreen);
  OrbitGesture::set_sensitivity(share(s.sensitivity));
  // The renderer is asked only when the chosen quality differs from the active one.
  if (s.quality && *s.quality != render::active_quality()) render::request_quality(*s.quality);
}

}  // namespace cy::player_settings
