#include "music.hpp"

#include <cmath>
#include <cstdint>
#include <vector>

namespace cy::tools {
namespace {

double hz(int midi_note) { return 440.0 * std::pow(2.0, (midi_note - 69) / 12.0); }

// Beats to seconds at one tempo.
struct Tempo {
  double bpm;
  double at(double beats) const { return beats * 60.0 / bpm; }
};

using Chord = std::vector<int>;  // midi notes, lowest first

const std::vector<float> kPad{1.0f, 0.45f, 0.2f, 0.1f};
const std::vector<float> kBell{1.0f, 0.3f, 0.12f, 0.05f};
const std::vector<float> kBass{1.0f, 0.55f, 0.3f, 0.12f};
const std::vector<float> kOrgan{1.0f, 0.7f, 0.45f, 0.3f, 0.15f};
const std::vector<float> kLead{1.0f, 0.5f, 0.33f, 0.25f, 0.2f, 0.14f};

// A held chord, each tone doubled a few cents sharp for a slow, soft beating.
void add_pad(Samples& out, const Chord& chord, double start, double length, float amplitude) {
  for (int note : chord) {
    for (double detune : {1.0, 1.0035}) {
      add_note(out, Note{start, length, hz(note) * detune, amplitude, kPad, 0.7, 0.0, 0.9});
    }
  }
}

void add_kick(Samples& out, double start, float amplitude) {
  add_pitch_drop(out, start, 0.3, 150.0, 42.0, amplitude, 0.1);
}

void add_snare(Samples& out, double start, float amplitude) {
  add_noise_burst(out, start, 0.05, amplitude);
  add_note(out, Note{start, 0.15, 190.0, amplitude * 0.6f, {1.0f, 0.4f}, 0.001, 0.04});
}

// A hi-hat: white noise with its lows taken out (each sample minus the last), gone in a few ms.
void add_hat(Samples& out, double start, float amplitude, std::uint32_t seed) {
  const auto first = static_cast<std::size_t>(std::lround(start * kClipRate));
  const std::size_t length = kClipRate / 25;
  double last = 0.0;
  for (std::size_t i = 0; i < length && first + i < out.size(); ++i) {
    seed = seed * 1664525u + 1013904223u;
    const double white = static_cast<double>(seed >> 8) / double(1u << 23) - 1.0;
    const double t = static_cast<double>(i) / kClipRate;
    out[first + i] += static_cast<float>(amplitude * (white - last) * std::exp(-t / 0.006));
    last = white;
  }
}

}  // namespace

Samples menu_music() {
  const Tempo tempo{80};
  const int bars = 4;
  const double loop = tempo.at(4.0 * bars);
  Samples s = silence(loop + 4.0);
  // Fmaj7, Em7, Dm7, Cmaj9.
  const Chord chords[bars] = {{53, 57, 60, 64}, {52, 55, 59, 62}, {50, 53, 57, 60}, {48, 55, 59, 62, 64}};
  const int roots[bars] = {41, 40, 38, 36};
  const int arpeggio[8] = {0, 1, 2, 3, 2, 1, 3, 2};  // chord tones, an octave up, one every half beat
  for (int bar = 0; bar < bars; ++bar) {
    const double start = tempo.at(4.0 * bar);
    const Chord& chord = chords[bar];
    add_pad(s, chord, start, tempo.at(4.5), 0.08f);
    add_note(s, Note{start, tempo.at(3.8), hz(roots[bar]), 0.35f, kBass, 0.02, 1.8, 0.5});
    add_note(s, Note{start + tempo.at(2.5), tempo.at(1.4), hz(roots[bar] + 7), 0.18f, kBass, 0.02, 0.8, 0.3});
    for (int step = 0; step < 8; ++step) {
      const int note = chord[static_cast<std::size_t>(arpeggio[step]) % chord.size()] + 12;
      const float accent = step % 4 == 0 ? 0.16f : 0.1f;
      add_note(s, Note{start + tempo.at(step * 0.5), tempo.at(2.0), hz(note), accent, kBell, 0.004, 0.5, 0.3});
    }
  }
  fold_into_loop(s, loop);
  return s;
}

Samples level_music() {
  const Tempo tempo{120};
  const int bars = 8;
  const double loop = tempo.at(4.0 * bars);
  Samples s = silence(loop + 2.0);
  // C, G, Am, F, twice.
  const Chord chords[4] = {{60, 64, 67}, {59, 62, 67}, {60, 64, 69}, {60, 65, 69}};
  const int roots[4] = {36, 43, 45, 41};
  for (int bar = 0; bar < bars; ++bar) {
    const double start = tempo.at(4.0 * bar);
    const Chord& chord = chords[bar % 4];
    const int root = roots[bar % 4];
    for (int eighth = 0; eighth < 8; ++eighth) {
      const double at = start + tempo.at(eighth * 0.5);
      add_hat(s, at, eighth % 2 ? 0.22f : 0.12f, 0x9e3779b9u + static_cast<std::uint32_t>(eighth));
      // The bass bounces between the root and its octave.
      const int bass = root + (eighth % 2 ? 12 : 0);
      add_note(s, Note{at, tempo.at(0.45), hz(bass), 0.4f, kBass, 0.004, 0.25, 0.03});
      if (eighth % 2) {
        for (int note : chord) add_note(s, Note{at, tempo.at(0.3), hz(note), 0.07f, kOrgan, 0.004, 0.2, 0.03});
      }
    }
    add_kick(s, start, 0.9f);
    add_kick(s, start + tempo.at(2), 0.9f);
    add_kick(s, start + tempo.at(2.5), 0.6f);
    add_snare(s, start + tempo.at(1), 0.45f);
    add_snare(s, start + tempo.at(3), 0.45f);
    if (bar == bars - 1) {  // a short fill leads back to the top
      add_snare(s, start + tempo.at(3.5), 0.3f);
      add_snare(s, start + tempo.at(3.75), 0.35f);
    }
  }
  // The tune over the second four bars: beat, length in beats, midi note.
  struct TuneNote {
    double beat, beats;
    int note;
  };
  const TuneNote tune[] = {
      {16, 1, 76},   {17, 0.5, 79},   {17.5, 0.5, 76}, {18, 1, 74},   {19, 1, 72},     {20, 1, 74},
      {21, 0.5, 71}, {21.5, 0.5, 74}, {22, 1.5, 79},   {24, 1, 76},   {25, 0.5, 72},   {25.5, 0.5, 76},
      {26, 1, 81},   {27, 1, 79},     {28, 1, 77},     {29, 0.5, 76}, {29.5, 0.5, 74}, {30, 2, 72},
  };
  for (const TuneNote& n : tune) {
    add_note(s, Note{tempo.at(n.beat), tempo.at(n.beats * 0.95), hz(n.note), 0.16f, kLead, 0.01, 0.6, 0.05});
  }
  // Over the first four bars a bell answers each chord on its last beat.
  for (int bar = 0; bar < 4; ++bar) {
    const Chord& chord = chords[bar];
    for (int i = 0; i < 3; ++i) {
      const double at = tempo.at(4.0 * bar + 3 + i / 3.0);
      add_note(s, Note{at, tempo.at(1.5), hz(chord[static_cast<std::size_t>(i)] + 12), 0.12f, kBell, 0.003, 0.3, 0.2});
    }
  }
  fold_into_loop(s, loop);
  return s;
}

}  // namespace cy::tools
