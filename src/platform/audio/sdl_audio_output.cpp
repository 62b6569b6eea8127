/*
 * Shares one mixer between the game's calls and SDL's audio callback. The constructor checks the
 * options, starts SDL audio, opens the device and then unpauses it; the destructor undoes this in
 * reverse. The clip cache is not touched by the callback and so needs no device lock.
 */
#include "platform/audio/sdl_audio_output.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

namespace cy::audio {

// Holds SDL's device lock for a scope, during which the callback does not run. Copying is deleted
// so that one lock is matched by one unlock.
class SdlAudioOutput::DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
  ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

namespace {

// The sound libraries under SDL print their own complaints on stderr while SDL looks for a device
// (several lines of ALSA's on a machine without one); the game says it once itself instead.
class QuietStderr {
 public:
  QuietStderr() {
    // Flushed before the switch so that text already buffered still reaches the real stderr. The
    // redirection acts on the descriptor, so it covers the whole process while it lasts.
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, STDERR_FILENO);
      close(null);
    }
  }
  ~QuietStderr() {
    // Flushed while stderr still points at /dev/null, so buffered complaints are dropped rather
    // than printed after the restore.
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      close(saved_);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

// For failures after SDL_InitSubSystem has succeeded: a throwing constructor never reaches the
// destructor, so the subsystem is released here. `reason` is already a copy of SDL's error text
// when SDL shuts down.
[[noreturn]] void unavailable(const std::string& reason) {
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  throw DeviceUnavailable("audio device: " + reason);
}

}  // namespace

SdlAudioOutput::SdlAudioOutput(const AudioOptions& options)
    : clips_(options.format, options.clip_root), mixer_(options.format) {
  const int frames = options.buffer_frames;
  // A power of two shares no bit with the number below it: 1024 & 1023 is 0, but 1000 & 999 is
  // 992. Checked before SDL starts, so there is nothing to release on this throw.
  if (frames < 64 || frames > 16384 || (frames & (frames - 1)) != 0) {
    throw std::invalid_argument("audio: device buffer of " + std::to_string(frames) +
                                " frames is not a power of two from 64 to 16384");
  }
  std::optional<QuietStderr> quiet(std::in_place);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    throw DeviceUnavailable(std::string("audio device: ") + SDL_GetError());
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  if (!driver || std::strcmp(driver, "dummy") == 0) unavailable("only the dummy driver");

  SDL_AudioSpec want{};
  want.freq = options.format.rate;
  want.format = AUDIO_F32SYS;
  want.channels = static_cast<Uint8>(options.format.channels);
  want.samples = static_cast<Uint16>(options.buffer_frames);
  want.callback = mix_callback;
  // The callback keeps this address, so the object must stay where it is until the device is
  // closed.
  want.userdata = this;
  // No allowed changes: SDL converts to the hardware, so the mixer keeps its own format.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  // Restores stderr before anything is reported; on the earlier throws, unwinding does it.
  quiet.reset();
  if (device_ == 0) unavailable(SDL_GetError());
  // SDL opens devices paused; from here on the callback may run.
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
  // Closing ends the callback before mixer_ is destroyed.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Runs on SDL's audio thread with the device lock already held. `bytes` covers all channels: 1024
// stereo frames arrive as 8192 bytes, or 2048 floats.
void SDLCALL SdlAudioOutput::mix_callback(void* self, Uint8* stream, int bytes) {
  auto* out = reinterpret_cast<float*>(stream);
  static_cast<SdlAudioOutput*>(self)->mixer_.mix(
      std::span<float>(out, static_cast<std::size_t>(bytes) / sizeof(float)));
}

VoiceId SdlAudioOutput::add_voice() {
  DeviceLock lock(device_);
  return mixer_.add_voice();
}

void SdlAudioOutput::remove_voice(VoiceId voice) {
  DeviceLock lock(device_);
  mixer_.remove_voice(voice);
}

void SdlAudioOutput::play(VoiceId voice, const std::string& clip_path, float volume, bool loop, double /*time*/) {
  // Reading and converting a file under the lock would hold up the callback and could break the
  // sound.
  auto clip = clips_.get(clip_path);
  DeviceLock lock(device_);
  mixer_.play(voice, std::move(clip), volume, loop);
}

void SdlAudioOutput::stop(VoiceId voice) {
  DeviceLock lock(device_);
  mixer_.stop(voice);
}

void SdlAudioOutput::set_volume(VoiceId voice, float volume) {
  DeviceLock lock(device_);
  mixer_.set_volume(voice, volume);
}

void SdlAudioOutput::fade(VoiceId voice, float to, double seconds, bool then_stop) {
  DeviceLock lock(device_);
  mixer_.fade(voice, to, seconds, then_stop);
}

bool SdlAudioOutput::playing(VoiceId voice) const {
  // Queries lock too, because the callback clears `playing` when a clip or fade-out ends.
  DeviceLock lock(device_);
  return mixer_.playing(voice);
}

void SdlAudioOutput::set_listener_paused(bool paused) {
  DeviceLock lock(device_);
  mixer_.set_paused(paused);
}

bool SdlAudioOutput::listener_paused() const {
  DeviceLock lock(device_);
  return mixer_.paused();
}

}  // namespace cy::audio
