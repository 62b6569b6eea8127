/*
 * Runs the icon as two routines. Fetch hides the icon, waits for the catalogue and has
 * read_and_pick fill promoText, thumbURL and link; for another game's entry it starts setThumb,
 * which downloads the picture and makes the icon visible again. A failure on the way leaves the
 * icon hidden until a later round succeeds.
 */
#include "monetisation/promo_icon2.hpp"

#include "monetisation/promo_catalogue.hpp"
#include "monetisation/promo_fetch.hpp"
#include "platform/core/log.hpp"
#include "platform/core/register.hpp"
#include "platform/services/ads_runtime.hpp"
#include "platform/system/device.hpp"

namespace cy {
namespace {
constexpr const char* kErrorPrefix = "Tovik icon ERROR: ";
}

double PromoIcon2::pickGame = 0;

// The Web and Android addresses copy the iOS one, which must therefore stay declared first in the
// class, since members are initialised in declaration order.
PromoIcon2::PromoIcon2()
    : crossPromoXMLUrlIOS(promo::server_address(catalogue_path)),
      crossPromoXMLUrlWeb(crossPromoXMLUrlIOS),
      crossPromoXMLUrlAndroid(crossPromoXMLUrlIOS) {}

void PromoIcon2::on_start() { start_routine(Fetch()); }

void PromoIcon2::set_alpha(float alpha) {
  if (auto* group = game_object().get_component<CanvasGroup>()) group->alpha = alpha;
}

Routine PromoIcon2::Fetch() {
  set_alpha(0);
  auto catalogue = promo::start_fetch(crossPromoXMLUrlIOS, crossPromoXMLUrlWeb, crossPromoXMLUrlAndroid, kErrorPrefix);
  if (!catalogue) co_return;
  co_await ads::finished(catalogue);
  const auto end = promo::read_and_pick(*catalogue, {kErrorPrefix, pickGame, countAds, promoText, thumbURL, link}, [&] {
    log::info("starting thumb setting : " + thumbURL);
    start_routine(setThumb());
  });
  // The pick was this very app, so the catalogue is requested again.
  if (end == promo::PickEnd::this_game) {
    log::info("tovik icon name matched");
    start_routine(Fetch());
  }
}

Routine PromoIcon2::setThumb() {
  const web::WebRequestHandle download = ads::AdsRuntime::instance().web().get(thumbURL, web::WebBody::picture);
  co_await ads::finished(download);
  promo::log_picture_failure(*download, kErrorPrefix);
  // Progress is exactly 1 only for a picture that arrived whole and decoded.
  if (download->progress() != 1.0f) co_return;
  if (RawImage* image = promoImage.get()) ads::downloaded_pictures().assign(*image, download);
  set_alpha(1);
}

void PromoIcon2::goPromoGame() {
  // Opened before Fetch starts, because the next pick overwrites link.
  device::open_url(link);
  start_routine(Fetch());
}

CY_COMPONENT(PromoIcon2, "The house promotion icon: shows a promoted game and opens its page.") {
  r.field("promoImage", &PromoIcon2::promoImage);
  r.op("goPromoGame", &PromoIcon2::goPromoGame);
}

}  // namespace cy
