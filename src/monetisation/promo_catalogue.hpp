#pragma once
// The promotion catalogues of our promotion server, as the remote ads switch, the cross-promotion
// interstitial and the promotion icon read them:
//
//   <games>
//     <count id="3"/>                      the number of entries to rotate over (16-bit)
//     <game id="1">                        entries numbered from 1, in document order
//       <bundleId>com.a,com.b</bundleId>   ads settings: the apps the entry is about
//       <adsEnabled>false</adsEnabled>     ads settings: exactly "false" switches ads off
//       <promoText>Title</promoText>       promotion: the promoted game's title
//       <thumbURL>https://...</thumbURL>   promotion: its picture
//       <Link>https://...</Link>           promotion: where a tap goes
//     </game>
//   </games>
//
// Each reader stops at the first fault (text that is not XML, a missing attribute or child, a number
// that is not a 16-bit integer): what it set before stays, the rest is not read, and `fault` says what
// and where. Nothing here touches the world or the network (promo_fetch.hpp does), so the readers
// also run alone under the fuzzer (fuzz/catalogue_fuzz.cpp).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xml/xml_document.hpp"

namespace cy::promo {

// The nodes at "games/count" and "games/game"; nothing when the text is not a catalogue document.
struct Catalogue {
  std::vector<xml::Node> counts;
  std::vector<xml::Node> games;
};
std::optional<Catalogue> parse_catalogue(std::string_view text, const std::string& address, std::string& fault);

// Each "count" in order sets `countAds`; false at a fault.
bool read_count(const std::vector<xml::Node>& counts, int32_t& countAds, std::string& fault);

// The remote ads switch, entry by entry (the counter moves once per entry read, up to countAds).
struct SwitchState {
  bool adsEnabling = true;
  std::string promoText;  // the "bundleId" text of the last entry examined
  std::string adsValue;   // the "adsEnabled" text of this app's entry
};
bool read_ads_switch(const std::vector<xml::Node>& games, double& pickGame, int32_t countAds, std::string_view package,
                     SwitchState& state, std::string& fault);

// The promotion pick: the counter advances once (1, 2, ..., countAds, 1, ...), then every entry with
// that number is picked in turn. A pick of another game goes to `other_game`; a pick of this very app
// ends the scan with PickEnd::this_game.
struct Pick {
  std::string promoText;
  std::string thumbURL;
  std::string link;
};
enum class PickEnd { scanned, this_game, fault };
PickEnd pick_promotion(const std::vector<xml::Node>& games, double& pickGame, int32_t countAds,
                       std::string_view package, Pick& pick, const std::function<void()>& other_game,
                       std::string& fault);

// "1", "2", ... for the counter in the log.
std::string counter_text(double pickGame);

}  // namespace cy::promo
