// Builds the game's sound clips from scratch and writes them as 16-bit mono WAV files:
//   make_sounds [output folder]      (default: the game's assets/audio)
// The output is committed; rerun this after changing a sound. Loops are built from whole
// periods of every partial, so they wrap without a click; the music loops (tools/music.cpp)
// fold what rings past their end onto their start.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "music.hpp"
#include "platform/audio/wav_writer.hpp"
#include "sound_synth.hpp"

namespace {

using cy::tools::add_noise_burst;
using cy::tools::add_note;
using cy::tools::add_pitch_drop;
using cy::tools::kClipRate;
using cy::tools::Note;
using cy::tools::Samples;

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A one-second loop: every frequency used by `wave` must be a whole number of Hz.
Samples one_second_loop(const std::function<double(double)>& wave) {
  Samples out(kClipRate);
  for (int i = 0; i < kClipRate; ++i) out[i] = static_cast<float>(wave(double(i) / kClipRate));
  return out;
}

Samples ui_click() {
  Samples s = cy::tools::silence(0.04);
  add_note(s, Note{0.0, 0.04, 1800.0, 0.8f, {1.0f, 0.4f}, 0.0005, 0.006});
  add_noise_burst(s, 0.0, 0.002, 0.4f);
  cy::tools::fade_edges(s, 0.001);
  return s;
}

// A diesel idle: a 55 Hz fundamental with falling harmonics, throbbing nine times a second.
Samples engine_hum() {
  return one_second_loop([](double t) {
    const double tone = 0.6 * std::sin(kTwoPi * 55 * t) + 0.35 * std::sin(kTwoPi * 110 * t) +
                        0.25 * std::sin(kTwoPi * 165 * t) + 0.12 * std::sin(kTwoPi * 220 * t) +
                        0.08 * std::sin(kTwoPi * 330 * t);
    return tone * (0.75 + 0.25 * std::sin(kTwoPi * 9 * t));
  });
}

// An electric winch: a high whine wavering three times a second over a mains-like hum.
Samples crane_motor() {
  return one_second_loop([](double t) {
    const double waver = std::sin(kTwoPi * 3 * t);
    return 0.5 * std::sin(kTwoPi * 620 * t + 0.8 * waver) + 0.25 * std::sin(kTwoPi * 1240 * t + 1.6 * waver) +
           0.3 * std::sin(kTwoPi * 100 * t);
  });
}

// A rising C major arpeggio that lands on a ringing chord.
Samples level_complete() {
  Samples s = cy::tools::silence(1.3);
  const std::vector<float> bell{1.0f, 0.3f, 0.1f};
  add_note(s, Note{0.00, 0.30, 523.25, 0.5f, bell, 0.005, 0.12});
  add_note(s, Note{0.11, 0.30, 659.25, 0.5f, bell, 0.005, 0.12});
  add_note(s, Note{0.22, 0.30, 783.99, 0.5f, bell, 0.005, 0.12});
  for (double hz : {1046.50, 1318.51, 783.99}) add_note(s, Note{0.33, 0.97, hz, 0.4f, bell, 0.005, 0.3});
  cy::tools::fade_edges(s, 0.005);
  return s;
}

// Three falling brassy steps and a long low note.
Samples game_over() {
  Samples s = cy::tools::silence(1.8);
  const std::vector<float> brass{1.0f, 0.5f, 0.3f, 0.2f, 0.1f};
  add_note(s, Note{0.0, 0.28, 392.00, 0.5f, brass, 0.01, 0.0});
  add_note(s, Note{0.3, 0.28, 369.99, 0.5f, brass, 0.01, 0.0});
  add_note(s, Note{0.6, 0.28, 349.23, 0.5f, brass, 0.01, 0.0});
  add_note(s, Note{0.9, 0.90, 329.63, 0.5f, brass, 0.01, 0.5});
  cy::tools::fade_edges(s, 0.005);
  return s;
}

// The hook closing on a load: a dull thud with a short metallic ring and scrape.
Samples hook_clunk() {
  Samples s = cy::tools::silence(0.35);
  add_pitch_drop(s, 0.0, 0.35, 120.0, 45.0, 0.9f, 0.08);
  for (auto [hz, decay] : {std::pair{415.0, 0.06}, {1130.0, 0.04}, {1870.0, 0.03}}) {
    add_note(s, Note{0.0, 0.35, hz, 0.2f, {1.0f}, 0.001, decay});
  }
  add_noise_burst(s, 0.0, 0.004, 0.5f);
  cy::tools::fade_edges(s, 0.005);
  return s;
}

// A locked tile tapped: two short, low, buzzy knocks, the second lower.
Samples ui_locked() {
  Samples s = cy::tools::silence(0.26);
  const std::vector<float> buzz{1.0f, 0.6f, 0.45f, 0.3f};
  add_note(s, Note{0.00, 0.10, 220.0, 0.6f, buzz, 0.003, 0.04});
  add_note(s, Note{0.13, 0.12, 185.0, 0.6f, buzz, 0.003, 0.05});
  cy::tools::fade_edges(s, 0.003);
  return s;
}

// A pallet taken onto the fork: a soft knock and two quick rising notes, "got it".
Samples fork_pick() {
  Samples s = cy::tools::silence(0.4);
  add_pitch_drop(s, 0.0, 0.12, 160.0, 80.0, 0.6f, 0.04);
  const std::vector<float> bell{1.0f, 0.3f, 0.1f};
  add_note(s, Note{0.06, 0.16, 659.25, 0.45f, bell, 0.004, 0.06});
  add_note(s, Note{0.16, 0.24, 987.77, 0.45f, bell, 0.004, 0.1});
  cy::tools::fade_edges(s, 0.004);
  return s;
}

// Repeatable noise in [-1, 1] for the loops below (a fixed-seed generator of our own).
struct Noise {
  std::uint32_t state;
  double next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / static_cast<double>(1u << 23) - 1.0;
  }
};

// Tyres rolling over gravel: a second of stones crunching at random moments, each a short burst of
// noise with its own loudness and length, over a low rumble. A burst that runs past the end
// carries on at the start, so the loop wraps without a seam.
Samples gravel_roll() {
  Samples s =
      one_second_loop([](double t) { return 0.12 * std::sin(kTwoPi * 38 * t) + 0.08 * std::sin(kTwoPi * 61 * t); });
  Noise noise{20261226u};
  for (int grain = 0; grain < 160; ++grain) {
    const int start = static_cast<int>((noise.next() * 0.5 + 0.5) * kClipRate);
    const double loudness = 0.25 + 0.35 * (noise.next() * 0.5 + 0.5);
    const double decay = 0.002 + 0.006 * (noise.next() * 0.5 + 0.5);
    const int length = static_cast<int>(decay * 6 * kClipRate);
    double low = 0;  // a one-pole low-pass: stones sound duller than white noise
    for (int i = 0; i < length; ++i) {
      low += 0.45 * (noise.next() - low);
      s[static_cast<size_t>((start + i) % kClipRate)] +=
          static_cast<float>(loudness * low * std::exp(-double(i) / kClipRate / decay));
    }
  }
  return s;
}

// Tyres on asphalt: a soft low hum with a breath of road hiss, made of whole-hertz partials with
// fixed random phases so it loops cleanly.
Samples asphalt_roll() {
  Noise noise{1729u};
  std::vector<std::pair<int, double>> hiss;  // hertz, phase
  for (int i = 0; i < 48; ++i)
    hiss.emplace_back(300 + static_cast<int>((noise.next() * 0.5 + 0.5) * 1500), (noise.next() + 1) * std::numbers::pi);
  return one_second_loop([&hiss](double t) {
    double out =
        0.45 * std::sin(kTwoPi * 72 * t) + 0.25 * std::sin(kTwoPi * 144 * t) + 0.1 * std::sin(kTwoPi * 216 * t);
    for (auto [hz, phase] : hiss) out += 0.018 * std::sin(kTwoPi * hz * t + phase);
    return out * (0.85 + 0.15 * std::sin(kTwoPi * 4 * t));
  });
}

struct Sound {
  const char* file;
  Samples (*make)();
  float peak;  // loops stay quieter: they play for a long time under everything else
};

constexpr Sound kSounds[] = {
    {"ui_click.wav", ui_click, 0.8f},
    {"engine_hum.wav", engine_hum, 0.6f},
    {"crane_motor.wav", crane_motor, 0.6f},
    {"level_complete.wav", level_complete, 0.8f},
    {"game_over.wav", game_over, 0.8f},
    {"hook_clunk.wav", hook_clunk, 0.8f},
    {"ui_locked.wav", ui_locked, 0.7f},
    {"fork_pick.wav", fork_pick, 0.7f},
    {"gravel_roll.wav", gravel_roll, 0.5f},
    {"asphalt_roll.wav", asphalt_roll, 0.45f},
    {"menu_music.wav", cy::tools::menu_music, 0.7f},
    {"level_music.wav", cy::tools::level_music, 0.7f},
};

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path folder = argc > 1 ? argv[1] : CY_ASSET_DIR "/audio";
  try {
    std::filesystem::create_directories(folder);
    for (const Sound& sound : kSounds) {
      Samples samples = sound.make();
      cy::tools::normalise(samples, sound.peak);
      const auto file = folder / sound.file;
      cy::audio::write_wav_mono16(file, samples, kClipRate);
      std::printf("%s  %.3f s  %ju bytes\n", file.c_str(), double(samples.size()) / kClipRate,
                  static_cast<std::uintmax_t>(std::filesystem::file_size(file)));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_sounds: %s\n", e.what());
    return 1;
  }
  return 0;
}
