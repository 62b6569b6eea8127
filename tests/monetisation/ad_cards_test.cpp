// Our styled ads' cards: a card that offers a level comes up only once the player may play it, and a
// bad "needs" is refused naming the file and the place.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "platform/sdk/sdk_error.hpp"
#include "platform/services/ad_cards.hpp"
#include "platform/storage/settings_store.hpp"

namespace cy::testing {
namespace {

// Checks which cards a deck hands out for the progress held in the settings, and how malformed
// needs are reported. Tests write levelUnlock to the process-wide SettingsStore, build a deck from
// shipped or inline cards and draw with next(), which gives null when no card qualifies. The store
// is cleared before and after each test, because a leftover level would change what the next deck
// offers.
class AdCardsDeck : public ::testing::Test {
 protected:
  void SetUp() override { SettingsStore::instance().delete_all(); }
  void TearDown() override { SettingsStore::instance().delete_all(); }
};

// The level a card offers ("Level 4: ..."), or 0.
int level_of(const ads::AdCard& card) {
  // Anchored at the start and ended at a word boundary: "Level 12: ..." gives 12, while a tip such
  // as "Watch the ring" gives 0 and so passes any level limit.
  static const std::regex level(R"(^Level (\d+)\b)");
  std::smatch m;
  return std::regex_search(card.title, m, level) ? std::stoi(m[1]) : 0;
}

TEST_F(AdCardsDeck, TheShippedCardsOfferOnlyLevelsThePlayerHasOpened) {
  const std::vector<ads::AdCard> cards = ads::load_ad_cards(std::string(CY_ASSET_DIR) + "/ui/ad_cards.json");
  ASSERT_FALSE(cards.empty());
  for (int unlocked = 1; unlocked <= 10; ++unlocked) {
    SCOPED_TRACE("levelUnlock " + std::to_string(unlocked));
    SettingsStore::instance().set("levelUnlock", unlocked);
    // A new deck per level, so no draw position carries over from the level before.
    ads::AdCardDeck deck(cards);
    std::set<int> offered;
    // Twice as many draws as there are cards, so the limit is also checked after the deck has had
    // to start giving cards again.
    for (std::size_t i = 0; i < 2 * cards.size(); ++i) {
      const ads::AdCard* card = deck.next();
      ASSERT_NE(card, nullptr) << "the tips and the credits may always be shown";
      EXPECT_LE(level_of(*card), unlocked) << card->title;
      offered.insert(level_of(*card));
    }
    // Together with the upper limit checked on each draw, this pins the set: at levelUnlock 3 the
    // levels 1, 2 and 3 must all turn up, and 4 must not.
    for (int level = 1; level <= unlocked; ++level) EXPECT_TRUE(offered.count(level)) << "level " << level;
  }
}

TEST_F(AdCardsDeck, ADeckWhoseCardsAllNeedMoreGivesNone) {
  ads::AdCardDeck deck(ads::parse_ad_cards(R"({"cards": [{"title": "Level 9", "needs": {"levelUnlock": 9}},
                                                         {"title": "Level 2", "needs": {"levelUnlock": 2}}]})",
                                           "cards.json"));
  // The store was just cleared, so levelUnlock is unset and meets neither 9 nor 2.
  EXPECT_EQ(deck.next(), nullptr);
  // The setting changes after the deck was built, so the needs have to be judged at each draw and
  // not once at construction.
  SettingsStore::instance().set("levelUnlock", 2);
  // With one card eligible, repeated draws must give it again and keep passing over "Level 9".
  for (int i = 0; i < 3; ++i) {
    const ads::AdCard* card = deck.next();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->title, "Level 2");
  }
}

TEST_F(AdCardsDeck, BadNeedsAreRefusedNamingTheFileAndThePlace) {
  struct Case {
    const char* card;
    const char* message;
  };
  for (const Case& c : {Case{R"({"title": "A", "needs": 4})", "cards.json: /cards/0/needs: expected an object"},
                        Case{R"({"title": "A", "needs": {"levelUnlock": "4"}})",
                             "cards.json: /cards/0/needs/levelUnlock: expected a whole number"},
                        Case{R"({"title": "A", "needs": {"levelUnlock": 4.5}})",
                             "cards.json: /cards/0/needs/levelUnlock: expected a whole number"}}) {
    SCOPED_TRACE(c.card);
    try {
      // Each card is wrapped as the sole entry of the list, which is why the expected paths begin
      // with /cards/0.
      ads::parse_ad_cards(std::string(R"({"cards": [)") + c.card + "]}", "cards.json");
      FAIL() << "accepted";
    } catch (const sdk::SdkError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace cy::testing
