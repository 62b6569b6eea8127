// Audio players sound through the mixer's output; headless it records what they asked.
#include <gtest/gtest.h>

#include "../core/log_capture.hpp"
#include "platform/audio/headless_audio_output.hpp"
#include "platform/core/world.hpp"
#include "platform/scene/audio_system.hpp"

namespace cy::testing {
namespace {

class SceneAudio : public ::testing::Test {
 protected:
  // The audio functions reach the output through a pointer that is set here, while the fixture
  // keeps the ownership. The destructor must clear that pointer before the members go. They go in
  // reverse order, so the output is destroyed before the world and its players.
  SceneAudio() : output(make_audio_output(true, CY_ASSET_DIR)) { audio::set_output(output.get()); }
  ~SceneAudio() override { audio::set_output(nullptr); }
  audio::HeadlessAudioOutput& backend() {
    // The inner cast is unchecked and relies on the output being a mixer output; the outer one
    // throws std::bad_cast if the backend is not the headless one.
    return dynamic_cast<audio::HeadlessAudioOutput&>(static_cast<MixerAudioOutput&>(*output).backend());
  }
  AudioPlayer& player(const char* clip) {
    auto& p = world.create("Speaker").add_component<AudioPlayer>();
    p.clip.path = clip;
    return p;
  }

  World world;
  std::unique_ptr<SoundSink> output;
};

TEST_F(SceneAudio, PlayersAreVoicesThatPlayTogetherAndFreeTheirVoiceOnStop) {
  AudioPlayer& click = player("audio/ui_click.wav");
  AudioPlayer& motor = player("audio/crane_motor.wav");
  motor.loop = true;
  click.play();
  motor.play();
  // Requests are kept in the order of the play calls: 0 is the click, 1 the motor.
  ASSERT_EQ(backend().requests().size(), 2u);
  EXPECT_NE(backend().requests()[0].voice, backend().requests()[1].voice) << "each player its own voice";
  EXPECT_TRUE(backend().requests()[1].loop);
  auto& mixer_side = static_cast<MixerAudioOutput&>(*output);
  EXPECT_EQ(mixer_side.voice_count(), 2u);
  motor.stop();
  // No frame has run, so the click still holds its voice.
  EXPECT_EQ(mixer_side.voice_count(), 1u);
}

TEST_F(SceneAudio, TheListenerPauseReachesTheMixer) {
  audio::set_listener_paused(true);
  EXPECT_TRUE(backend().listener_paused());
  audio::set_listener_paused(false);
  EXPECT_FALSE(backend().listener_paused());
}

// The player's volumes reach the mixer: a new sound starts at its own volume times the master and
// its channel's volume, and sounds already playing follow a change at once.
TEST_F(SceneAudio, ThePlayersVolumesScaleEveryVoiceOfTheirChannel) {
  AudioPlayer& motor = player("audio/crane_motor.wav");
  motor.loop = true;
  motor.volume = 0.8f;
  AudioPlayer& tune = player("audio/engine_hum.wav");
  tune.loop = true;
  tune.channel = SoundChannel::music;
  // The order is master, music, effects: the tune gets 0.5 * 0.25 = 0.125.
  audio::set_volumes({0.5f, 0.25f, 1.0f});
  motor.play();
  tune.play();
  const audio::VoiceId motor_voice = backend().requests()[0].voice, tune_voice = backend().requests()[1].voice;
  EXPECT_FLOAT_EQ(backend().volume(motor_voice), 0.8f * 0.5f);
  EXPECT_FLOAT_EQ(backend().volume(tune_voice), 0.5f * 0.25f);
  // The motor stays at 0.4, now through the effects volume instead of the master.
  audio::set_volumes({1.0f, 1.0f, 0.5f});
  EXPECT_FLOAT_EQ(backend().volume(motor_voice), 0.8f * 0.5f) << "effects at half";
  EXPECT_FLOAT_EQ(backend().volume(tune_voice), 1.0f) << "music at full";
  audio::set_volumes({2.0f, -1.0f, 1.0f});
  EXPECT_EQ(audio::volumes(), (Volumes{1.0f, 0.0f, 1.0f})) << "clamped to 0..1";
  EXPECT_FLOAT_EQ(backend().volume(tune_voice), 0.0f);
  // The volumes are not part of the fixture, so the defaults are put back here.
  audio::set_volumes({});
}

TEST_F(SceneAudio, AnUnreadableClipIsALogErrorNotACrash) {
  // The capture must exist before play() for the error to land in it.
  LogCapture log;
  player("audio/no_such_clip.wav").play();
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("no_such_clip.wav"), std::string::npos) << log.errors[0];
}

}  // namespace
}  // namespace cy::testing
