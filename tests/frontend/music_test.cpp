// The music in the real scenes: the menu loop under the menus, the level loop in a level, one
// cross-faded into the other at a scene change, both on the music volume setting.
#include "platform/scene/music.hpp"
#include "../core/log_capture.hpp"
#include "frontend_fixture.hpp"
#include "platform/audio/headless_audio_output.hpp"
#include "platform/scene/audio_system.hpp"

namespace cy::testing {
namespace {

constexpr const char* kMenu = "audio/menu_music.wav";
constexpr const char* kLevel = "audio/level_music.wav";

// With the backend a machine without a sound device gets: every request is kept, fades end at once.
class MusicScenes : public FrontEndFixture {
 protected:
  void SetUp() override {
    FrontEndFixture::SetUp();
    output = make_audio_output(true, CY_ASSET_DIR);
    audio::set_output(output.get());
    set_progress(1, 1);
  }
  void TearDown() override {
    world.reset();
    audio::set_output(nullptr);
    audio::set_volumes({});
  }
  audio::HeadlessAudioOutput& backend() {
    return dynamic_cast<audio::HeadlessAudioOutput&>(static_cast<MixerAudioOutput&>(*output).backend());
  }
  // The voice of the latest request for `clip`.
  audio::VoiceId voice_of(const std::string& clip) {
    for (auto r = backend().requests().rbegin(); r != backend().requests().rend(); ++r)
      if (r->clip == clip) return r->voice;
    ADD_FAILURE() << clip << " never played";
    return 0;
  }
  // Sounding: playing at full fade gain.
  bool sounding(const std::string& clip) {
    const audio::VoiceId voice = voice_of(clip);
    return voice && backend().playing(voice) && backend().fade_gain(voice) == 1.0f;
  }
  void change_scene(const std::string& scene) {
    ASSERT_FALSE(world->scenes().load_now(scene));
    frames(2);
  }

  std::unique_ptr<SoundSink> output;
};

TEST_F(MusicScenes, TheMenuLoopGivesWayToTheLevelLoopAndBack) {
  LogCapture log;
  start("MainMenu");
  EXPECT_TRUE(sounding(kMenu));
  EXPECT_TRUE(backend().requests().front().loop);
  const audio::VoiceId menu = voice_of(kMenu);

  change_scene("GamePlay");
  EXPECT_FALSE(backend().playing(menu)) << "faded out and stopped";
  EXPECT_TRUE(sounding(kLevel));
  const audio::VoiceId level = voice_of(kLevel);
  change_scene("GamePlay");  // a restart keeps the loop going where it is
  EXPECT_EQ(backend().play_count(kLevel), 1u);

  change_scene("MainMenu");
  EXPECT_FALSE(backend().playing(level));
  EXPECT_TRUE(sounding(kMenu));
  EXPECT_EQ(backend().play_count(kMenu), 2u);
  EXPECT_EQ(audio::music(), kMenu);
  EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

// The music slider scales the music's voice at once, while it plays, and leaves the effects
// alone; the effects slider does the opposite.
TEST_F(MusicScenes, TheMusicSliderScalesTheMusicAndNotTheEffects) {
  start("MainMenu");
  const float own = world->find_component<Music>()->volume;
  pointer_click("Canvas/MainMenu/btn_Settings");
  ASSERT_TRUE(shown("Canvas/Settings"));
  const audio::VoiceId music = voice_of(kMenu), click = voice_of("audio/ui_click.wav");
  const float click_volume = backend().volume(click);
  pointer_click("Canvas/Settings/General/MusicVolume");  // the middle of the track
  EXPECT_NEAR(backend().volume(music), own * 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(backend().volume(click), click_volume);
  pointer_click("Canvas/Settings/General/EffectsVolume");
  EXPECT_NEAR(backend().volume(music), own * 0.5f, 0.02f);
  EXPECT_NEAR(backend().volume(voice_of("audio/ui_click.wav")), click_volume * 0.5f, 0.02f);
}

// No output at all (what a run without sound hands the players): the scenes start their music
// without an error, and it is still known which loop would play.
TEST_F(MusicScenes, WithoutAnOutputTheScenesRunSilentWithoutErrors) {
  audio::set_output(nullptr);
  LogCapture log;
  start("MainMenu");
  change_scene("GamePlay");
  EXPECT_EQ(audio::music(), kLevel);
  EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

}  // namespace
}  // namespace cy::testing
