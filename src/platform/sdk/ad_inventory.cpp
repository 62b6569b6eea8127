/*
 * Numbers the requests of each ad unit from 1 and lets the configuration decide fill and delay for
 * that number.
 */
#include "platform/sdk/ad_inventory.hpp"

namespace cy::sdk {

AdInventory::Decision AdInventory::next_request(std::string_view unit) {
  auto found = requests_.find(unit);
  if (found == requests_.end()) found = requests_.emplace(std::string(unit), 0).first;
  const long request = ++found->second;
  return {config_.fill_for(unit).fills(request), config_.load_delay_for(unit)};
}

}  // namespace cy::sdk
