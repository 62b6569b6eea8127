/*
 * Turns configuration codes into text and into the plug-in's position type; a network or gender
 * code without a name, such as 9, comes out as "9".
 */
#include "monetisation/ad_codes.hpp"

#include "monetisation/ad_type_names.hpp"

namespace cy {

std::string network_name(AdNetwork network) {
  for (auto& [value, name] : EnumNames<AdNetwork>::values)
    if (value == network) return name;
  return std::to_string(static_cast<int32_t>(network));
}

std::string gender_name(Gender gender) {
  switch (gender) {
    case Gender::Male:
      return "Male";
    case Gender::Female:
      return "Female";
    case Gender::Unknown:
      return "Unknown";
  }
  return std::to_string(static_cast<int32_t>(gender));
}

// The cast keeps the number, so both position enumerations must number their places alike.
sdk::AdPosition to_plugin(AdPosition position) { return static_cast<sdk::AdPosition>(static_cast<int32_t>(position)); }

}  // namespace cy
