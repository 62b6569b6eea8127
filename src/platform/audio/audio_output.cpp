/*
 * Chooses the sound backend once, at opening, and hides from the caller which one it got.
 */
#include "platform/audio/audio_output.hpp"

#include "platform/audio/headless_audio_output.hpp"
#include "platform/audio/sdl_audio_output.hpp"
#include "platform/core/log.hpp"

namespace cy::audio {

std::unique_ptr<AudioOutput> open_audio_output(const AudioOptions& options) {
  if (!options.headless) {
    // Only DeviceUnavailable leads to silence; the std::invalid_argument for a bad buffer size
    // still reaches the caller.
    try {
      return std::make_unique<SdlAudioOutput>(options);
    } catch (const DeviceUnavailable& e) {
      log::warning(std::string("no sound: ") + e.what() + "; the game runs silent");
    }
  }
  return std::make_unique<HeadlessAudioOutput>(options);
}

}  // namespace cy::audio
