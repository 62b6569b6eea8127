/*
 * Checks that wave files are loaded into the mixer's format and that the cache above the loader
 * keeps the right clips. The fixture writes sine waves into a folder made for the test, so the
 * expected lengths, peaks and samples follow from a formula and no asset is needed. The loader
 * tests compare clips with that formula or look for the file's path in the error. The cache tests
 * go by returned clips and entry counts.
 */
#include "platform/audio/clip.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>

#include "platform/audio/clip_cache.hpp"
#include "platform/audio/wav_writer.hpp"

namespace cy::audio {
namespace {

class ClipFiles : public testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so different tests running at the same time do not
    // share files.
    dir_ = std::filesystem::temp_directory_path() /
           ("cy_clip_test_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that was killed leaves its folder behind; an old late.wav there would break the test
    // that needs it missing at first.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // A 440 Hz sine at amplitude 0.5.
  std::filesystem::path write_sine(const std::string& name, int rate, int frames) {
    std::vector<float> samples(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
      samples[static_cast<std::size_t>(i)] =
          0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 440.0 * i / rate));
    }
    write_wav_mono16(dir_ / name, samples, rate);
    return dir_ / name;
  }

  std::filesystem::path dir_;
};

// Samples are interleaved, so a channel is read in steps of the channel count: channel 1 of a
// stereo clip is at 1, 3, 5 and so on. The channel must be below that count; a clip without
// samples gives 0.
float peak(const Clip& clip, int channel) {
  float loudest = 0.0f;
  for (std::size_t i = static_cast<std::size_t>(channel); i < clip.samples.size();
       i += static_cast<std::size_t>(clip.format.channels)) {
    loudest = std::max(loudest, std::abs(clip.samples[i]));
  }
  return loudest;
}

TEST_F(ClipFiles, MonoClipIsResampledAndSpreadToEveryDeviceChannel) {
  const auto file = write_sine("tone.wav", 22050, 22050);
  // From 22050 Hz the first format is an exact doubling, 48000 Hz is an uneven ratio, and the last
  // one resamples without spreading.
  for (const MixFormat format : {MixFormat{44100, 2}, MixFormat{48000, 2}, MixFormat{48000, 1}}) {
    SCOPED_TRACE(testing::Message() << format.rate << " Hz, " << format.channels << " channels");
    const Clip clip = load_clip(file, format);
    EXPECT_NEAR(clip.seconds(), 1.0, 0.002);
    EXPECT_NEAR(peak(clip, 0), 0.5f, 0.02f);
    const auto channels = static_cast<std::size_t>(format.channels);
    for (std::size_t f = 0; f < clip.frames(); f += 97) {
      // Compares the first and last channel of the frame: samples 2f and 2f + 1 in stereo, one and
      // the same sample in mono.
      ASSERT_EQ(clip.samples[channels * f], clip.samples[channels * f + channels - 1]) << "frame " << f;
    }
  }
}

TEST_F(ClipFiles, ClipInTheMixerFormatKeepsItsSamples) {
  const auto file = write_sine("same.wav", 22050, 500);
  const Clip clip = load_clip(file, MixFormat{22050, 1});
  ASSERT_EQ(clip.frames(), 500u);
  for (int i = 0; i < 500; ++i) {
    const double expected = 0.5 * std::sin(2.0 * std::numbers::pi * 440.0 * i / 22050);
    // The tolerance is about two steps of a 16-bit sample (1/32768 each): enough for rounding in
    // the file, too little for a shifted or resampled wave.
    ASSERT_NEAR(clip.samples[static_cast<std::size_t>(i)], expected, 1.0 / 16000) << "frame " << i;
  }
}

TEST_F(ClipFiles, UnreadableFilesNameTheFileInTheError) {
  std::ofstream(dir_ / "noise.wav") << "this is not a wave file";
  // The temporary stream closes at the end of the statement, leaving a file of zero bytes.
  std::ofstream(dir_ / "empty.wav");
  for (const char* name : {"missing.wav", "noise.wav", "empty.wav"}) {
    try {
      load_clip(dir_ / name, MixFormat{});
      // Reached only when nothing was thrown; without it a file that loaded by mistake would pass
      // unnoticed.
      ADD_FAILURE() << name << " loaded";
    } catch (const ClipError& e) {
      EXPECT_NE(std::string(e.what()).find((dir_ / name).string()), std::string::npos) << e.what();
    }
  }
}

TEST_F(ClipFiles, CacheLoadsEachPathOnceUnderItsRoot) {
  write_sine("a.wav", 22050, 100);
  write_sine("b.wav", 22050, 200);
  ClipCache cache(MixFormat{22050, 1}, dir_);
  const auto first = cache.get("a.wav");
  EXPECT_EQ(cache.get("a.wav"), first);
  EXPECT_EQ(cache.get((dir_ / "a.wav").string())->frames(), 100u);  // absolute paths ignore the root
  EXPECT_EQ(cache.get("b.wav")->frames(), 200u);
  // Entries go by the path as it was asked for: a.wav counts twice, once relative and once
  // absolute, and b.wav makes three.
  EXPECT_EQ(cache.size(), 3u);
}

TEST_F(ClipFiles, CacheKeepsNoFailureSoAFixedFileLoadsLater) {
  ClipCache cache(MixFormat{22050, 1}, dir_);
  EXPECT_THROW(cache.get("late.wav"), ClipError);
  // A failed load must leave no entry behind, or the next get could not find the file written
  // below.
  EXPECT_EQ(cache.size(), 0u);
  write_sine("late.wav", 22050, 50);
  EXPECT_EQ(cache.get("late.wav")->frames(), 50u);
}

}  // namespace
}  // namespace cy::audio
