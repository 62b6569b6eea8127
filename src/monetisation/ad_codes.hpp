#pragma once
// The configuration vocabulary of the monetisation layer: ad sources, AdMob banner sizes and screen
// positions, the native ad sizes, the Android stores and the analytics genders. The integers are the
// codes the configuration uses.
#include <cstdint>
#include <string>

#include "platform/sdk/ad_types.hpp"

namespace cy {

enum class AdNetwork : int32_t {
  EMPTY = 0,
  ADMOBINTERSTITIAL = 1,
  ADMOBHOUSEINTERSTITIAL = 2,
  VELOXADS = 3,
  VELOXREWARDEDADS = 4,
  TOVIKINTERSTITIAL = 5,
  ADMOBREWARDEDVIDEO = 6,
};

enum class BannerSize : int32_t { Banner = 0, MediumRectangle = 1, IABBanner = 2, Leaderboard = 3, SmartBanner = 4 };

// Declared with the ad kit; the native ad's size is fixed by the AdMob adapter.
enum class NativeSize : int32_t { Small = 0, Medium = 1, Large = 2 };

enum class AndroidStore : int32_t { Google = 0, Amazon = 1 };

// Where AdMob places a banner or the native ad.
enum class AdPosition : int32_t {
  Top = 0,
  Bottom = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Center = 6
};

// The analytics service's gender codes.
enum class Gender : int32_t { Male = 0, Female = 1, Unknown = 2 };

// "ADMOBINTERSTITIAL"; a code outside the enumeration reads as its number.
std::string network_name(AdNetwork network);
std::string gender_name(Gender gender);  // "Male", "Female", "Unknown"
sdk::AdPosition to_plugin(AdPosition position);

}  // namespace cy
