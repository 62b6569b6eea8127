/*
 * Checks the audio output used where there is no sound device to play on: it logs play requests
 * and keeps the state of voices and listener, which lets tests ask what would have been heard. A
 * voice must be added before it can play, and a request is logged only once its clip has proved
 * loadable. The last test reaches the same backend through open_audio_output.
 */
#include "platform/audio/headless_audio_output.hpp"

#include <gtest/gtest.h>

#include "scoped_env.hpp"

namespace cy::audio {
namespace {

// Clip paths in these tests start at the asset folder, so the clips they play must exist there.
AudioOptions game_clips() {
  AudioOptions options;
  options.clip_root = CY_ASSET_DIR;
  options.headless = true;
  return options;
}

TEST(HeadlessAudio, RecordsEveryPlayRequestWithTheCallersTime) {
  HeadlessAudioOutput audio(game_clips());
  const VoiceId button = audio.add_voice();
  const VoiceId engine = audio.add_voice();
  // The engine plays first though its voice was added second, so the log's order is that of the
  // calls, not of the voices.
  audio.play(engine, "audio/engine_hum.wav", 0.4f, true, 0.0);
  audio.play(button, "audio/ui_click.wav", 1.0f, false, 2.5);

  ASSERT_EQ(audio.requests().size(), 2u);
  const PlayRequest& click = audio.requests()[1];
  EXPECT_EQ(click.voice, button);
  EXPECT_EQ(click.clip, "audio/ui_click.wav");
  EXPECT_FLOAT_EQ(click.volume, 1.0f);
  EXPECT_FALSE(click.loop);
  EXPECT_DOUBLE_EQ(click.time, 2.5);
  EXPECT_TRUE(audio.requests()[0].loop);
  EXPECT_EQ(audio.play_count("audio/ui_click.wav"), 1u);
  EXPECT_EQ(audio.play_count("audio/hook_clunk.wav"), 0u);
}

TEST(HeadlessAudio, BrokenClipPathFailsAndIsNotRecorded) {
  HeadlessAudioOutput audio(game_clips());
  const VoiceId voice = audio.add_voice();
  EXPECT_THROW(audio.play(voice, "audio/no_such_clip.wav", 1.0f, false, 0.0), ClipError);
  EXPECT_TRUE(audio.requests().empty());
  EXPECT_FALSE(audio.playing(voice));
}

TEST(HeadlessAudio, KeepsVoiceAndListenerState) {
  HeadlessAudioOutput audio(game_clips());
  const VoiceId voice = audio.add_voice();
  audio.play(voice, "audio/crane_motor.wav", 1.0f, true, 0.0);
  EXPECT_TRUE(audio.playing(voice));
  audio.set_listener_paused(true);
  EXPECT_TRUE(audio.listener_paused());
  audio.stop(voice);
  EXPECT_FALSE(audio.playing(voice));
  audio.remove_voice(voice);
  // A removed voice is no longer known, and using its id is an error rather than a silent no-op.
  EXPECT_THROW(audio.stop(voice), std::invalid_argument);
}

TEST(OpenAudioOutput, DummyDriverGivesTheHeadlessBackend) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  AudioOptions options = game_clips();
  // Cleared so that the driver's name alone leads to the headless backend.
  options.headless = false;
  const auto audio = open_audio_output(options);
  ASSERT_NE(audio, nullptr);
  EXPECT_TRUE(audio->headless());
  EXPECT_NE(dynamic_cast<HeadlessAudioOutput*>(audio.get()), nullptr);
}

}  // namespace
}  // namespace cy::audio
