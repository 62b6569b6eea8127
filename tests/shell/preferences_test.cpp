/*
 * Checks how the Preferences singleton and the settings store behind it stay in step. Each test
 * starts with an empty store and no cached instance, then compares what the getters return with
 * the keys the store holds. Forgetting the instance stands in for a restart, since the next
 * Instance() call has to read the store again.
 */
#include "shell/preferences.hpp"

#include <gtest/gtest.h>

#include "platform/storage/settings_store.hpp"

namespace cy {
namespace {

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SettingsStore::instance().delete_all();
    Preferences::ForgetInstance();
  }
};

TEST_F(PreferencesTest, FirstRunDefaults) {
  auto& p = Preferences::Instance();
  EXPECT_EQ(p.Level(), 1);
  EXPECT_EQ(p.LevelUnlock(), 1);
  EXPECT_EQ(p.Score(), 0);
  EXPECT_EQ(p.RateUs(), 1);
  EXPECT_EQ(p.Control(), 1);
  EXPECT_EQ(p.SwordSelected(), 1);
  EXPECT_EQ(p.Sword1Unlock(), 0);
  EXPECT_EQ(p.Sword2Unlock(), 0);
}

TEST_F(PreferencesTest, ASetterWritesAllEightKeys) {
  Preferences::Instance().LevelUnlock(4);
  auto& s = SettingsStore::instance();
  for (const char* key :
       {"level", "levelUnlock", "score", "rateUs", "control", "swordSelected", "sword1Unlock", "sword2Unlock"})
    EXPECT_TRUE(s.has(key)) << key;
  EXPECT_EQ(s.get("levelUnlock"), 4);
  Preferences::ForgetInstance();  // a restart reads the store again
  EXPECT_EQ(Preferences::Instance().LevelUnlock(), 4);
  // The level was never set here, so this 1 is the default that the LevelUnlock setter stored
  // along with the 4.
  EXPECT_EQ(Preferences::Instance().Level(), 1);
}

TEST_F(PreferencesTest, ResetClearsEveryKeyOfTheStore) {
  auto& s = SettingsStore::instance();
  s.set("PolicyAgreed", 1);
  Preferences::Instance().Level(7);
  Preferences::Instance().Reset();
  // Reading the default back must not write it, or the has("level") check below would fail.
  EXPECT_EQ(Preferences::Instance().Level(), 1);
  EXPECT_FALSE(s.has("level"));
  EXPECT_FALSE(s.has("PolicyAgreed"));
}

TEST_F(PreferencesTest, StoredValuesAreNotValidated) {
  SettingsStore::instance().set("level", -4);
  // Without this, an instance created earlier could answer with its cached level instead of the
  // stored -4.
  Preferences::ForgetInstance();
  EXPECT_EQ(Preferences::Instance().Level(), -4);
}

}  // namespace
}  // namespace cy
