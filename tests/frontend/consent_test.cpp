// The consent gate on first and later launches, Quit, and what reaches the disk.
#include <unistd.h>

#include <filesystem>

#include "frontend_fixture.hpp"

namespace cy::testing {
namespace {

// Records at every drawing whether the consent panel was on screen.
struct PanelSpy : System {
  bool ever_shown = false;
  void end_frame(World& w) override { ever_shown |= find_by_path(w, "Canvas/ConsentPanel") != nullptr; }
};

using Consent = FrontEndFixture;

TEST_F(Consent, FirstLaunchShowsThePanelUntilContinueThenTheSplash) {
  start("Consent");
  advance(5);
  EXPECT_EQ(scene(), "Consent");
  EXPECT_TRUE(shown("Canvas/ConsentPanel/Card/btn_Continue"));
  ASSERT_TRUE(click("Canvas/ConsentPanel/Card/btn_Continue"));
  EXPECT_FALSE(shown("Canvas/ConsentPanel"));
  frames(1);
  EXPECT_EQ(scene(), "Splash");
  EXPECT_EQ(SettingsStore::instance().get("PolicyAgreed"), 1);
  ASSERT_FALSE(audio::recorded_plays().empty());
  EXPECT_EQ(audio::recorded_plays().back().clip, "audio/ui_click.wav");
}

TEST_F(Consent, LaterLaunchPassesThroughWithoutEverDrawingThePanel) {
  SettingsStore::instance().set("PolicyAgreed", 1);
  world = std::make_unique<World>();
  world->scenes().set_build_order(build_order());
  PanelSpy spy;
  world->add_system(spy);
  ASSERT_FALSE(world->scenes().load_now("Consent"));
  frames(1);
  EXPECT_EQ(scene(), "Splash");
  EXPECT_FALSE(spy.ever_shown);
}

TEST_F(Consent, QuitEndsTheRunAndStoresNothing) {
  start("Consent");
  ASSERT_TRUE(click("Canvas/ConsentPanel/Card/btn_Quit"));
  EXPECT_TRUE(world->quit_requested());
  EXPECT_EQ(world->exit_code(), 0);
  EXPECT_FALSE(SettingsStore::instance().has("PolicyAgreed"));
  frames(1);
  EXPECT_EQ(scene(), "Consent");
}

TEST_F(Consent, PrivacyButtonOpensThePolicyPage) {
  start("Consent");
  const size_t before = device::opened_urls().size();
  ASSERT_TRUE(click("Canvas/ConsentPanel/Card/btn_Privacy"));
  ASSERT_EQ(device::opened_urls().size(), before + 1);
  EXPECT_TRUE(device::opened_urls().back().ends_with("/privacy-policy.html")) << device::opened_urls().back();
}

// The accepted flag must be on disk at once: a player who accepts and the game is killed right
// after is not asked again.
TEST_F(Consent, AcceptingReachesTheDiskWithoutAnyLaterFlush) {
  const auto file = std::filesystem::temp_directory_path() / ("cy-consent-" + std::to_string(getpid()) + ".db");
  std::filesystem::remove(file);
  ASSERT_TRUE(SettingsStore::instance().open(file.string()));
  start("Consent");
  ASSERT_TRUE(click("Canvas/ConsentPanel/Card/btn_Continue"));
  {
    SettingsStore after_a_crash;
    ASSERT_TRUE(after_a_crash.open(file.string()));
    EXPECT_EQ(after_a_crash.get("PolicyAgreed"), 1);
  }
  SettingsStore::instance().close();
  SettingsStore::instance().delete_all();
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace cy::testing
