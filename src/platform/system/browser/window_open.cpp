#include <emscripten.h>

#include "platform/core/log.hpp"
#include "platform/system/launch_browser.hpp"

namespace cy::device {

void launch_browser(const std::string& url) {
  // noopener: the opened page gets no handle back to the game's page.
  const int opened = EM_ASM_INT({ return window.open(UTF8ToString($0), '_blank', 'noopener') ? 1 : 0; }, url.c_str());
  if (!opened) log::info("the browser blocked opening " + url + " (pop-ups are off)");
}

}  // namespace cy::device
