#include "monetisation/promo_fetch.hpp"

#include "monetisation/promo_catalogue.hpp"
#include "platform/core/log.hpp"
#include "platform/services/ads_runtime.hpp"

namespace cy::promo {

web::WebRequestHandle start_fetch(const std::string& address, const std::string& error_prefix) {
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
  if (!catalogue || !read_count(catalogue->counts, countAds, fault)) {
    log::info(error_prefix + fault);
    return std::nullopt;
  }
  return std::move(catalogue->games);
}

void log_picture_failure(const web::WebRequest& download, const std::string& error_prefix) {
  if (!download.ok()) log::info(error_prefix + download.url() + ": " + download.error());
}

}  // namespace cy::promo
