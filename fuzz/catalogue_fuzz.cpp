// libFuzzer target for the promotion catalogue readers: any bytes as a catalogue document, read the way
// the ads switch, the interstitial and the icon read theirs. Build and run with scripts/fuzz.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "monetisation/promo_catalogue.hpp"
#include "platform/core/log.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    cy::log::set_quiet(true);
    return true;
  }();
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string fault;
  auto catalogue = cy::promo::parse_catalogue(text, "fuzz.xml", fault);
  if (!catalogue) return 0;
  int32_t countAds = 3;
  if (!cy::promo::read_count(catalogue->counts, countAds, fault)) return 0;

  double switchCounter = 0;
  cy::promo::SwitchState state;
  cy::promo::read_ads_switch(catalogue->games, switchCounter, countAds, "com.craneyard.game", state, fault);

  // A few rounds of the rotation, as successive fetches of one run make them.
  double pickCounter = 0;
  for (int round = 0; round < 4; ++round) {
    cy::promo::Pick pick;
    std::size_t others = 0;
    const auto end = cy::promo::pick_promotion(
        catalogue->games, pickCounter, countAds, "com.craneyard.game", pick, [&] { ++others; }, fault);
    if (end == cy::promo::PickEnd::fault) break;
  }
  return 0;
}
