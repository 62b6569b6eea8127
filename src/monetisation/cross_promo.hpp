#pragma once
// Our own full-screen interstitial advertising one of our other games: a title, a picture and two
// buttons (go to the game, close). It reads the promotion catalogue, picks our games in rotation,
// downloads the pick's picture in the background and shows itself when asked once the picture is there.
// The facade copies it under itself at start-up, so one lives for the whole run. Like every full-screen
// ad it shows only while no other one is on the screen.
//
// Scene structure: this object carries a CanvasGroup (its alpha shows or hides everything) and its
// parent the Canvas; inside are a Label for the title, a RawImage for the picture and two Buttons bound
// to goPromoGame and closePromoGame.
#include <cstdint>
#include <string>

#include "platform/core/component.hpp"
#include "platform/ui/widgets.hpp"
#include "platform/web/web_request.hpp"

namespace cy {

class CrossPromo : public Component {
 public:
  static constexpr const char* catalogue_path = "/tovikstudioads/tv_android_interstitial.xml";
  // The rotation counter of every interstitial of the run.
  static double pickGame;

  CrossPromo();

  std::string crossPromoXMLUrlIOS, crossPromoXMLUrlWeb, crossPromoXMLUrlAndroid;
  Ref<Label> txtTitle;        // when empty: the Label of the object named "_t8t_title"
  Ref<RawImage> imgPromo512;  // when empty: the RawImage of the object named "_promo512"

  std::string promoText, thumbURL, link;
  int32_t countAds = 3;

  void showTovikAds();
  void requestTovikAds();
  void goPromoGame();
  void closePromoGame();

  void on_start() override;

  // On the screen: its canvas enabled and visible.
  bool shown() const;
  // Whether a catalogue has been read in this run, and the current picture download (tests).
  bool network_read() const { return network; }
  const web::WebRequestHandle& picture_download() const { return www; }

 private:
  Routine Fetch();
  Routine setThumb();
  void hide();

  web::WebRequestHandle www;
  Ref<Canvas> thisCanv;
  bool network = false;
};

}  // namespace cy
