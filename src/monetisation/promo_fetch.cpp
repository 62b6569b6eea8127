/*
 * Carries a catalogue request from its address to a pick. start_fetch chooses the platform's
 * address and sends the request; the caller waits for it to finish and then hands it to
 * read_and_pick, which parses it through read_fetched and writes the chosen game through the
 * references in Rotation. Each failure becomes a log line with the caller's prefix and an empty
 * handle, an empty optional or PickEnd::fault.
 */
#include "monetisation/promo_fetch.hpp"

#include "monetisation/promo_catalogue.hpp"
#include "platform/core/log.hpp"
#include "platform/services/ads_runtime.hpp"
#include "platform/services/config.hpp"
#include "platform/system/device.hpp"

namespace cy::promo {

namespace {

const std::string& address_for_platform(const std::string& ios, const std::string& web, const std::string& android) {
  const std::string_view platform = device::platform_kind();
  if (platform == "android") return android;
  if (platform == "ios") return ios;
  return web;
}

}  // namespace

std::string server_address(std::string_view path) { return config::get("promo.host") + std::string(path); }

web::WebRequestHandle start_fetch(const std::string& ios, const std::string& web, const std::string& android,
                                  const std::string& error_prefix) {
  const std::string& address = address_for_platform(ios, web, android);
  // An address without a scheme stops here: with an empty host it is only a path such as
  // "/corvaneads/cv_ios_icon.xml".
  if (!address.starts_with("https://") && !address.starts_with("http://")) {
    log::info(error_prefix + "no promotion server set (setting promo.host), catalogue address \"" + address + "\"");
    return nullptr;
  }
  return ads::AdsRuntime::instance().web().get(address);
}

std::optional<std::vector<xml::Node>> read_fetched(const web::WebRequest& request, int32_t& countAds,
                                                   const std::string& error_prefix) {
  if (!request.ok()) {
    log::info(error_prefix + request.error());
    return std::nullopt;
  }
  std::string fault;
  auto catalogue = parse_catalogue(request.text(), request.url(), fault);
  // read_count runs only on a parsed catalogue; both report through the same fault string, so one
  // log line serves either failure.
  if (!catalogue || !read_count(catalogue->counts, countAds, fault)) {
    log::info(error_prefix + fault);
    return std::nullopt;
  }
  return std::move(catalogue->games);
}

PickEnd read_and_pick(const web::WebRequest& request, const Rotation& rotation,
                      const std::function<void()>& show_pick) {
  auto games = read_fetched(request, rotation.countAds, rotation.error_prefix);
  if (!games) return PickEnd::fault;
  Pick pick;
  auto keep = [&] {
    rotation.promoText = pick.promoText;
    rotation.thumbURL = pick.thumbURL;
    rotation.link = pick.link;
  };
  std::string fault;
  const PickEnd end = pick_promotion(
      *games, rotation.pickGame, rotation.countAds, device::package_name(), pick,
      [&] {
        // Kept before show_pick runs, because the callback reads the caller's fields, such as
        // thumbURL, and not pick.
        keep();
        show_pick();
      },
      fault);
  if (end == PickEnd::fault) log::info(rotation.error_prefix + fault);
  if (end == PickEnd::this_game) keep();
  return end;
}

void log_picture_failure(const web::WebRequest& download, const std::string& error_prefix) {
  if (!download.ok()) log::info(error_prefix + download.url() + ": " + download.error());
}

}  // namespace cy::promo
