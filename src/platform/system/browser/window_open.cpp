#include <emscripten.h>

#include "platform/core/log.hpp"
#include "platform/system/launch_browser.hpp"

// noopener: the opened page gets no handle back to the game's page.
EM_JS(int, cy_window_open, (const char* url), { return window.open(UTF8ToString(url), '_blank', 'noopener') ? 1 : 0; });

namespace cy::device {

void launch_browser(const std::string& url) {
  if (!cy_window_open(url.c_str())) log::info("the browser blocked opening " + url + " (pop-ups are off)");
}

}  // namespace cy::device
