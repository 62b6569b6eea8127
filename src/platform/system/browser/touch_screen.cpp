#include <emscripten.h>

#include "platform/system/device.hpp"

namespace cy::device {

// A coarse primary pointer is a finger; a laptop with a touch screen keeps its mouse. Runs under
// node have no window.
bool touch_screen() {
  return EM_ASM_INT({
           if (typeof window != 'object' || !window.matchMedia) return 0;
           return window.matchMedia('(pointer: coarse)').matches ? 1 : 0;
         }) != 0;
}

}  // namespace cy::device
