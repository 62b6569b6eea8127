// The player's settings in the settings store: read back as saved, stored values out of range
// brought into range with a log line, and applied to the mixer, the window, the camera gestures
// and the renderer.
#include "shell/player_settings.hpp"

#include <gtest/gtest.h>

#include "../core/temp_dir.hpp"
#include "platform/core/log.hpp"
#include "platform/input/orbit_gesture.hpp"
#include "platform/scene/audio_player.hpp"
#include "platform/storage/settings_store.hpp"
#include "platform/system/device.hpp"
#include "shell/preferences.hpp"

namespace cy {
namespace {

class PlayerSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SettingsStore::instance().delete_all();
    log::set_quiet(true);
    log::set_sink([this](log::Level level, std::string_view line) {
      if (level != log::Level::info) warnings.emplace_back(line);
    });
  }
  void TearDown() override {
    log::set_sink(nullptr);
    log::set_quiet(false);
    audio::set_volumes({});
    OrbitGesture::set_sensitivity(1);
    device::set_fullscreen(false);
    (void)render::take_quality_request();
    render::set_active_quality(render::Quality::high);
  }
  std::vector<std::string> warnings;
};

TEST_F(PlayerSettingsTest, AnEmptyStoreGivesTheDefaults) {
  EXPECT_EQ(player_settings::load(), PlayerSettings{});
  EXPECT_FALSE(player_settings::load().quality) << "the run chooses the quality itself";
  EXPECT_TRUE(warnings.empty());
}

struct StoredCase {
  const char* key;
  int stored;
  int read;     // the field as loaded (fullscreen 0/1, quality -1 for none)
  bool warned;  // a value that had to move is said in the log
};
class StoredValues : public PlayerSettingsTest, public ::testing::WithParamInterface<StoredCase> {};

int field_of(const PlayerSettings& s, std::string_view key) {
  if (key == player_settings::kMasterVolume) return s.masterVolume;
  if (key == player_settings::kMusicVolume) return s.musicVolume;
  if (key == player_settings::kEffectsVolume) return s.effectsVolume;
  if (key == player_settings::kFullscreen) return s.fullscreen ? 1 : 0;
  if (key == player_settings::kSensitivity) return s.sensitivity;
  return s.quality ? static_cast<int>(*s.quality) : -1;
}

TEST_P(StoredValues, AreReadBackOrBroughtIntoRange) {
  const StoredCase c = GetParam();
  SettingsStore::instance().set(c.key, c.stored);
  const PlayerSettings s = player_settings::load();
  EXPECT_EQ(field_of(s, c.key), c.read);
  EXPECT_EQ(warnings.size(), c.warned ? 1u : 0u);
  if (c.warned && !warnings.empty()) {
    EXPECT_NE(warnings[0].find(c.key), std::string::npos) << warnings[0];
  }
}
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredValues,
    ::testing::Values(StoredCase{"masterVolume", 35, 35, false}, StoredCase{"masterVolume", 0, 0, false},
                      StoredCase{"masterVolume", 250, 100, true}, StoredCase{"musicVolume", -5, 0, true},
                      StoredCase{"effectsVolume", 100, 100, false}, StoredCase{"effectsVolume", 2147483647, 100, true},
                      StoredCase{"fullscreen", 1, 1, false}, StoredCase{"fullscreen", 7, 1, true},
                      StoredCase{"fullscreen", -1, 0, true}, StoredCase{"controlSensitivity", 150, 150, false},
                      StoredCase{"controlSensitivity", 0, 25, true}, StoredCase{"controlSensitivity", 9000, 400, true},
                      StoredCase{"GraphicsQuality", 1, 1, false}, StoredCase{"GraphicsQuality", 3, -1, true},
                      StoredCase{"GraphicsQuality", -2147483647 - 1, -1, true}),
    [](const ::testing::TestParamInfo<StoredCase>& param) {
      const int v = param.param.stored;
      return std::string(param.param.key) + "_" + (v < 0 ? "minus" + std::to_string(-(int64_t)v) : std::to_string(v));
    });

// Saved to the file, read again by a new run; the progress keys keep their values and meaning.
TEST_F(PlayerSettingsTest, SavedSettingsAreReadBackAfterARestart) {
  testing::TempDir dir;
  const std::string file = (dir.path() / "settings.db").string();
  SettingsStore& store = SettingsStore::instance();
  ASSERT_TRUE(store.open(file));
  Preferences::ForgetInstance();
  Preferences::Instance().LevelUnlock(4);
  const PlayerSettings chosen{20, 0, 65, true, render::Quality::medium, 240};
  player_settings::save(chosen);
  store.close();
  store.delete_all();
  ASSERT_TRUE(store.open(file));
  EXPECT_EQ(player_settings::load(), chosen);
  EXPECT_EQ(store.get("levelUnlock"), 4);
  EXPECT_EQ(store.get("level"), 1);
  store.close();
  store.delete_all();
  Preferences::ForgetInstance();
}

TEST_F(PlayerSettingsTest, ApplyReachesTheMixerTheWindowTheCameraAndTheRenderer) {
  render::set_active_quality(render::Quality::high);
  player_settings::apply({50, 20, 80, true, render::Quality::low, 200});
  EXPECT_EQ(audio::volumes(), (Volumes{0.5f, 0.2f, 0.8f}));
  EXPECT_TRUE(device::fullscreen());
  EXPECT_FLOAT_EQ(OrbitGesture::sensitivity(), 2.0f);
  EXPECT_EQ(render::take_quality_request(), render::Quality::low);
  // The quality already drawn with is not asked for again (a run's start applies the stored one).
  player_settings::apply({50, 20, 80, true, render::Quality::low, 200});
  EXPECT_EQ(render::take_quality_request(), std::nullopt);
}

}  // namespace
}  // namespace cy
