// Browser build only: WebGL 2 is GLES 3.0, whose functions the page links directly; the
// desktop build loads the same entry points through libepoxy.
#pragma once
#include <GLES3/gl3.h>
