/*
 * Pulls sound out of the mixer by hand, with no device or thread: a test builds a clip from
 * literal samples, plays it on a voice and asks for buffers of the length it wants. Playback state
 * lives in the mixer, so consecutive pulls continue the same sound, and the place where a test
 * splits its buffers is part of what it checks. The expected samples are worked out from volume,
 * fade gain and the limit on the sum.
 */
#include "platform/audio/mixer.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace cy::audio {
namespace {

// With one channel a sample is a frame, so an index into the output is also a frame number, and at
// 1000 frames a second a fade of 0.05 seconds lasts 50 frames.
constexpr MixFormat kMono{1000, 1};

// The format must match the mixer's or play() throws, which is why it defaults to kMono. Stereo
// samples are given interleaved, left then right.
std::shared_ptr<const Clip> clip_of(std::vector<float> samples, MixFormat format = kMono) {
  return std::make_shared<const Clip>(Clip{"test clip", format, std::move(samples)});
}

// The length counts floats, not frames: 6 samples from a stereo mixer are three frames. Each call
// moves the playing voices on, so even a call whose result is dropped matters.
std::vector<float> mix(Mixer& mixer, std::size_t samples) {
  std::vector<float> out(samples, 123.0f);  // mix() must overwrite, not add to, old contents
  mixer.mix(out);
  return out;
}

struct VolumeCase {
  float volume;
  // The gain after the volume is held to the range 0 to 1.
  float expected_gain;
};

class MixerVolume : public testing::TestWithParam<VolumeCase> {};

TEST_P(MixerVolume, ScalesEverySample) {
  Mixer mixer(kMono);
  const VoiceId voice = mixer.add_voice();
  mixer.play(voice, clip_of({0.8f, -0.6f, 0.4f}), GetParam().volume, false);
  const auto out = mix(mixer, 3);
  const float g = GetParam().expected_gain;
  EXPECT_FLOAT_EQ(out[0], 0.8f * g);
  EXPECT_FLOAT_EQ(out[1], -0.6f * g);
  EXPECT_FLOAT_EQ(out[2], 0.4f * g);
}

// The last two cases lie outside the range: 3.0 plays as 1.0, so 0.8 stays 0.8, and -1.0 plays as
// silence instead of turning the wave upside down.
INSTANTIATE_TEST_SUITE_P(Volumes, MixerVolume,
                         testing::Values(VolumeCase{1.0f, 1.0f}, VolumeCase{0.5f, 0.5f}, VolumeCase{0.0f, 0.0f},
                                         VolumeCase{3.0f, 1.0f}, VolumeCase{-1.0f, 0.0f}));

// The limit applies to the sum of the voices: 0.8 + 0.6 = 1.4 becomes 1.0 and -1.4 becomes -1.0,
// while 0.3 + 0.4 = 0.7 passes unchanged and 0.5 - 0.5 cancels to zero.
TEST(Mixer, VoicesAddAndTheSumIsLimitedToFullScale) {
  Mixer mixer(kMono);
  const VoiceId a = mixer.add_voice();
  const VoiceId b = mixer.add_voice();
  mixer.play(a, clip_of({0.3f, 0.8f, -0.8f, 0.5f}), 1.0f, false);
  mixer.play(b, clip_of({0.4f, 0.6f, -0.6f, -0.5f}), 1.0f, false);
  const auto out = mix(mixer, 4);
  EXPECT_FLOAT_EQ(out[0], 0.7f);
  EXPECT_FLOAT_EQ(out[1], 1.0f);
  EXPECT_FLOAT_EQ(out[2], -1.0f);
  EXPECT_FLOAT_EQ(out[3], 0.0f);
}

// Both samples are 0.8, so the drop to 0.8 * 0.25 = 0.2 can come from the new volume alone.
TEST(Mixer, VolumeChangeAppliesToTheRestOfThePlayingClip) {
  Mixer mixer(kMono);
  const VoiceId voice = mixer.add_voice();
  mixer.play(voice, clip_of({0.8f, 0.8f}), 1.0f, false);
  EXPECT_FLOAT_EQ(mix(mixer, 1)[0], 0.8f);
  mixer.set_volume(voice, 0.25f);
  EXPECT_FLOAT_EQ(mix(mixer, 1)[0], 0.2f);
}

TEST(Mixer, PausedListenerIsSilentAndResumeContinuesWhereItStopped) {
  Mixer mixer(kMono);
  const VoiceId voice = mixer.add_voice();
  mixer.play(voice, clip_of({0.1f, 0.2f, 0.3f, 0.4f}), 1.0f, false);
  EXPECT_EQ(mix(mixer, 2), (std::vector<float>{0.1f, 0.2f}));
  mixer.set_paused(true);
  EXPECT_EQ(mix(mixer, 2), (std::vector<float>{0.0f, 0.0f}));
  // A paused voice still counts as playing; silence in the output does not mean that the clip has
  // ended.
  EXPECT_TRUE(mixer.playing(voice));
  mixer.set_paused(false);
  // The two silent samples used up nothing of the clip, so 0.3 follows 0.2 directly.
  EXPECT_EQ(mix(mixer, 2), (std::vector<float>{0.3f, 0.4f}));
}

TEST(Mixer, LoopingVoiceWrapsToItsStart) {
  Mixer mixer(kMono);
  const VoiceId voice = mixer.add_voice();
  mixer.play(voice, clip_of({0.1f, 0.2f, 0.3f}), 1.0f, true);
  EXPECT_EQ(mix(mixer, 8), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f, 0.2f}));
  EXPECT_TRUE(mixer.playing(voice));
  // Eight samples of a three-frame loop leave the position at 8 mod 3 = 2, so the next sample is
  // the third one. The wrap position has to survive between buffers.
  EXPECT_FLOAT_EQ(mix(mixer, 1)[0], 0.3f);
}

TEST(Mixer, MixingInPiecesGivesTheSameSoundAsOneBuffer) {
  auto clip = clip_of({0.1f, 0.2f, 0.3f, 0.4f, 0.5f});
  Mixer whole(kMono), pieces(kMono);
  whole.play(whole.add_voice(), clip, 0.5f, true);
  pieces.play(pieces.add_voice(), clip, 0.5f, true);
  const auto expected = mix(whole, 12);
  std::vector<float> got;
  // The pieces add up to 12 samples. The five-frame loop wraps at samples 5 and 10, which fall
  // inside the third and fourth pieces, while the other cuts land in mid-clip.
  for (std::size_t n : {3u, 1u, 4u, 4u}) {
    const auto part = mix(pieces, n);
    got.insert(got.end(), part.begin(), part.end());
  }
  EXPECT_EQ(got, expected);
}

TEST(Mixer, OneShotEndsAfterItsLastFrame) {
  Mixer mixer(kMono);
  const VoiceId voice = mixer.add_voice();
  mixer.play(voice, clip_of({0.1f, 0.2f, 0.3f}), 1.0f, false);
  // The buffer is longer than the clip: the rest is filled with zeros and the voice ends within
  // this same call.
  EXPECT_EQ(mix(mixer, 5), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.0f, 0.0f}));
  EXPECT_FALSE(mixer.playing(voice));
  EXPECT_EQ(mix(mixer, 2), (std::vector<float>{0.0f, 0.0f}));
}

TEST(Mixer, PlayingAgainStartsFromTheFirstFrame) {
  Mixer mixer(kMono);
  const VoiceId voice = mixer.add_voice();
  auto clip = clip_of({0.1f, 0.2f, 0.3f});
  mixer.play(voice, clip, 1.0f, false);
  mix(mixer, 2);
  // Two of the three frames are already used up. Without the restart the next pull would begin
  // with 0.3.
  mixer.play(voice, clip, 1.0f, false);
  EXPECT_EQ(mix(mixer, 3), (std::vector<float>{0.1f, 0.2f, 0.3f}));
}

TEST(Mixer, StopSilencesOnlyThatVoice) {
  Mixer mixer(kMono);
  const VoiceId hum = mixer.add_voice();
  const VoiceId click = mixer.add_voice();
  mixer.play(hum, clip_of({0.5f}), 1.0f, true);
  mixer.play(click, clip_of({0.25f, 0.25f}), 1.0f, false);
  // The stop shows in playing() before anything is mixed. Had the hum gone on, the output would be
  // 0.75 instead of 0.25.
  mixer.stop(hum);
  EXPECT_FALSE(mixer.playing(hum));
  EXPECT_EQ(mix(mixer, 2), (std::vector<float>{0.25f, 0.25f}));
}

TEST(Mixer, StereoKeepsLeftAndRightApart) {
  const MixFormat stereo{1000, 2};
  Mixer mixer(stereo);
  // Two interleaved frames, (0.2, -0.4) and (0.6, -0.8), come out at half volume, followed by one
  // silent frame.
  mixer.play(mixer.add_voice(), clip_of({0.2f, -0.4f, 0.6f, -0.8f}, stereo), 0.5f, false);
  EXPECT_EQ(mix(mixer, 6), (std::vector<float>{0.1f, -0.2f, 0.3f, -0.4f, 0.0f, 0.0f}));
}

// A cross-fade: the new loop rises from silence in a straight line over its fade while the old one
// falls and then stops by itself; the fade runs with the mixed sound, across buffers.
TEST(Mixer, FadesGlideTheGainAndAFadeOutStopsTheVoice) {
  Mixer mixer(kMono);  // 1000 frames a second
  const VoiceId in = mixer.add_voice();
  const VoiceId out = mixer.add_voice();
  mixer.play(out, clip_of(std::vector<float>(10, 0.5f)), 1.0f, true);
  // A fade of zero seconds sets the gain at once, even on a voice with no clip. It has to come
  // before play(), or the loop would begin at full gain.
  mixer.fade(in, 0.0f, 0.0, false);  // silent before it starts
  mixer.play(in, clip_of(std::vector<float>(10, 0.25f)), 0.8f, true);
  EXPECT_FLOAT_EQ(mixer.fade_gain(in), 0.0f) << "play keeps the fade's gain";
  mixer.fade(in, 1.0f, 0.1, false);
  // The last argument makes the voice stop when its fade ends, here after 50 frames; the rising
  // voice takes 100.
  mixer.fade(out, 0.0f, 0.05, true);
  // The cut at frame 30 falls inside both fades, so their progress must carry over to the next
  // buffer.
  std::vector<float> sound = mix(mixer, 30);
  const std::vector<float> rest = mix(mixer, 90);
  sound.insert(sound.end(), rest.begin(), rest.end());
  // At frame 25 the old loop gives 0.5 * 0.5 = 0.25 and the new one, 0.25 * 0.8 = 0.2 at full fade
  // gain, gives 0.05, together 0.30.
  const std::pair<std::size_t, float> table[] = {
      {0, 0.5f},                         // the old loop at full, the new one silent
      {25, 0.5f * 0.5f + 0.2f * 0.25f},  // half-way down and a quarter up
      {50, 0.2f * 0.5f},                 // the old loop gone
      {75, 0.2f * 0.75f},
      {110, 0.2f},  // the new loop at its own volume
  };
  for (const auto& [frame, expected] : table) EXPECT_NEAR(sound[frame], expected, 1e-4f) << "frame " << frame;
  EXPECT_FALSE(mixer.playing(out));
  EXPECT_TRUE(mixer.playing(in));
  EXPECT_FLOAT_EQ(mixer.fade_gain(in), 1.0f);
}

TEST(Mixer, RejectsUnknownVoicesAndClipsInAnotherFormat) {
  Mixer mixer(kMono);
  const VoiceId voice = mixer.add_voice();
  // The channel count matches and the rate alone differs, which is enough for a refusal.
  EXPECT_THROW(mixer.play(voice, clip_of({0.1f}, MixFormat{44100, 1}), 1.0f, false), std::invalid_argument);
  EXPECT_THROW(mixer.play(voice, nullptr, 1.0f, false), std::invalid_argument);
  // An empty clip is refused even when looped, since it has no frame to wrap to.
  EXPECT_THROW(mixer.play(voice, clip_of({}), 1.0f, true), std::invalid_argument);
  mixer.remove_voice(voice);
  // An id stops being valid once its voice is removed, for stop() as well as for play().
  EXPECT_THROW(mixer.play(voice, clip_of({0.1f}), 1.0f, false), std::invalid_argument);
  EXPECT_THROW(mixer.stop(voice), std::invalid_argument);
  EXPECT_THROW(Mixer(MixFormat{48000, 3}), std::invalid_argument);
}

}  // namespace
}  // namespace cy::audio
