# The browser build (Emscripten, configured by scripts/web): the same game sources against the
# libraries scripts/web-deps built from Debian's sources, WebGL 2, and the assets packed beside
# the .wasm. Sets CY_PLATFORM_LIBS for src/.
if(NOT CY_WEB_DEPS)
  message(FATAL_ERROR "CY_WEB_DEPS must name the folder scripts/web-deps built (scripts/web sets it)")
endif()

# GCC's -Wshadow=local, one of the desktop's warnings, is unknown to Emscripten's clang.
get_directory_property(CY_COMPILE_OPTIONS COMPILE_OPTIONS)
list(REMOVE_ITEM CY_COMPILE_OPTIONS -Wshadow=local)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "${CY_COMPILE_OPTIONS}")

# Emscripten's libc++ lacks a few C++20 pieces; the headers in src/compat/web stand in for them.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/src/compat/web)
# Its clang warns at every co_await that the experimental coroutines go away in LLVM 15; this
# Emscripten is the one Debian ships, and the stand-in goes with it.
add_compile_options(-Wno-deprecated-experimental-coroutine)

add_library(cy_web_libs INTERFACE)
target_include_directories(cy_web_libs SYSTEM INTERFACE ${CY_WEB_DEPS}/include ${CY_WEB_DEPS}/include/SDL2
                                                        ${CY_WEB_DEPS}/include/bullet ${CY_WEB_DEPS}/header-only)
target_link_libraries(cy_web_libs INTERFACE
  ${CY_WEB_DEPS}/lib/libBulletSoftBody.a ${CY_WEB_DEPS}/lib/libBulletDynamics.a
  ${CY_WEB_DEPS}/lib/libBulletCollision.a ${CY_WEB_DEPS}/lib/libLinearMath.a
  ${CY_WEB_DEPS}/lib/libSDL2.a ${CY_WEB_DEPS}/lib/libpugixml.a ${CY_WEB_DEPS}/lib/libsqlite3.a)
# The game throws and catches its own errors (bad scene files, a missing GL context...).
target_compile_options(cy_web_libs INTERFACE -fexceptions)
target_link_options(cy_web_libs INTERFACE -fexceptions)
set(CY_PLATFORM_LIBS cy_web_libs)
set(CY_STB_INCLUDE_DIR ${CY_WEB_DEPS}/header-only/stb)

# Link settings of the page program (craneyard.js + .wasm + .data).
set(CY_WEB_LINK_OPTIONS
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sFETCH=1 -lidbfs.js -sFORCE_FILESYSTEM=1
  -sENVIRONMENT=web,node -sINVOKE_RUN=0 -sEXIT_RUNTIME=0
  "-sEXPORTED_RUNTIME_METHODS=['callMain','FS']"
  -sMINIFY_HTML=0
  # The assets, the bot's recordings (for ?autoplay) and the fonts the skin names
  # (assets/ui/skin.json), at the paths the game reads.
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/tests/levels@/tests/levels"
  "SHELL:--preload-file /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
  "SHELL:--preload-file /usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf@/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf"
  "SHELL:--preload-file /usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf@/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"
  # Editors' schema files are for designers' tools, not read by the game.
  "SHELL:--exclude-file *.cpp" "SHELL:--exclude-file *.hpp" "SHELL:--exclude-file *.schema.json")
# SDL2 built without threads still calls these two; Emscripten does not pull them in itself.
# Given in the linker flags' string: the link options would escape the dollars twice.
string(APPEND CMAKE_EXE_LINKER_FLAGS " \"-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['\\$autoResumeAudioContext','\\$dynCall']\"")
