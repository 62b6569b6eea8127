// craneyard in a page: main starts the game and returns; the browser then calls one frame per
// animation frame. The game's options come from the page (?level=N, ?autoplay). The player's
// progress lives in IndexedDB: the page mounts it before main, and every save is written back.
#include <emscripten.h>

#include <cstdio>
#include <memory>

#include "app/game.hpp"
#include "app/options.hpp"
#include "platform/storage/settings_store.hpp"

namespace {

std::unique_ptr<cy::RunningGame> g_game;

void run_frame() {
  if (g_game->frame()) return;
  const int code = g_game->finish();
  g_game.reset();
  emscripten_cancel_main_loop();
  std::printf("craneyard: the run ended with code %d\n", code);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace cy;
  Options opt;
  if (const auto exit_code = read_command_line(argc, argv, opt)) return *exit_code;
  opt.verbose = true;  // the page's console is the developer's, and the page's checks read it
  // Runs under node (the wasm build's headless checks) play straight through, as on the desktop.
  if (opt.headless) return run_game(opt);
  SettingsStore::instance().on_flushed = [] {
    EM_ASM({
      FS.syncfs(
          false, function(error) {
            if (error) console.warn('progress not saved to the browser: ' + error);
          });
    });
  };
  int code = 0;
  g_game = RunningGame::start(opt, {}, code);
  if (!g_game) return code;
  // 0: the browser's own frame rate; the loop starts after main returns.
  emscripten_set_main_loop(run_frame, 0, false);
  return 0;
}
