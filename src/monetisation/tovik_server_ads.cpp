/*
 * Keeps one component alive across scene loads and lets it fill its ads fields from a downloaded
 * catalogue. on_create settles which copy stays and must run before on_start, which starts the
 * coroutine on that copy alone. The fields hold their defaults until the coroutine resumes with a
 * parsed catalogue, and keep them if the fetch or the parse gives nothing.
 */
#include "monetisation/tovik_server_ads.hpp"

#include "monetisation/promo_catalogue.hpp"
#include "monetisation/promo_fetch.hpp"
#include "platform/core/log.hpp"
#include "platform/core/register.hpp"
#include "platform/core/world.hpp"
#include "platform/services/ads_runtime.hpp"
#include "platform/system/device.hpp"

namespace cy {
namespace {
Ref<TovikServerAds> g_instance;
constexpr const char* kErrorPrefix = "Tovik icon ERROR: ";
}  // namespace

double TovikServerAds::pickGame = 0;

TovikServerAds::TovikServerAds()
    : crossPromoXMLUrlIOS(promo::server_address(catalogue_path)),
      crossPromoXMLUrlWeb(crossPromoXMLUrlIOS),
      crossPromoXMLUrlAndroid(crossPromoXMLUrlIOS) {}

// Searches the current world while no copy is registered; the result is null when there is no
// world or it holds no such component.
TovikServerAds* TovikServerAds::Instance() {
  if (!g_instance) {
    if (World* w = World::current()) {
      if (TovikServerAds* found = w->find_component<TovikServerAds>()) {
        g_instance = found;
        found->game_object().keep_across_loads();
      }
    }
  }
  return g_instance.get();
}

void TovikServerAds::on_create() {
  // Instance() may have registered this copy already, and then neither branch applies.
  if (!g_instance) {
    g_instance = this;
    game_object().keep_across_loads();
  } else if (g_instance.get() != this) {
    world().destroy(game_object());
  }
}

void TovikServerAds::on_start() {
  // A copy that is removing itself reads nothing; the kept switch starts once, so it reads once a run.
  if (g_instance.get() == this) start_routine(Fetch());
}

Routine TovikServerAds::Fetch() {
  auto catalogue = promo::start_fetch(crossPromoXMLUrlIOS, crossPromoXMLUrlWeb, crossPromoXMLUrlAndroid, kErrorPrefix);
  if (!catalogue) co_return;
  co_await ads::finished(catalogue);
  auto games = promo::read_fetched(*catalogue, countAds, kErrorPrefix);
  if (!games) co_return;
  // Seeded with the current values. The result is copied back even when `whole` is false, and
  // `fault` is then logged.
  promo::SwitchState state{adsEnabling, promoText, adsValue};
  std::string fault;
  const bool whole = promo::read_ads_switch(*games, pickGame, countAds, device::package_name(), state, fault);
  adsEnabling = state.adsEnabling;
  promoText = state.promoText;
  adsValue = state.adsValue;
  if (!whole) log::info(kErrorPrefix + fault);
}

CY_COMPONENT(TovikServerAds, "The remote switch that turns the ads on or off from the promotion server.") {
  r.field("adsEnabling", &TovikServerAds::adsEnabling);
}

}  // namespace cy
