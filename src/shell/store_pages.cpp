/*
 * Joins two settings into the developer page's address, escaping only the account name.
 */
#include "shell/store_pages.hpp"

#include <cctype>

#include "platform/services/config.hpp"

namespace cy {
namespace {
// Percent-encodes a query value (the account name may hold spaces).
std::string encode_query_value(const std::string& s) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // Unsigned, as isalnum and the table index need a value not below zero. A space, 0x20, splits
  // into 2 and 0 and becomes "%20".
  for (unsigned char c : s) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}
}  // namespace

std::string developer_page_url() {
  return config::get("store.developer_page") + "?id=" + encode_query_value(config::get("store.developer_account"));
}

}  // namespace cy
