#pragma once
// What one ad shows on the overlay, in either look of the local ad services: our own styled card (a
// card of the deck: the game's levels, tips, the credits) or, for developers (`--ad mode=test`), the
// ad's format and unit with the fill state of every ad unit and video placement.
#include <string>

#include "platform/core/math.hpp"
#include "platform/sdk/mobile_ads.hpp"
#include "platform/sdk/video_ads.hpp"
#include "platform/services/ad_cards.hpp"

namespace cy::ads {

struct AdFace {
  std::string badge;  // "Ad", or "Test Ad" for a request from a test device
  std::string heading;
  std::string title;
  std::string text;
  std::string action;  // the full-screen card's button that opens the ad
  vec4 colour{0, 0, 0, 1};
  bool operator==(const AdFace&) const = default;
};

// The ad's format as the overlay and the trace name it: "banner", "native", "interstitial", ...
const char* format_name(sdk::AdFormat format);

// A styled card for an ad of `format` showing `card`; without a card, a plain card naming the format.
AdFace styled_face(const char* format, bool test_ad, const AdCard* card);
// The developers' card: format, unit and the fill state of every ad the services hold.
AdFace test_face(const char* format, const std::string& unit, bool test_ad, const sdk::MobileAds& ads,
                 const sdk::VideoAdService& video);

}  // namespace cy::ads
