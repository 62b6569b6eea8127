// The engine side of the ads: configuration errors, the placeholders on the overlay, the ad clock.
#include "ads_fixture.hpp"
#include "platform/sdk/sdk_error.hpp"

namespace cy::testing {
namespace {

// Exercises the ads runtime as the engine sees it: reading its settings, drawing placeholder ads
// on an overlay and advancing ad time with the frames. Most tests configure the runtime, load a
// scene holding the monetisation facade, run frames until the ad has loaded, and trigger it
// through TovikSdk::Instance(). They then inspect the overlay's objects, the plug-in's on-screen
// list or the captured log. Configuration has to come before the scene load, because the fixture's
// configure drops the current world.
TEST_F(AdsFixture, BadAdsFileStopsStartUpNamingTheFileAndKey) {
  dir.write("ads.json", R"({"fill": "sometimes"})");
  try {
    // Bypasses the fixture's helper, which would add settings of its own; here the file is the
    // sole source of a fill value.
    ads::AdsRuntime::configure({dir.path(), {}, quick_web(), false});
    FAIL() << "a bad ads.json was accepted";
  } catch (const sdk::SdkError& e) {
    EXPECT_NE(std::string(e.what()).find("ads.json"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("fill"), std::string::npos) << e.what();
  }
}

TEST_F(AdsFixture, AdFlagsOverrideTheAdsFile) {
  dir.write("ads.json", R"({"fill": "never", "load_delay": 2})");
  configure({"fill=always"});
  EXPECT_TRUE(runtime->ad_config().fill.fills(1));
  // The file asks for 2 seconds, but the fixture's helper passes load_delay=0.05 as a setting, and
  // settings win over the file.
  EXPECT_DOUBLE_EQ(runtime->ad_config().load_delay, 0.05);
}

TEST_F(AdsFixture, InterstitialPlaceholderClosesWithItsCloseButton) {
  // The last argument turns skipFirst off, as the first ShowSequence call is expected to bring up
  // the ad.
  json fields = {{"admobBanner", false},
                 {"gpAdmobInterstitialID", "inter"},
                 {"adSequences", json::array({sequence({"ADMOBINTERSTITIAL"}, "EMPTY", "EMPTY", false)})}};
  load({facade_object(fields)});
  // Ten frames are about 0.17 seconds, well past the 0.05 second load delay.
  frames(10);
  TovikSdk::Instance()->ShowSequence(0);
  frames(2);
  GameObject* overlay = world->find(ads::AdOverlay::root_name);
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->kept_across_loads());
  EXPECT_GE(overlay->get_component<Canvas>()->sortOrder, ads::AdOverlay::sort_order);
  ASSERT_EQ(overlay->transform().child_count(), 1u);
  GameObject* close = world->find("Close");
  ASSERT_NE(close, nullptr);
  ASSERT_TRUE(close->get_component<Button>()->click());
  EXPECT_TRUE(runtime->mobile_ads().on_screen().empty());
  EXPECT_TRUE(logged("0"));
  // The plug-in drops the ad at the click, while the overlay's objects are given frames to catch
  // up.
  frames(2);
  EXPECT_EQ(world->find("Close"), nullptr);
}

// Every text of the ads on the overlay, in drawing order.
std::string overlay_texts(World& world) {
  std::string texts;
  // Visits a parent before its children and ends each label with a bar, so a search for "Tip|"
  // matches only where a label ends. A std::function is used because the lambda has to call
  // itself.
  std::function<void(const GameObject&)> collect = [&](const GameObject& o) {
    if (const Label* l = o.get_component<Label>()) texts += l->text + "|";
    for (const auto& child : o.children()) collect(*child);
  };
  if (GameObject* overlay = world.find(ads::AdOverlay::root_name)) collect(*overlay);
  return texts;
}

struct CardCase {
  const char* name;
  // Appended after the fixture's own settings, so they can override those.
  std::vector<std::string> settings;
  bool deck;                       // our cards file is there
  int showings;                    // interstitials shown one after the other; the last one is looked at
  std::vector<std::string> shows;  // texts on the overlay
  std::vector<std::string> never;  // texts that must not be there
};
// Lets GoogleTest print a case by its name instead of dumping its bytes.
void PrintTo(const CardCase& c, std::ostream* out) { *out << c.name; }

class AdCards : public AdsFixture, public ::testing::WithParamInterface<CardCase> {};

TEST_P(AdCards, ShowWhatTheModeAsksFor) {
  const CardCase& c = GetParam();
  if (c.deck) {
    dir.write("cards.json", R"({"cards": [
      {"heading": "Play next", "title": "Level 4: Truck and trailer", "text": "Drive in.", "action": "Play"},
      {"heading": "Tip", "title": "Watch the ring", "action": "Got it", "colour": [0.1, 0.4, 0.2]}]})");
    // Has to be set before configure, which hands the path to the runtime; without it the path
    // stays empty and there are no cards.
    cards_file = dir.path() / "cards.json";
  }
  configure(c.settings);
  load({facade_object({{"admobBanner", true},
                       {"gpAdmobBannerID", "banner-unit"},
                       {"gpAdmobInterstitialID", "inter-unit"},
                       {"adSequences", json::array({sequence({"ADMOBINTERSTITIAL"}, "EMPTY", "EMPTY", false)})}})});
  frames(10);
  TovikSdk::Instance()->ShowBanner();
  // Cards are dealt in turn and the deck wraps. With two cards and two showings, the banner takes
  // "Level 4", the first interstitial "Watch the ring", and the second "Level 4" again, which is
  // why that case forbids the tip's text.
  for (int i = 0; i < c.showings; ++i) {
    for (const sdk::ShownAd& ad : runtime->mobile_ads().on_screen()) ad.view->close();
    frames(10);  // the fresh interstitial loads
    TovikSdk::Instance()->ShowSequence(0);
    frames(2);
  }
  const std::string texts = overlay_texts(*world);
  for (const std::string& text : c.shows) EXPECT_NE(texts.find(text), std::string::npos) << text << " in " << texts;
  for (const std::string& text : c.never) EXPECT_EQ(texts.find(text), std::string::npos) << text << " in " << texts;
}

// In test mode the fill of banner-unit alone is overridden, so its first load fails while the
// interstitial keeps "always". The interstitial is expected twice, on screen and loading, because
// its replacement is requested while the first is still showing. The styled cases forbid unit
// names, which must not reach the player's view.
INSTANTIATE_TEST_SUITE_P(
    Modes, AdCards,
    ::testing::Values(
        // The banner came up first and took the first card; the interstitial takes the next.
        CardCase{"StyledShowsOurCards",
                 {},
                 true,
                 1,
                 {"Ad|", "Level 4: Truck and trailer", "Tip|", "Watch the ring|", "Got it|"},
                 {"inter-unit", "banner-unit", "fill"}},
        CardCase{"StyledTakesTheNextCardForTheNextAd",
                 {},
                 true,
                 2,
                 {"Play next|", "Level 4: Truck and trailer|", "Play|"},
                 {"inter-unit", "Watch the ring", "Got it"}},
        CardCase{"StyledWithoutCardsNamesOnlyTheFormat", {}, false, 1, {"interstitial|", "banner"}, {"inter-unit"}},
        CardCase{"TestShowsUnitsAndFillStates",
                 {"mode=test", "units.banner-unit.fill=every:2"},
                 true,
                 1,
                 {"Ad: interstitial|", "inter-unit|", "interstitial inter-unit: on screen (fill always)",
                  "interstitial inter-unit: loading (fill always)", "banner banner-unit: no fill (fill every:2)",
                  "video: not initialised"},
                 {"Play next", "Level 4", "Tip"}}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST_F(AdsFixture, TheCloseButtonComesAfterTheDelay) {
  // Overrides the zero delay that the fixture puts at the front of the settings.
  configure({"close_delay=2"});
  load({facade_object({{"admobBanner", false},
                       {"gpAdmobInterstitialID", "inter"},
                       {"adSequences", json::array({sequence({"ADMOBINTERSTITIAL"}, "EMPTY", "EMPTY", false)})}})});
  frames(10);
  TovikSdk::Instance()->ShowSequence(0);
  frames(60);  // a second
  EXPECT_EQ(world->find("Close"), nullptr);
  // Brings the total to 122 frames, about 2.03 seconds, just past the two second delay; after the
  // first 60 only one second had gone by.
  frames(62);
  ASSERT_NE(world->find("Close"), nullptr);
  ASSERT_TRUE(world->find("Close")->get_component<Button>()->click());
  EXPECT_TRUE(runtime->mobile_ads().on_screen().empty());
}

TEST_F(AdsFixture, AdClockFollowsRealTimeNotGameTime) {
  configure({"load_delay=1"});
  load({facade_object({{"admobBanner", true}, {"adSequences", json::array()}})});
  // Set after the scene's first frame has run; from here on game time stands still while frames
  // still pass real time.
  world->time().scale = 0;  // paused game: ads still load
  frames(30);
  EXPECT_FALSE(logged("OnAdLoaded event received."));
  // With the load's own first frame this makes 66 frames, about 1.1 seconds, against a one second
  // delay. The earlier check fell at 31 frames, about half a second.
  frames(35);
  EXPECT_TRUE(logged("OnAdLoaded event received."));
}

}  // namespace
}  // namespace cy::testing
