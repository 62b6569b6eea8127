#pragma once
// Limits every web request runs under. Certificates are always verified; there is no switch to turn it off.
#include <chrono>
#include <cstdint>
#include <string>

namespace cy::web {

struct WebSettings {
  std::chrono::milliseconds connect_timeout{10'000};
  // The whole request, redirects included; a server that never finishes its answer runs into it.
  std::chrono::milliseconds total_timeout{30'000};
  std::int64_t max_body_bytes = 8 * 1024 * 1024;
  int max_redirects = 5;
  // Pictures that would decode to more pixels than this are refused before decoding.
  std::int64_t max_picture_pixels = 4096 * 4096;
  std::string user_agent = "CraneYard/1.0";
};

}  // namespace cy::web
