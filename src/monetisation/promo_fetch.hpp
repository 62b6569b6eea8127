#pragma once
// Fetching a promotion catalogue for the components that read one: start the request, and once it has
// finished, log a request error or a fault of the document with the component's prefix
// ("Tovik icon ERROR: ") or hand over the entries with the count read.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
// The line for a picture download that failed; nothing for one that succeeded.
void log_picture_failure(const web::WebRequest& download, const std::string& error_prefix);

}  // namespace cy::promo
