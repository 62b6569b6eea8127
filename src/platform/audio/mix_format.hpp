#pragma once
// The one sample layout the mixer works in: interleaved 32-bit floats in [-1, 1]. Clips are
// converted to it once, on load, so mixing never converts or resamples.
namespace cy::audio {

struct MixFormat {
  int rate = 48000;  // frames per second
  int channels = 2;  // interleaved, 1 or 2
};

}  // namespace cy::audio
