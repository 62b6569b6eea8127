#pragma once
// The player's settings: volumes, fullscreen, graphics quality and camera sensitivity, kept in the
// settings store beside the progress under keys of their own. A stored value outside its range is
// brought into it (or, for the graphics quality, left to the run's own choice) with a log line.
#include <optional>
#include <string_view>

#include "platform/render/quality.hpp"

namespace cy {

struct PlayerSettings {
  int masterVolume = 100;  // percent, 0..100
  int musicVolume = 80;
  int effectsVolume = 100;
  bool fullscreen = false;
  // Absent until the player or --quality picks one: then the run measures or draws on high.
  std::optional<render::Quality> quality;
  int sensitivity = 100;  // percent of the camera's tuned drag and zoom speed, 25..400

  bool operator==(const PlayerSettings&) const = default;
};

namespace player_settings {

inline constexpr std::string_view kMasterVolume = "masterVolume";
inline constexpr std::string_view kMusicVolume = "musicVolume";
inline constexpr std::string_view kEffectsVolume = "effectsVolume";
inline constexpr std::string_view kFullscreen = "fullscreen";
inline constexpr std::string_view kSensitivity = "controlSensitivity";
inline constexpr int kMinSensitivity = 25, kMaxSensitivity = 400;

PlayerSettings load();
// Writes every key and flushes.
void save(const PlayerSettings& settings);
// Makes the running game follow them: the mixer's volumes, the window, the camera gestures, and a
// changed graphics quality (the renderer applies it before its next frame).
void apply(const PlayerSettings& settings);

}  // namespace player_settings
}  // namespace cy
