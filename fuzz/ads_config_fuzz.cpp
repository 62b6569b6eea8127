// libFuzzer target for the ad services' settings file (ads.json): any bytes as its text, then the
// settings read the way the ad services read them for a few requests of a few units.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/sdk/ad_config.hpp"
#include "platform/sdk/sdk_error.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cy::sdk::AdConfig config;
  try {
    cy::sdk::apply_ad_config_json(config, std::string_view(reinterpret_cast<const char*>(data), size), "ads.json");
  } catch (const cy::sdk::SdkError&) {
    return 0;
  }
  for (const auto& [unit, settings] : config.units) {
    (void)config.load_delay_for(unit);
    for (long request = 1; request <= 4; ++request) (void)config.fill_for(unit).fills(request);
    (void)config.fill_for(unit).text();
  }
  for (long request = 1; request <= 4; ++request) (void)config.fill.fills(request);
  return 0;
}
