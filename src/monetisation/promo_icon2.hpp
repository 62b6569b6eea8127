#pragma once
// A small tappable picture advertising one of our other games. It reads the promotion-icon catalogue on
// its first frame, picks a game in rotation, downloads its picture and shows itself once the picture is
// complete; a tap opens the game's address and moves on to the next game.
//
// Scene structure: this object carries a CanvasGroup (its alpha shows or hides the icon) and a Button
// bound to goPromoGame; promoImage is the RawImage that shows the picture.
#include <cstdint>
#include <string>

#include "platform/core/component.hpp"
#include "platform/ui/widgets.hpp"

namespace cy {

class PromoIcon2 : public Component {
 public:
  static constexpr const char* catalogue_path = "/corvaneads/cv_ios_icon.xml";
  // The rotation counter of every icon of the run, apart from the interstitial's.
  static double pickGame;

  PromoIcon2();

  Ref<RawImage> promoImage;
  std::string promoText, thumbURL, link;
  int32_t countAds = 3;

  void goPromoGame();
  void on_start() override;

 private:
  Routine Fetch();
  Routine setThumb();
  void set_alpha(float alpha);

  std::string crossPromoXMLUrlIOS, crossPromoXMLUrlWeb, crossPromoXMLUrlAndroid;
};

}  // namespace cy
