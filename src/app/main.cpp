// craneyard: starts the game, windowed or headless.
#include "app/designer_tools.hpp"
#include "app/game.hpp"
#include "app/options.hpp"

int main(int argc, char** argv) {
  cy::Options opt;
  if (const auto code = cy::read_command_line(argc, argv, opt)) return *code;
  if (cy::wants_designer_tool(opt)) return cy::run_designer_tool(opt);
  return cy::run_game(opt);
}
