#pragma once
// Device services: the package name, the platform kind, the debug-build flag, opening an address in
// the system browser, fullscreen, screen sleep and the activity indicator.
#include <string>
#include <string_view>
#include <vector>

namespace cy::device {

const std::string& package_name();
void set_package_name(std::string name);
// "desktop": every platform other than the phone stores.
const char* platform_kind();
bool is_debug_build();
// Whether the player's main pointer is a finger (phones and tablets): the level list then follows
// touches rather than the mouse. A page asks the browser for a coarse primary pointer; the desktop
// programs have none.
bool touch_screen();

// Opens an http or https address in the system browser, started without a shell. Anything else is
// refused with a log line. When browsers are off (headless runs, tests) the request is only logged
// and traced. Returns whether the address was accepted.
bool open_url(std::string_view url);
void set_browser_enabled(bool enabled);
const std::vector<std::string>& opened_urls();  // every accepted address of this run

// Whether the game wants the whole screen: a window follows the wish before its next frame (F11
// flips it); runs without a window only keep it.
void set_fullscreen(bool fullscreen);
bool fullscreen();

void set_screen_sleep(bool allowed);
bool screen_sleep_allowed();
void set_activity_indicator(bool shown);
bool activity_indicator_shown();

}  // namespace cy::device
