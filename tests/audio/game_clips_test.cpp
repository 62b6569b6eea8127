// The committed clips of assets/audio: the format the game ships them in, a sane length, size and
// loudness, one-shots that start and end in silence, and loops that wrap without a click.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

struct GameClip {
  const char* file;
  double min_seconds;
  double max_seconds;
  bool loops;
  std::uintmax_t max_bytes = 100 * 1024;
};

const GameClip kGameClips[] = {
    {"ui_click.wav", 0.01, 0.1, false},
    {"engine_hum.wav", 0.5, 2.0, true},
    {"crane_motor.wav", 0.5, 2.0, true},
    {"level_complete.wav", 0.8, 3.0, false},
    {"game_over.wav", 0.8, 3.0, false},
    {"hook_clunk.wav", 0.1, 0.6, false},
    {"ui_locked.wav", 0.1, 0.5, false},
    {"menu_music.wav", 8.0, 20.0, true, 900 * 1024},
    {"level_music.wav", 8.0, 20.0, true, 900 * 1024},
};

// The browser build packs every asset into its download: the music loops stay small together.
TEST(GameMusic, TheLoopsTogetherStayUnderOneAndAHalfMegabytes) {
  const auto folder = std::filesystem::path(CY_ASSET_DIR) / "audio";
  const std::uintmax_t total =
      std::filesystem::file_size(folder / "menu_music.wav") + std::filesystem::file_size(folder / "level_music.wav");
  EXPECT_LT(total, 1536u * 1024u);
}

std::vector<int> read_pcm16(const std::filesystem::path& file, SDL_AudioSpec& format) {
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(file.string().c_str(), &format, &data, &length)) {
    ADD_FAILURE() << file << ": " << SDL_GetError();
    return {};
  }
  std::vector<int> samples(length / 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<Sint16>(data[2 * i] | (data[2 * i + 1] << 8));
  }
  SDL_FreeWAV(data);
  return samples;
}

class GameClips : public testing::TestWithParam<GameClip> {};

TEST_P(GameClips, ShipAsSmallSixteenBitMonoAt22050) {
  const auto file = std::filesystem::path(CY_ASSET_DIR) / "audio" / GetParam().file;
  SDL_AudioSpec format{};
  const auto samples = read_pcm16(file, format);
  ASSERT_FALSE(samples.empty());
  EXPECT_EQ(format.freq, 22050);
  EXPECT_EQ(format.channels, 1);
  EXPECT_EQ(format.format, AUDIO_S16LSB);
  const double seconds = static_cast<double>(samples.size()) / 22050.0;
  EXPECT_GE(seconds, GetParam().min_seconds);
  EXPECT_LE(seconds, GetParam().max_seconds);
  EXPECT_LT(std::filesystem::file_size(file), GetParam().max_bytes);

  int loudest = 0;
  for (int s : samples) loudest = std::max(loudest, std::abs(s));
  EXPECT_GT(loudest, 32767 / 3) << "too quiet to hear over the engine";
}

TEST_P(GameClips, EdgesAreClickFree) {
  SDL_AudioSpec format{};
  const auto s = read_pcm16(std::filesystem::path(CY_ASSET_DIR) / "audio" / GetParam().file, format);
  ASSERT_GT(s.size(), 2u);
  if (GetParam().loops) {
    // Wrapping from the last sample to the first must be no bigger a step than the clip's own.
    int largest_step = 0;
    for (std::size_t i = 1; i < s.size(); ++i) largest_step = std::max(largest_step, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largest_step);
  } else {
    EXPECT_LE(std::abs(s.front()), 64);
    EXPECT_LE(std::abs(s.back()), 64);
  }
}

INSTANTIATE_TEST_SUITE_P(Assets, GameClips, testing::ValuesIn(kGameClips),
                         [](const testing::TestParamInfo<GameClip>& clip) {
                           std::string name = clip.param.file;
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
