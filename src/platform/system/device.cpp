/*
 * Keeps the device wishes in process-wide variables and decides which addresses may leave the
 * program. The setters only store a value for others to read back. An address passes the check, is
 * recorded and traced, and then is either launched or merely logged. Nothing here locks, so calls
 * from several threads would need their own ordering.
 */
#include "platform/system/device.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"
#include "platform/core/trace.hpp"
#include "platform/system/launch_browser.hpp"

namespace cy::device {
namespace {
std::string g_package = "com.craneyard.game";
// Off until set_browser_enabled(true), so by default an accepted address is only logged.
bool g_browser = false;
bool g_fullscreen = false;
bool g_sleep_allowed = true;
bool g_indicator = false;
std::vector<std::string> g_opened;

bool is_web_address(std::string_view url) {
  const bool scheme = url.starts_with("https://") || url.starts_with("http://");
  // No control characters or spaces: the address goes to another program as one argument.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
  return scheme && url.size() > (url.starts_with("https://") ? 8u : 7u);
}
}  // namespace

const std::string& package_name() { return g_package; }
void set_package_name(std::string name) { g_package = std::move(name); }
const char* platform_kind() { return "desktop"; }

bool is_debug_build() {
#ifdef NDEBUG
  return false;
#else
  return true;
#endif
}

bool open_url(std::string_view url) {
  if (!is_web_address(url)) {
    log::error("refused to open \"" + std::string(url) + "\": only http and https addresses are opened");
    return false;
  }
  // Recorded before the launch, so the list holds accepted addresses whether or not a browser
  // appears; repeats are kept.
  g_opened.emplace_back(url);
  trace::event("open_url", {{"url", std::string(url)}});
  if (!g_browser) {
    log::info("open address: " + std::string(url));
    return true;
  }
  launch_browser(std::string(url));
  return true;
}

void set_browser_enabled(bool enabled) { g_browser = enabled; }
const std::vector<std::string>& opened_urls() { return g_opened; }
void set_fullscreen(bool fullscreen) { g_fullscreen = fullscreen; }
bool fullscreen() { return g_fullscreen; }
void set_screen_sleep(bool allowed) { g_sleep_allowed = allowed; }
bool screen_sleep_allowed() { return g_sleep_allowed; }
void set_activity_indicator(bool shown) { g_indicator = shown; }
bool activity_indicator_shown() { return g_indicator; }

}  // namespace cy::device
