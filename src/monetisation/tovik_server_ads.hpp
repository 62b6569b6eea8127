#pragma once
// The remote ads switch: looks this app up in the ads-settings catalogue of our promotion server and
// publishes whether ads are enabled for it. One switch registers itself and survives scene loads; it
// reads the catalogue once per run, on its first frame. Nothing in this game gates ads on it.
#include <cstdint>
#include <string>

#include "platform/core/component.hpp"

namespace cy {

class TovikServerAds : public Component {
 public:
  static constexpr const char* catalogue_path = "/tovikstudioads/tv_ios_ads_settings.xml";
  // The rotation counter of the switch, for the whole run.
  static double pickGame;

  // The registered switch, registering the first one of the loaded scenes if none is yet.
  static TovikServerAds* Instance();

  TovikServerAds();

  bool adsEnabling = true;
  int32_t countAds = 3;
  std::string promoText;
  std::string adsValue;

  void on_create() override;
  void on_start() override;

 private:
  Routine Fetch();

  std::string crossPromoXMLUrlIOS, crossPromoXMLUrlWeb, crossPromoXMLUrlAndroid;
};

}  // namespace cy
