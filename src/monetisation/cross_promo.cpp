/*
 * Runs the interstitial as a cycle of coroutines. Fetch hides the canvas, waits for the catalogue
 * and picks an entry; the pick starts setThumb, which downloads the picture. showTovikAds reveals
 * the canvas only when both are in, and closing it starts Fetch again for the next entry. Title,
 * picture address and link live in members that a later pick overwrites.
 */
#include "monetisation/cross_promo.hpp"

#include <nlohmann/json.hpp>

#include "monetisation/promo_catalogue.hpp"
#include "monetisation/promo_fetch.hpp"
#include "platform/core/log.hpp"
#include "platform/core/register.hpp"
#include "platform/core/trace.hpp"
#include "platform/core/world.hpp"
#include "platform/services/ads_runtime.hpp"
#include "platform/system/device.hpp"

namespace cy {
namespace {
constexpr const char* kErrorPrefix = "Tovik Interstitial ERROR: ";
}

// Starts at 0 because a pick advances the counter before comparing, which makes entry 1 the first.
double CrossPromo::pickGame = 0;

// Members are initialised in declaration order, so the first address is complete before the other
// two copy it.
CrossPromo::CrossPromo()
    : crossPromoXMLUrlIOS(promo::server_address(catalogue_path)),
      crossPromoXMLUrlWeb(crossPromoXMLUrlIOS),
      crossPromoXMLUrlAndroid(crossPromoXMLUrlIOS) {}

void CrossPromo::on_start() { start_routine(Fetch()); }

void CrossPromo::hide() {
  if (auto* group = game_object().get_component<CanvasGroup>()) group->alpha = 0;
  if (Canvas* canvas = thisCanv.get()) canvas->set_enabled(false);
}

Routine CrossPromo::Fetch() {
  GameObject* parent = game_object().parent();
  thisCanv = parent ? parent->get_component<Canvas>() : nullptr;
  if (!txtTitle)
    if (GameObject* o = world().find("_t8t_title")) txtTitle = o->get_component<Label>();
  if (!imgPromo512)
    if (GameObject* o = world().find("_promo512")) imgPromo512 = o->get_component<RawImage>();
  // In front of every canvas of the loaded scenes, this one included.
  if (Canvas* mine = thisCanv.get()) {
    // With an order of 0 and others at 5 and 2, the 5 lifts this canvas to 6 and the 2 no longer
    // matters.
    for (Canvas* other : world().find_components<Canvas>())
      if (other->sortOrder >= mine->sortOrder) mine->sortOrder = other->sortOrder + 1;
  }
  hide();

  auto catalogue = promo::start_fetch(crossPromoXMLUrlIOS, crossPromoXMLUrlWeb, crossPromoXMLUrlAndroid, kErrorPrefix);
  if (!catalogue) co_return;
  co_await ads::finished(catalogue);
  const auto end = promo::read_and_pick(*catalogue, {kErrorPrefix, pickGame, countAds, promoText, thumbURL, link},
                                        [&] { start_routine(setThumb()); });
  if (end == promo::PickEnd::fault) co_return;
  if (end == promo::PickEnd::this_game) {
    log::info("name matched intersitial");
    // The counter has already moved, so the new Fetch tries the following entry: after 2 of 3
    // comes 3.
    start_routine(Fetch());
  }
  network = true;
}

Routine CrossPromo::setThumb() {
  www = ads::AdsRuntime::instance().web().get(thumbURL, web::WebBody::picture);
  if (Label* title = txtTitle.get()) title->text = promoText;
  // A later setThumb may replace www during the wait; the local copy keeps this routine on its own
  // download.
  const web::WebRequestHandle download = www;
  co_await ads::finished(download);
  promo::log_picture_failure(*download, kErrorPrefix);
}

void CrossPromo::showTovikAds() {
  if (!network || !www) return;
  // A picture that failed to download is as absent as one still on its way.
  if (!www->ok()) {
    log::info("no ads available");
    return;
  }
  // The screen holds one full-screen ad at a time: while another is up this one is not shown.
  const Ref<CrossPromo> self = this;
  // The screen is claimed before anything is made visible, so a refusal leaves the canvas hidden.
  // The lambda tests self first, so a component that is gone counts as not shown.
  if (!ads::AdsRuntime::instance().screen().open([self] { return self && self->shown(); })) return;
  if (Canvas* canvas = thisCanv.get()) canvas->set_enabled(true);
  if (RawImage* image = imgPromo512.get()) ads::downloaded_pictures().assign(*image, www);
  if (auto* group = game_object().get_component<CanvasGroup>()) group->alpha = 1;
  trace::event("promo", {{"op", "show"}, {"title", promoText}, {"link", link}});
}

// hide() clears both the canvas and the alpha; either one is enough to make this false.
bool CrossPromo::shown() const {
  const Canvas* canvas = thisCanv.get();
  const auto* group = game_object().get_component<CanvasGroup>();
  return canvas && canvas->enabled() && game_object().active_in_hierarchy() && group && group->alpha > 0;
}

void CrossPromo::requestTovikAds() { start_routine(Fetch()); }

void CrossPromo::goPromoGame() {
  // The link is used before closing, because the Fetch started there can overwrite it with the
  // next pick.
  device::open_url(link);
  closePromoGame();
}

void CrossPromo::closePromoGame() {
  trace::event("promo", {{"op", "close"}, {"title", promoText}});
  hide();
  start_routine(Fetch());
}

CY_COMPONENT(CrossPromo, "The house cross-promotion interstitial, filled from the promotion catalogue.") {
  r.field("crossPromoXMLUrlIOS", &CrossPromo::crossPromoXMLUrlIOS);
  r.field("crossPromoXMLUrlWeb", &CrossPromo::crossPromoXMLUrlWeb);
  r.field("crossPromoXMLUrlAndroid", &CrossPromo::crossPromoXMLUrlAndroid);
  // Both widgets may stay unset in a scene, since Fetch looks them up by object name.
  r.field("txtTitle", &CrossPromo::txtTitle).optional();
  r.field("imgPromo512", &CrossPromo::imgPromo512).optional();
  r.op("showTovikAds", &CrossPromo::showTovikAds);
  r.op("requestTovikAds", &CrossPromo::requestTovikAds);
  r.op("goPromoGame", &CrossPromo::goPromoGame);
  r.op("closePromoGame", &CrossPromo::closePromoGame);
}

}  // namespace cy
