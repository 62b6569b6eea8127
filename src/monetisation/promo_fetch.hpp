#pragma once
// Fetching a promotion catalogue for the components that read one: start the request, and once it has
// finished, log a request error or a fault of the document with the component's prefix
// ("Tovik icon ERROR: ") or hand over the entries with the count read.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "monetisation/promo_catalogue.hpp"
#include "platform/web/web_request.hpp"
#include "platform/xml/xml_document.hpp"

namespace cy::promo {

// The promotion server's address of `path` ("/corvaneads/cv_ios_icon.xml"); the host is setting promo.host.
std::string server_address(std::string_view path);

// Requests the catalogue of the platform the game runs on (the desktop is neither phone store).
// Nothing, after a log line, when that address is not a web address (no promotion server set).
web::WebRequestHandle start_fetch(const std::string& ios, const std::string& web, const std::string& android,
                                  const std::string& error_prefix);
std::optional<std::vector<xml::Node>> read_fetched(const web::WebRequest& request, int32_t& countAds,
                                                   const std::string& error_prefix);

// What a promotion component (the interstitial, the icon) keeps of its catalogue: the rotation counter,
// the entry count and the current pick.
struct Rotation {
  std::string error_prefix;
  double& pickGame;
  int32_t& countAds;
  std::string& promoText;
  std::string& thumbURL;
  std::string& link;
};
// Reads a finished catalogue request and picks the next game in rotation into `rotation`: each pick of
// another game is kept and `show_pick` runs; a pick of this app is kept and ends the scan
// (PickEnd::this_game). A failed request or a fault of the document is logged: PickEnd::fault.
PickEnd read_and_pick(const web::WebRequest& request, const Rotation& rotation, const std::function<void()>& show_pick);

// The line for a picture download that failed; nothing for one that succeeded.
void log_picture_failure(const web::WebRequest& download, const std::string& error_prefix);

}  // namespace cy::promo
