#pragma once
// A sound clip decoded from a WAV file and converted to the mixer's format.
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/audio/mix_format.hpp"

namespace cy::audio {

// A clip that cannot be read or converted; the message names the file and the reason.
class ClipError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Clip {
  std::string name;            // the file it was read from
  MixFormat format;            // the mixer format the samples are in
  std::vector<float> samples;  // interleaved, format.channels per frame

  std::size_t frames() const { return samples.size() / static_cast<std::size_t>(format.channels); }
  double seconds() const { return static_cast<double>(frames()) / format.rate; }
};

// Reads `file` with SDL_LoadWAV and converts it to `format`. Throws ClipError.
Clip load_clip(const std::filesystem::path& file, const MixFormat& format);

}  // namespace cy::audio
