// The SDL backend end to end: SDL's "disk" driver runs the device callback in real time and
// writes what the mixer produced to a file, so the test reads back what a speaker would get.
#include "platform/audio/sdl_audio_output.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>

#include <filesystem>
#include <fstream>
#include <vector>

#include "scoped_env.hpp"

namespace cy::audio {
namespace {

class DiskDevice : public testing::Test {
 protected:
  std::vector<float> written() const {
    std::ifstream in(file_, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::copy_n(bytes.data(), samples.size() * sizeof(float), reinterpret_cast<char*>(samples.data()));
    return samples;
  }

  // Waits for the device to write `samples` more; the driver paces itself at the sample rate.
  std::vector<float> wait_for_more(std::size_t already, std::size_t samples) const {
    for (int tries = 0; tries < 300; ++tries) {
      auto now = written();
      if (now.size() >= already + samples) return now;
      SDL_Delay(10);
    }
    ADD_FAILURE() << "the disk device stopped writing";
    return written();
  }

  static float peak(const std::vector<float>& s, std::size_t from, std::size_t to) {
    float loudest = 0.0f;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i) loudest = std::max(loudest, std::abs(s[i]));
    return loudest;
  }

  void TearDown() override { std::filesystem::remove(file_); }

  // Its own file: CTest runs the tests of this program side by side.
  std::filesystem::path file_ =
      std::filesystem::temp_directory_path() / ("cy_disk_audio_test-" + std::to_string(::getpid()) + "-" +
                                                testing::UnitTest::GetInstance()->current_test_info()->name() + ".raw");
  ScopedEnv driver_{"SDL_AUDIODRIVER", "disk"};
  ScopedEnv out_{"SDL_DISKAUDIOFILE", file_.string()};
};

TEST_F(DiskDevice, MixesPlayingVoicesAndFallsSilentWhileTheListenerIsPaused) {
  AudioOptions options;
  options.clip_root = CY_ASSET_DIR;
  options.format = MixFormat{22050, 1};  // the clips' own format: the peak survives exactly
  options.buffer_frames = 512;
  SdlAudioOutput audio(options);
  const VoiceId click = audio.add_voice();
  audio.play(click, "audio/ui_click.wav", 0.5f, true, 0.0);  // 882 frames, looped

  constexpr std::size_t kBuffer = 512;
  auto sound = wait_for_more(0, 4 * kBuffer);  // two loops of the click and more
  // The clip peaks at 0.8; at half volume the speaker gets 0.4 (16-bit rounding aside).
  EXPECT_NEAR(peak(sound, 0, sound.size()), 0.4f, 0.002f);

  audio.set_listener_paused(true);
  const std::size_t paused_at = written().size();
  // A buffer may be in the device's hands and one more mid-mix when the pause comes (a busy
  // machine); everything after those must be silence.
  auto after = wait_for_more(paused_at, 6 * kBuffer);
  EXPECT_EQ(peak(after, paused_at + 2 * kBuffer, after.size()), 0.0f);
  EXPECT_TRUE(audio.playing(click));

  audio.set_listener_paused(false);
  const std::size_t resumed_at = written().size();
  after = wait_for_more(resumed_at, 6 * kBuffer);
  EXPECT_NEAR(peak(after, resumed_at + 2 * kBuffer, after.size()), 0.4f, 0.002f);
}

TEST_F(DiskDevice, BufferSizeMustBeAPowerOfTwo) {
  for (int frames : {0, 1000, 1 << 15}) {
    AudioOptions options;
    options.buffer_frames = frames;
    EXPECT_THROW(SdlAudioOutput{options}, std::invalid_argument) << frames;
  }
}

}  // namespace
}  // namespace cy::audio
