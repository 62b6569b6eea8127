// A machine without a sound device: the game says so once, in its own words, and plays on
// silently; the sound libraries' own complaints never reach the terminal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/audio_output.hpp"
#include "platform/audio/headless_audio_output.hpp"
#include "platform/core/log.hpp"
#include "scoped_env.hpp"

namespace cy::audio {
namespace {

TEST(NoSoundDevice, GameSaysSoOnceAndTheLibrariesStayQuiet) {
  // ALSA with an empty configuration knows no device at all and complains on stderr about it.
  const std::filesystem::path config =
      std::filesystem::temp_directory_path() / ("cy-no-alsa-" + std::to_string(::getpid()) + ".conf");
  std::ofstream(config).close();
  const ScopedEnv driver("SDL_AUDIODRIVER", "alsa");
  const ScopedEnv alsa("ALSA_CONFIG_PATH", config.string());
  std::vector<std::pair<log::Level, std::string>> lines;
  log::set_sink([&](log::Level level, std::string_view line) { lines.emplace_back(level, line); });
  log::set_quiet(true);

  ::testing::internal::CaptureStderr();
  AudioOptions options;
  options.clip_root = CY_ASSET_DIR;
  const std::unique_ptr<AudioOutput> out = open_audio_output(options);
  const std::string terminal = ::testing::internal::GetCapturedStderr();
  log::set_quiet(false);
  log::set_sink(nullptr);
  std::filesystem::remove(config);

  EXPECT_NE(dynamic_cast<HeadlessAudioOutput*>(out.get()), nullptr) << "the game runs silent";
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].first, log::Level::warning);
  EXPECT_TRUE(lines[0].second.starts_with("no sound: ")) << lines[0].second;
  EXPECT_TRUE(lines[0].second.ends_with("the game runs silent")) << lines[0].second;
  EXPECT_EQ(terminal, "") << "the sound libraries printed their own lines";
}

}  // namespace
}  // namespace cy::audio
