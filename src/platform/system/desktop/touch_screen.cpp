/*
 * A constant answer: here the level list follows the mouse.
 */
#include "platform/system/device.hpp"

namespace cy::device {

bool touch_screen() { return false; }

}  // namespace cy::device
