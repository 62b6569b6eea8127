// craneyard: starts the game, windowed or headless.
#include <cstdio>

#include "app/game.hpp"
#include "app/options.hpp"

int main(int argc, char** argv) {
  using namespace cy;
  Options opt;
  std::string error;
  if (!parse_options(argc, argv, opt, error)) {
    std::fprintf(stderr, "craneyard: %s\n%s", error.c_str(), usage().c_str());
    return 2;
  }
  if (opt.help) {
    std::printf("%s", usage().c_str());
    return 0;
  }
  return run_game(opt);
}
