#include "platform/audio/audio_output.hpp"

#include "platform/audio/headless_audio_output.hpp"
#include "platform/audio/sdl_audio_output.hpp"

namespace cy::audio {

std::unique_ptr<AudioOutput> open_audio_output(const AudioOptions& options) {
  if (!options.headless) {
    try {
      return std::make_unique<SdlAudioOutput>(options);
    } catch (const DeviceUnavailable& e) {
      SDL_LogInfo(SDL_LOG_CATEGORY_AUDIO, "%s; sound is off (headless)", e.what());
    }
  }
  return std::make_unique<HeadlessAudioOutput>(options);
}

}  // namespace cy::audio
