// The catalogue readers on documents in memory: the ads switch walkthroughs, the promotion rotation and
// the faults that stop a reader.
#include <gtest/gtest.h>

#include "monetisation/promo_catalogue.hpp"
#include "platform/core/log.hpp"

namespace cy::testing {
namespace {

const std::string kApp = "com.craneyard.game";

// Builds one entry of the ads switch. The setting defaults to "false", so an entry that matches
// this app turns ads off unless the case passes another text.
std::string entry(int id, const std::string& bundle, const std::string& enabled = "false") {
  return "<game id=\"" + std::to_string(id) + "\"><bundleId>" + bundle + "</bundleId><adsEnabled>" + enabled +
         "</adsEnabled></game>";
}

class CatalogueReader : public ::testing::Test {
 protected:
  CatalogueReader() {
    log::set_quiet(true);
    // The sink captures `this` and copies each line into `lines`, because the string_view it
    // receives need not outlive the call.
    log::set_sink([this](log::Level, std::string_view line) { lines.emplace_back(line); });
  }
  // The sink must go before `lines` is destroyed. Left in place, it would write through a dangling
  // pointer on the next logged line.
  ~CatalogueReader() override {
    log::set_sink(nullptr);
    log::set_quiet(false);
  }
  // Runs the switch over `games` with a count element of `count`; returns whether it read to the end.
  bool read_switch(int count, const std::string& games, promo::SwitchState& state) {
    const std::string text = "<games><count id=\"" + std::to_string(count) + "\"/>" + games + "</games>";
    auto catalogue = promo::parse_catalogue(text, "settings.xml", fault);
    if (!catalogue) return false;
    // The count element replaces this starting 3. CountOneStopsTheCounterAtOne passes a count of 1
    // and sees the counter held at 1.
    int32_t countAds = 3;
    if (!promo::read_count(catalogue->counts, countAds, fault)) return false;
    // The counter starts at 0 and is stepped before an entry is compared, which is why the first
    // line of a walk is "id : 1" and not "id : 0".
    double pickGame = 0;
    return promo::read_ads_switch(catalogue->games, pickGame, countAds, kApp, state, fault);
  }
  std::vector<std::string> lines;
  std::string fault;
};

// These are the exact texts the reader logs, spelling included. Both follow an entry that was
// examined and does not name this app.
const std::string kNotFound1 = "finding next game id", kNotFound2 = "game not found so enablind default ads true";

// Entry 1 is examined, does not match and turns ads on by default. Entry 2 matches and its "false"
// turns them off. No "id : 3" follows, so a match ends the walk.
TEST_F(CatalogueReader, ThisAppAsEntryTwoWithAdsOff) {
  promo::SwitchState state;
  ASSERT_TRUE(read_switch(3, entry(1, "com.other.one") + entry(2, kApp) + entry(3, "com.other.three"), state)) << fault;
  EXPECT_EQ(lines, (std::vector<std::string>{"id : 1", kNotFound1, kNotFound2, "id : 2", "Bundle Identifier matched"}));
  EXPECT_FALSE(state.adsEnabling);
  EXPECT_EQ(state.adsValue, "false");
}

// `starting` is the opposite of `enabled` wherever the walk should change the value, so a reader
// that did nothing would fail. Only the case without entries has them equal.
struct SwitchCase {
  const char* name;
  int count;
  std::string games;
  bool starting;
  bool enabled;
  std::vector<std::string> expected;
};
class SwitchWalk : public CatalogueReader, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchWalk, ExaminesTheEntriesTheCounterMeets) {
  const SwitchCase& c = GetParam();
  promo::SwitchState state;
  state.adsEnabling = c.starting;
  ASSERT_TRUE(read_switch(c.count, c.games, state)) << fault;
  EXPECT_EQ(lines, c.expected);
  EXPECT_EQ(state.adsEnabling, c.enabled);
}

// The counter advances once per entry, and an entry is examined only if its id equals the counter.
// Ids 2, 1, 3 meet counters 1, 2, 3, so only the third is examined and the two naming this app are
// passed over. With a count of 1 the counter stays at 1, so entries 2 and 3 log "id : 1" and are
// skipped. Only the exact text "false" turns ads off: "False" and " false" leave them on. Case
// names become test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, SwitchWalk,
    ::testing::Values(
        SwitchCase{"CapitalFalseKeepsAdsOn",
                   3,
                   entry(1, "x") + entry(2, kApp, "False"),
                   false,
                   true,
                   {"id : 1", kNotFound1, kNotFound2, "id : 2", "Bundle Identifier matched"}},
        SwitchCase{
            "PaddedFalseKeepsAdsOn", 3, entry(1, kApp, " false"), false, true, {"id : 1", "Bundle Identifier matched"}},
        SwitchCase{
            "AppInNoEntry",
            3,
            entry(1, "x") + entry(2, "y") + entry(3, "z"),
            false,
            true,
            {"id : 1", kNotFound1, kNotFound2, "id : 2", kNotFound1, kNotFound2, "id : 3", kNotFound1, kNotFound2}},
        SwitchCase{"OutOfOrderEntriesOnlyTheThirdIsExamined",
                   3,
                   entry(2, kApp) + entry(1, kApp) + entry(3, "z"),
                   false,
                   true,
                   {"id : 1", "id : 2", "id : 3", kNotFound1, kNotFound2}},
        SwitchCase{"CountOneStopsTheCounterAtOne",
                   1,
                   entry(1, "x") + entry(2, kApp) + entry(3, kApp),
                   false,
                   true,
                   {"id : 1", kNotFound1, kNotFound2, "id : 1", "id : 1"}},
        SwitchCase{"SeveralPackagesInOneEntryMatchEach",
                   3,
                   entry(1, "com.a," + kApp + ",com.b"),
                   true,
                   false,
                   {"id : 1", "Bundle Identifier matched"}},
        SwitchCase{"NoEntriesKeepTheStartingValue", 3, "", false, false, {}}),
    [](const auto& p) { return std::string(p.param.name); });

struct FaultCase {
  const char* name;
  std::string text;
  std::string problem;  // part of the fault message
};
class ReaderFault : public CatalogueReader, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ReaderFault, StopsWithAMessageNamingTheSourceAndPlace) {
  const FaultCase& c = GetParam();
  promo::SwitchState state;
  // An examined entry that does not match would set this to true. It therefore shows whether the
  // reader went on to a later entry, such as entry 2 in EntryWithoutBundle.
  state.adsEnabling = false;
  double pickGame = 0;
  int32_t countAds = 3;
  auto catalogue = promo::parse_catalogue(c.text, "settings.xml", fault);
  // The chain stops at the first stage that fails, so `fault` holds that stage's message and no
  // later reader runs.
  const bool read = catalogue && promo::read_count(catalogue->counts, countAds, fault) &&
                    promo::read_ads_switch(catalogue->games, pickGame, countAds, kApp, state, fault);
  EXPECT_FALSE(read);
  // The source name is given to parse_catalogue alone, yet the messages of the later readers must
  // contain it too.
  EXPECT_NE(fault.find("settings.xml"), std::string::npos) << fault;
  EXPECT_NE(fault.find(c.problem), std::string::npos) << fault;
  EXPECT_FALSE(state.adsEnabling) << "nothing after the fault is read";
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, ReaderFault,
    ::testing::Values(
        FaultCase{"NotWellFormed", "<games><game id=\"1\"></games>", "line 1"},
        FaultCase{"CountTooLarge", "<games><count id=\"70000\"/>" + entry(1, "x") + "</games>", "70000"},
        FaultCase{"EntryWithoutId", "<games><game><bundleId>x</bundleId></game></games>", "id"},
        FaultCase{"EntryWithoutBundle", "<games><game id=\"1\"/>" + entry(2, "y") + "</games>", "bundleId"},
        FaultCase{"MatchWithoutSetting", "<games><game id=\"1\"><bundleId>" + kApp + "</bundleId></game></games>",
                  "adsEnabled"}),
    [](const auto& p) { return std::string(p.param.name); });

// The picture address and the link both derive from `name`. Neither contains kApp, so these
// entries count as other games.
std::string promo_entry(int id, const std::string& name) {
  return "<game id=\"" + std::to_string(id) + "\"><promoText>" + name + "</promoText><thumbURL>https://p/" + name +
         ".png</thumbURL><Link>https://store/" + name + "</Link></game>";
}

TEST_F(CatalogueReader, PromotionPicksRunOneToCountAndWrap) {
  const std::string text =
      "<games><count id=\"3\"/>" + promo_entry(1, "a") + promo_entry(2, "b") + promo_entry(3, "c") + "</games>";
  auto catalogue = promo::parse_catalogue(text, "promo.xml", fault);
  ASSERT_TRUE(catalogue);
  // The counter lives outside the loop because the rotation depends on it surviving from one pick
  // to the next. Five picks over a count of 3 meet ids 1, 2, 3, 1, 2.
  double pickGame = 0;
  std::vector<std::string> picked;
  for (int i = 0; i < 5; ++i) {
    promo::Pick pick;
    // The callback reads `pick` while the call is still running, so the entry's fields must be
    // stored before the callback is made.
    EXPECT_EQ(promo::pick_promotion(
                  catalogue->games, pickGame, 3, kApp, pick, [&] { picked.push_back(pick.promoText); }, fault),
              promo::PickEnd::scanned);
  }
  EXPECT_EQ(picked, (std::vector<std::string>{"a", "b", "c", "a", "b"}));
}

// Both entries have id 1. The first links to this app and ends the scan, so the second never
// reaches the callback, although the counter would meet it. The pick is still filled with this
// app's own text.
TEST_F(CatalogueReader, PromotionPickOfThisAppEndsTheScan) {
  const std::string self =
      "<game id=\"1\"><promoText>us</promoText><thumbURL>t</thumbURL><Link>market://" + kApp + "</Link></game>";
  auto catalogue = promo::parse_catalogue("<games>" + self + promo_entry(1, "later") + "</games>", "promo.xml", fault);
  ASSERT_TRUE(catalogue);
  double pickGame = 0;
  promo::Pick pick;
  int others = 0;
  EXPECT_EQ(promo::pick_promotion(
                catalogue->games, pickGame, 3, kApp, pick, [&] { ++others; }, fault),
            promo::PickEnd::this_game);
  EXPECT_EQ(others, 0);
  EXPECT_EQ(pick.promoText, "us");
}

TEST_F(CatalogueReader, PromotionEntryMissingALinkLeavesThePreviousPickWhole) {
  auto catalogue = promo::parse_catalogue(
      "<games><game id=\"1\"><promoText>x</promoText><thumbURL>t</thumbURL></game></games>", "promo.xml", fault);
  ASSERT_TRUE(catalogue);
  double pickGame = 0;
  // The entry has its text and picture but no link. The old text must survive, so nothing may be
  // copied into the pick until the required elements have been found.
  promo::Pick pick{"before", "before", "before"};
  EXPECT_EQ(promo::pick_promotion(
                catalogue->games, pickGame, 3, kApp, pick, [] {}, fault),
            promo::PickEnd::fault);
  EXPECT_EQ(pick.promoText, "before");
  EXPECT_NE(fault.find("Link"), std::string::npos) << fault;
}

}  // namespace
}  // namespace cy::testing
