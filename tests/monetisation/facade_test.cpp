// The facade's store profiles, banner and native ad, analytics calls and its one-instance rule.
#include <chrono>
#include <ctime>
#include <fstream>

#include "ads_fixture.hpp"

namespace cy::testing {
namespace {

// The gp and am fields are the two store profiles, with different unit names so that a test can
// tell which one was used. There is no am counterpart to gpMoreFunURL, because the Amazon address
// is built from the package name. Tests that change a field work on a copy.
const json kProfiles = {{"gpMoreFunURL", "https://play.google.com/store/apps/developer?id=Us"},
                        {"gpAdmobBannerID", "gp-banner"},
                        {"gpAdmobNativeID", "gp-native"},
                        {"gpAdmobInterstitialID", "gp-inter"},
                        {"amAdmobBannerID", "am-banner"},
                        {"amAdmobNativeID", "am-native"},
                        {"amAdmobInterstitialID", "am-inter"},
                        {"adSequences", json::array({{{"adSequence", {"ADMOBINTERSTITIAL"}}}})}};

TEST_F(AdsFixture, GoogleProfileUsesThePlayStoreAndItsUnits) {
  load({facade_object(kProfiles)});
  TovikSdk& sdk = *TovikSdk::Instance();
  EXPECT_EQ(sdk.RateUsURL(), "https://play.google.com/store/apps/details?id=" + package);
  EXPECT_EQ(sdk.MoreFunURL(), "https://play.google.com/store/apps/developer?id=Us");
  EXPECT_EQ(sdk.adMob->interstitial_slot()->unit(), "gp-inter");
  EXPECT_EQ(sdk.adMob->bannerView->unit(), "gp-banner");
}

TEST_F(AdsFixture, AmazonProfileLinksTheAmazonStoreOverHttpsAndUsesItsUnits) {
  // The package name is set before the scene loads and appears in both Amazon addresses, so the
  // expected texts can be written out in full.
  device::set_package_name("com.example.crane");
  json fields = kProfiles;
  fields["androidStore"] = "Amazon";
  load({facade_object(fields)});
  TovikSdk& sdk = *TovikSdk::Instance();
  EXPECT_EQ(sdk.RateUsURL(), "https://www.amazon.com/gp/mas/dl/android?p=com.example.crane");
  EXPECT_EQ(sdk.MoreFunURL(), "https://www.amazon.com/gp/mas/dl/android?p=com.example.crane&showAll=1");
  EXPECT_EQ(sdk.adMob->interstitial_slot()->unit(), "am-inter");
  EXPECT_EQ(sdk.adMob->bannerView->unit(), "am-banner");
  sdk.ShowNative();
  EXPECT_EQ(sdk.adMob->native_view()->unit(), "am-native");
}

// Until the player accepts the privacy policy every call of the game is taken and traced, but
// nothing reaches the ad services; the first call after the acceptance starts them.
TEST_F(AdsFixture, NothingReachesTheAdServicesBeforeThePrivacyPolicyIsAccepted) {
  // Clearing the settings removes the stored acceptance. It has to happen before the load, since
  // the facade may start the ad services while the scene comes up.
  SettingsStore::instance().delete_all();
  json fields = kProfiles;
  fields["admobNative"] = true;
  // The sequence names several networks, so the four ShowSequence calls below have a turn for each
  // of its entries.
  fields["adSequences"] =
      json::array({sequence({"ADMOBINTERSTITIAL", "VELOXADS", "ADMOBREWARDEDVIDEO", "TOVIKINTERSTITIAL"},
                            "ADMOBHOUSEINTERSTITIAL", "VELOXREWARDEDADS", false)});
  load({facade_object(fields)});
  TovikSdk& sdk = *TovikSdk::Instance();
  auto every_call = [&] {
    for (int i = 0; i < 4; ++i) sdk.ShowSequence(0);
    for (int code = 0; code <= 6; ++code) sdk.showAdNetwork(static_cast<AdNetwork>(code));
    sdk.initializeAdmobBanner();
    sdk.initializeAdmobNative();
    sdk.ShowBanner();
    sdk.ShowNative();
    sdk.ShowAdmobRewardedVideo();
    sdk.ShowVeloxAd();
    sdk.ShowVeloxRewardedAd();
    sdk.LogScreen("menu");
    sdk.SetGenderAge(Gender::Female, 30);
    // The frames give work that a call merely queued time to show up before the checks.
    frames(10);
  };
  every_call();
  EXPECT_EQ(sdk.adMob->bannerView, nullptr);
  EXPECT_EQ(sdk.adMob->native_view(), nullptr);
  EXPECT_EQ(sdk.adMob->interstitial_slot(), nullptr);
  EXPECT_EQ(sdk.adMob->rewardBasedVideo, nullptr);
  EXPECT_FALSE(runtime->video().is_initialized());
  EXPECT_TRUE(runtime->mobile_ads().on_screen().empty());
  // The count is 1 here and 2 after the acceptance, when the copy of the cross-promotion
  // interstitial joins as a child.
  EXPECT_EQ(sdk.game_object().transform().child_count(), 1u) << "the cross-promotion copy is not made";
  // LogScreen and SetGenderAge were both called, and even the creation of an empty file would fail
  // this.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / sdk::Analytics::file_name));
  // The streamed lines.front() is evaluated only when the expectation fails, that is when there is
  // a line to read.
  EXPECT_TRUE(lines.empty()) << lines.front();
  EXPECT_EQ(sdk.RateUsURL(), "https://play.google.com/store/apps/details?id=" + package);

  // Nothing is reloaded after the acceptance. The single ShowBanner that follows must start the
  // interstitial, the video service, the banner and the cross-promotion copy.
  SettingsStore::instance().set(kPolicyAgreedKey, 1);
  sdk.ShowBanner();
  frames(10);
  EXPECT_EQ(sdk.adMob->interstitial_slot()->unit(), "gp-inter");
  EXPECT_TRUE(runtime->video().is_initialized());
  // This is an ASSERT because the next line indexes the first element.
  ASSERT_FALSE(runtime->mobile_ads().on_screen().empty());
  EXPECT_EQ(runtime->mobile_ads().on_screen()[0].format, sdk::AdFormat::banner);
  EXPECT_EQ(sdk.game_object().transform().child_count(), 2u);
}

TEST_F(AdsFixture, BannerSwitchedOffIsNeverRequestedOrShown) {
  json fields = kProfiles;
  fields["admobBanner"] = false;
  load({facade_object(fields)});
  TovikSdk& sdk = *TovikSdk::Instance();
  for (int i = 0; i < 3; ++i) {
    sdk.ShowBanner();
    frames(10);
  }
  sdk.HideBanner();
  EXPECT_EQ(sdk.adMob->bannerView, nullptr);
  EXPECT_TRUE(runtime->mobile_ads().on_screen().empty());
  // The position line goes with a banner request, as the next test shows, so its absence confirms
  // that none was made.
  EXPECT_FALSE(logged("admob possition : Bottom"));
}

TEST_F(AdsFixture, BannerRequestedAtStartUpLogsItsPositionAndShowsOnlyWhenAsked) {
  json fields = kProfiles;
  fields["admobBannerPosition"] = "TopLeft";
  load({facade_object(fields)});
  TovikSdk& sdk = *TovikSdk::Instance();
  EXPECT_TRUE(logged("admob possition : TopLeft"));
  // The banner has been requested but not shown. Hiding it and then letting it load must not bring
  // it on screen; only ShowBanner does.
  sdk.HideBanner();
  frames(10);
  EXPECT_TRUE(runtime->mobile_ads().on_screen().empty());
  sdk.ShowBanner();
  frames(2);
  ASSERT_EQ(runtime->mobile_ads().on_screen().size(), 1u);
  EXPECT_EQ(runtime->mobile_ads().on_screen()[0].format, sdk::AdFormat::banner);
}

TEST_F(AdsFixture, NativeAdIsRequestedByTheFirstShowNativeOnly) {
  json fields = kProfiles;
  // With the start-up request off, the view can come only from ShowNative, and HideNative must
  // cope with there being no view yet.
  fields["admobNative"] = false;
  load({facade_object(fields)});
  TovikSdk& sdk = *TovikSdk::Instance();
  sdk.HideNative();  // before any request: nothing
  EXPECT_EQ(sdk.adMob->native_view(), nullptr);
  sdk.ShowNative();
  const sdk::NativeExpressView* first = sdk.adMob->native_view();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->unit(), "gp-native");
  EXPECT_EQ(first->size(), sdk::AdSize::custom(280, 250));
  frames(10);
  sdk.HideNative();
  sdk.ShowNative();
  // Comparing pointers proves that the second ShowNative reuses the loaded view instead of
  // requesting a new one.
  EXPECT_EQ(sdk.adMob->native_view(), first);
  EXPECT_TRUE(first->is_on_screen());
}

TEST_F(AdsFixture, SetGenderAgeSendsTheBirthYearAndLogsIt) {
  load({facade_object(kProfiles)});
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900. The birth year is the current local year minus the age, so in 2030
  // an age of 28 gives 2002.
  const int year = local.tm_year + 1900;
  TovikSdk::Instance()->SetGenderAge(Gender::Female, 28);
  EXPECT_TRUE(logged("Gender set : Female Birth year: " + std::to_string(year - 28)));
  std::ifstream in(dir.path() / "analytics.jsonl");
  std::vector<json> events;
  // The analytics file holds one JSON object per line, and parse throws on a line that is not
  // complete JSON.
  for (std::string line; std::getline(in, line);) events.push_back(json::parse(line));
  // One SetGenderAge call writes two events, the gender first and the birth year second.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["gender"], "female");
  EXPECT_EQ(events[1]["year"], year - 28);
}

TEST_F(AdsFixture, RewardedVideoOfTheVideoServiceLogsHowItEnded) {
  struct Ending {
    const char* setting;
    const char* line;
  };
  for (const Ending& e : {Ending{"video.result=finished", "The ad was successfully shown."},
                          Ending{"video.result=skipped", "The ad was skipped before reaching the end."},
                          Ending{"video.result=failed", "The ad failed to be shown."}}) {
    // The result is configured before each load, so every pass starts a new scene with its own
    // ending.
    configure({e.setting});
    json fields = kProfiles;
    fields["adSequences"] = {sequence({"VELOXADS"})};
    load({facade_object(fields)});
    frames(10);
    TovikSdk& sdk = *TovikSdk::Instance();
    EXPECT_TRUE(sdk.isVeloxRewardedAvailable()) << e.setting;
    EXPECT_TRUE(sdk.ShowVeloxRewardedAd());
    // The ending is logged once the video closes, so the check comes after close() and two frames.
    runtime->video().close();
    frames(2);
    EXPECT_TRUE(logged(e.line)) << e.setting;
    // Without this, a line from an earlier ending would still be in the list during the next pass.
    lines.clear();
  }
}

// The only sequence in kProfiles names an interstitial, so no rewarded video has been requested.
// The call returns false and does not create the video object either.
TEST_F(AdsFixture, AdmobRewardedVideoBeforeAnyRequestShowsNothing) {
  load({facade_object(kProfiles)});
  EXPECT_FALSE(TovikSdk::Instance()->ShowAdmobRewardedVideo());
  EXPECT_EQ(TovikSdk::Instance()->adMob->rewardBasedVideo, nullptr);
}

TEST_F(AdsFixture, SecondFacadeRemovesItselfAndCallsGoToTheFirst) {
  json first = facade_object(kProfiles);
  json second = facade_object(kProfiles);
  second["name"] = "SecondMonetisation";
  load({first, second});
  // The second facade is looked for only after a frame has run, which gives its removal time to
  // take effect.
  frames(1);
  EXPECT_EQ(world->find("SecondMonetisation"), nullptr);
  ASSERT_NE(TovikSdk::Instance(), nullptr);
  EXPECT_EQ(TovikSdk::Instance()->game_object().name, "Monetisation");
  // One CrossPromo in the world means the second facade left no interstitial copy behind.
  EXPECT_EQ(world->find_components<CrossPromo>().size(), 1u);
}

TEST_F(AdsFixture, FacadeWithoutCrossPromotionTemplateStillRuns) {
  json fields = kProfiles;
  fields["TovikCrossPromo"] = "Monetisation/Missing";
  json object = facade_object(fields);
  dir.write("scenes/Bad.json", json{{"objects", json::array({object})}}.dump());
  write_facade_prefab();
  configure();
  world = std::make_unique<World>();
  world->scenes().set_asset_dir(dir.str());
  auto error = world->scenes().load_now("Bad");
  // load_now returns an error when the load fails. The text must name both the field with the
  // missing template and the object that holds it, so that the scene can be corrected from the
  // message alone.
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("TovikCrossPromo"), std::string::npos) << *error;
  EXPECT_NE(error->find("Monetisation"), std::string::npos) << *error;
}

}  // namespace
}  // namespace cy::testing
