// The facade's rotations and fall-back chains, read from the debug log lines they write, in order.
#include "ads_fixture.hpp"

namespace cy::testing {
namespace {

// Ad units named after their slot, so that a case can keep one of them from filling.
const json kUnits = {{"gpAdmobInterstitialID", "inter"},
                     {"gpAdmobHouseInterstitialID", "house"},
                     {"gpAdmobRewardedID", "rewarded"},
                     {"gpVeloxAdsID", "4127736"},
                     {"gpAdmobBannerID", "banner"},
                     {"gpAdmobNativeID", "native"},
                     {"admobBanner", false}};

// One rotation scenario: a single configured sequence, the ad settings it runs under, how often it
// is requested, and the complete log that must result.
struct RotationCase {
  const char* name;
  json sequence;
  std::vector<std::string> ad_settings;
  int requests;
  // A shown request logs two lines: the counter after it has moved on, then the entry. With three
  // entries, entry zero therefore appears as "1", A, and the last entry as "0", T, because (2 + 1)
  // % 3 is 0.
  std::vector<std::string> expected;
};

class Rotation : public AdsFixture, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(Rotation, LogsTheCounterTheSourceAndTheFallBacks) {
  const RotationCase& c = GetParam();
  // Settings have to be in place before the load, because the ad slots are already requested while
  // the facade object loads.
  configure(c.ad_settings);
  json fields = kUnits;
  // The braces wrap the sequence in a one-element array, which gives it the id 0 that the loop
  // requests.
  fields["adSequences"] = {c.sequence};
  load({facade_object(fields)});
  frames(10);  // every source has loaded (or failed to)
  // Loading writes lines of its own; dropping them makes the comparison start at the first
  // request.
  lines.clear();
  for (int i = 0; i < c.requests; ++i) {
    TovikSdk::Instance()->ShowSequence(0);
    frames(10);  // interstitials asked for again after a show load again
  }
  EXPECT_EQ(lines, c.expected);
}

const std::string A = "ADMOBINTERSTITIAL", B = "ADMOBHOUSEINTERSTITIAL", T = "TOVIKINTERSTITIAL", V = "VELOXADS";
// These settings address units by the ids given in kUnits. Renaming "inter" or "house" there would
// let the units fill again, and the fall-back cases would no longer fail over.
const std::string kNoInter = "units.inter.fill=never", kNoHouse = "units.house.fill=never";

// A failing entry logs "Failed: ", then the first fall-back is tried unless it equals that entry,
// and logs its result. Only after False is the second one tried, and only if it differs from the
// first. With A and B both unfilled and V second, the log reads "0", A, "Failed: " + A, "fail over
// result False", "Velox ID: 4127736". A fall-back does not move the counter, so the next request
// continues with the following entry.
INSTANTIATE_TEST_SUITE_P(
    Facade, Rotation,
    ::testing::Values(
        RotationCase{
            "SkipFirstSwallowsTheFirstRequestThenWraps", sequence({A, B, T}), {}, 5, {"1", A, "2", B, "0", T, "1", A}},
        RotationCase{"WithoutSkipFirstTheFirstRequestShowsEntryZero",
                     sequence({A, B, T}, "EMPTY", "EMPTY", false),
                     {},
                     5,
                     {"1", A, "2", B, "0", T, "1", A, "2", B}},
        RotationCase{"OneEntryShowsOnEveryLaterRequest", sequence({A}), {}, 3, {"0", A, "0", A}},
        RotationCase{"ReadyFallBackIsShownOnceAndTheRotationMovesOn",
                     sequence({A, T}, B, "EMPTY", false),
                     {kNoInter},
                     2,
                     {"1", A, "Failed: " + A, "fail over result True", "0", T}},
        RotationCase{"FallBackEqualToTheFailingEntryEndsTheChain",
                     sequence({A}, A, V, false),
                     {kNoInter},
                     1,
                     {"0", A, "Failed: " + A}},
        RotationCase{"SecondFallBackEqualToTheFirstIsNotTried",
                     sequence({A}, B, B, false),
                     {kNoInter, kNoHouse},
                     1,
                     {"0", A, "Failed: " + A, "fail over result False"}},
        RotationCase{"SecondFallBackIsTriedOnceWhenTheFirstFails",
                     sequence({A}, B, V, false),
                     {kNoInter, kNoHouse},
                     1,
                     {"0", A, "Failed: " + A, "fail over result False", "Velox ID: 4127736"}},
        RotationCase{
            "EmptyEntryCountsAsShown", sequence({"EMPTY", A}, B, "EMPTY", false), {}, 2, {"1", "EMPTY", "0", A}},
        RotationCase{
            "HouseInterstitialBeforeAnyCatalogueCountsAsShown", sequence({T}, B, "EMPTY", false), {}, 1, {"0", T}},
        RotationCase{"UnreadyVideoGoesToTheFallBack",
                     sequence({V}, T, "EMPTY", false),
                     {"video.supported=false"},
                     1,
                     {"0", V, "Velox ID: 4127736", "Failed: " + V, "fail over result True"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(AdsFixture, ShownInterstitialAndFallBackReachTheScreen) {
  configure({kNoInter});
  json fields = kUnits;
  fields["adSequences"] = {sequence({A}, B, "EMPTY", false)};
  load({facade_object(fields)});
  frames(10);
  TovikSdk::Instance()->ShowSequence(0);
  frames(2);
  std::vector<std::string> shown;
  for (const auto& ad : runtime->mobile_ads().on_screen()) shown.push_back(ad.view->unit());
  // The first entry cannot fill, so the single ad on screen has to be the house unit of the first
  // fall-back.
  EXPECT_EQ(shown, std::vector<std::string>{"house"});
  EXPECT_NE(world->find("AdOverlay"), nullptr);
}

TEST_F(AdsFixture, SequenceIdsOutsideTheConfigurationDoNothing) {
  json fields = kUnits;
  // Skip-first is off here: a valid id would log on its first request, so silence can only mean
  // that the id was refused. Ids 0 to 2 exist, which makes 3 the first one past the end.
  fields["adSequences"] = {sequence({A}, B, B, false), sequence({A}, B, B, false), sequence({A}, B, B, false)};
  load({facade_object(fields)});
  lines.clear();
  for (int id : {3, -1, 99}) TovikSdk::Instance()->ShowSequence(id);
  frames(5);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(lines.empty()) << lines.front();
  EXPECT_TRUE(runtime->mobile_ads().on_screen().empty());
}

TEST_F(AdsFixture, EverySourceOfTheSequencesIsRequestedOnceAtStartUp) {
  json fields = kUnits;
  // Sources repeat within and across the sequences, and some occur only as fall-backs, so both
  // collecting them and dropping duplicates are exercised.
  fields["adSequences"] = {sequence({A, A, "ADMOBREWARDEDVIDEO"}, B, V), sequence({B, A}, "ADMOBREWARDEDVIDEO", V)};
  load({facade_object(fields)});
  AdMob& adMob = *TovikSdk::Instance()->adMob;
  ASSERT_TRUE(adMob.interstitial_slot() && adMob.house_slot() && adMob.rewardBasedVideo);
  EXPECT_EQ(adMob.interstitial_slot()->unit(), "inter");
  EXPECT_EQ(adMob.house_slot()->unit(), "house");
  EXPECT_EQ(adMob.rewardBasedVideo->unit(), "rewarded");
  EXPECT_EQ(runtime->video().game_id(), "4127736");
  frames(10);
  // The rewarded video is named in both sequences; a second request for it would add a second
  // loaded line.
  EXPECT_EQ(lines_starting("HandleRewardBasedVideoLoaded").size(), 1u);
}

}  // namespace
}  // namespace cy::testing
