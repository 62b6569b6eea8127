#include "platform/audio/clip.hpp"

#include <SDL.h>

#include <memory>

namespace cy::audio {
namespace {

[[noreturn]] void fail(const std::filesystem::path& file, const std::string& problem) {
  throw ClipError("audio clip " + file.string() + ": " + problem);
}

struct WavBuffer {
  Uint8* data = nullptr;
  ~WavBuffer() { SDL_FreeWAV(data); }
};

struct StreamDeleter {
  void operator()(SDL_AudioStream* s) const { SDL_FreeAudioStream(s); }
};

}  // namespace

Clip load_clip(const std::filesystem::path& file, const MixFormat& format) {
  SDL_AudioSpec spec{};
  WavBuffer wav;
  Uint32 length = 0;
  if (!SDL_LoadWAV(file.string().c_str(), &spec, &wav.data, &length)) fail(file, SDL_GetError());
  if (length == 0) fail(file, "holds no samples");

  // The stream resamples and remixes to the mixer layout in one pass.
  std::unique_ptr<SDL_AudioStream, StreamDeleter> stream(SDL_NewAudioStream(
      spec.format, spec.channels, spec.freq, AUDIO_F32SYS, static_cast<Uint8>(format.channels),
      format.rate));
  if (!stream) fail(file, std::string("cannot be converted: ") + SDL_GetError());
  if (SDL_AudioStreamPut(stream.get(), wav.data, static_cast<int>(length)) != 0 ||
      SDL_AudioStreamFlush(stream.get()) != 0) {
    fail(file, std::string("conversion failed: ") + SDL_GetError());
  }

  Clip clip{file.string(), format, {}};
  const int bytes = SDL_AudioStreamAvailable(stream.get());
  clip.samples.resize(static_cast<std::size_t>(bytes) / sizeof(float));
  const int got = SDL_AudioStreamGet(stream.get(), clip.samples.data(), bytes);
  if (got < 0) fail(file, std::string("conversion failed: ") + SDL_GetError());
  clip.samples.resize(static_cast<std::size_t>(got) / sizeof(float));
  // Whole frames only, so the mixer can step by frame.
  clip.samples.resize(clip.frames() * static_cast<std::size_t>(format.channels));
  if (clip.samples.empty()) fail(file, "holds no samples");
  return clip;
}

}  // namespace cy::audio
