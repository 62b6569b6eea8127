#pragma once
// Shows a checked http or https address to the player: the system browser on the desktop, a new
// tab when the game itself runs in a page. Failures are logged; the game goes on.
#include <string>

namespace cy::device {
void launch_browser(const std::string& url);
}
