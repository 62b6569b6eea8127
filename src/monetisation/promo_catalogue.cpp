/*
 * Turns catalogue text into node lists and walks them for the entry count, the ads switch or the
 * next promotion. The counter and results belong to the caller and are passed by reference, so a
 * rotation carries on from call to call. read_count has to run before either walk if the
 * catalogue's own count is to limit the counter.
 */
#include "monetisation/promo_catalogue.hpp"

#include <charconv>

#include "platform/core/log.hpp"

namespace cy::promo {

std::optional<Catalogue> parse_catalogue(std::string_view text, const std::string& address, std::string& fault) {
  const xml::Document doc = xml::Document::parse(text, address);
  auto counts = doc.select("games/count");
  if (!counts) {
    fault = counts.error;
    return std::nullopt;
  }
  auto games = doc.select("games/game");
  if (!games) {
    fault = games.error;
    return std::nullopt;
  }
  return Catalogue{*counts, *games};
}

bool read_count(const std::vector<xml::Node>& counts, int32_t& countAds, std::string& fault) {
  for (const xml::Node& count : counts) {
    const auto id = count.attribute_int16("id");
    if (!id) {
      fault = id.error;
      return false;
    }
    // The last count wins: ids 3 and 5 leave 5. An empty list keeps the caller's value and still
    // succeeds.
    countAds = *id;
  }
  return true;
}

bool read_ads_switch(const std::vector<xml::Node>& games, double& pickGame, int32_t countAds, std::string_view package,
                     SwitchState& state, std::string& fault) {
  for (const xml::Node& game : games) {
    // The counter stops at countAds instead of wrapping: from 0 with a count of 3, four entries
    // are compared with 1, 2, 3 and 3.
    if (pickGame < countAds) pickGame += 1;
    log::info("id : " + counter_text(pickGame));
    const auto id = game.attribute_int16("id");
    if (!id) {
      fault = id.error;
      return false;
    }
    if (*id != pickGame) continue;
    const auto bundle = game.child_text("bundleId");
    if (!bundle) {
      fault = bundle.error;
      return false;
    }
    state.promoText = *bundle;
    if (state.promoText.find(package) == std::string::npos) {
      log::info("finding next game id");
      log::info("game not found so enablind default ads true");
      state.adsEnabling = true;
      // The scan goes on, since a later entry may still name this app.
      continue;
    }
    log::info("Bundle Identifier matched");
    const auto enabled = game.child_text("adsEnabled");
    if (!enabled) {
      fault = enabled.error;
      return false;
    }
    state.adsValue = *enabled;
    // Only the exact text switches ads off; "False" leaves them on.
    state.adsEnabling = state.adsValue != "false";
    return true;
  }
  return true;
}

PickEnd pick_promotion(const std::vector<xml::Node>& games, double& pickGame, int32_t countAds,
                       std::string_view package, Pick& pick, const std::function<void()>& other_game,
                       std::string& fault) {
  // With a count of 3, 0 becomes 1, 2 becomes 3 and 3 returns to 1. A counter above a reduced
  // count also restarts at 1.
  pickGame = pickGame < countAds ? pickGame + 1 : 1;
  for (const xml::Node& game : games) {
    const auto id = game.attribute_int16("id");
    if (!id) {
      fault = id.error;
      return PickEnd::fault;
    }
    if (*id != pickGame) continue;
    // All three are read before any is kept, so that a fault leaves the previous pick whole.
    const auto text = game.child_text("promoText");
    const auto thumb = game.child_text("thumbURL");
    const auto link = game.child_text("Link");
    for (const auto* read : {&text, &thumb, &link}) {
      if (!*read) {
        fault = read->error;
        return PickEnd::fault;
      }
    }
    pick = {*text, *thumb, *link};
    if (pick.link.find(package) != std::string::npos) return PickEnd::this_game;
    // The pick is already filled when the callback runs. A second entry with the same number
    // replaces it and calls again.
    other_game();
  }
  return PickEnd::scanned;
}

std::string counter_text(double pickGame) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, pickGame);
  return ec == std::errc() ? std::string(buffer, end) : std::to_string(pickGame);
}

}  // namespace cy::promo
