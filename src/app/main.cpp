// craneyard: starts the game, windowed or headless.
#include "app/game.hpp"
#include "app/options.hpp"

int main(int argc, char** argv) {
  cy::Options opt;
  if (const auto code = cy::read_command_line(argc, argv, opt)) return *code;
  return cy::run_game(opt);
}
