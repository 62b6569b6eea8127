#pragma once
// Small additive synthesis for the game's clips: notes with harmonics and an exponential decay,
// noise bursts, pitch drops. Everything is deterministic so the clips rebuild bit for bit.
#include <span>
#include <vector>

namespace cy::tools {

constexpr int kClipRate = 22050;
using Samples = std::vector<float>;

Samples silence(double seconds);

struct Note {
  double start = 0.0;        // seconds into the clip
  double length = 0.1;       // seconds; the note is cut after this
  double frequency = 440.0;  // Hz of the first harmonic
  float amplitude = 0.5f;
  std::vector<float> harmonics{1.0f};  // relative level of partial 1, 2, 3...
  double attack = 0.005;               // seconds of linear rise
  double decay = 0.0;                  // seconds per 1/e fall after the attack; 0 holds the level
  double release = 0.0;                // seconds of linear fade to silence before the cut
};
void add_note(Samples& out, const Note& note);

// A sine whose frequency glides exponentially from `from_hz` to `to_hz`, decaying with `decay`.
void add_pitch_drop(Samples& out, double start, double length, double from_hz, double to_hz, float amplitude,
                    double decay);

// Fixed-seed white noise with a fast exponential decay: the scrape of a click or a clunk.
void add_noise_burst(Samples& out, double start, double decay, float amplitude);

// Scales so the loudest sample has magnitude `peak`.
void normalise(Samples& samples, float peak);

// Folds everything after the first `loop_seconds` back onto the start and cuts it there, so
// notes that ring past the end sound on over the wrap as they would in an endless loop.
void fold_into_loop(Samples& samples, double loop_seconds);

// Ramps the first and last `seconds` from and to zero so a one-shot starts and ends silent.
void fade_edges(Samples& samples, double seconds);

}  // namespace cy::tools
