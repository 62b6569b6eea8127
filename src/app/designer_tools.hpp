#pragma once
// The runs that only look at the game's data and quit: --list-components, --list-controls and --check.
#include "app/options.hpp"

namespace cy {

// Whether the options ask for one of them.
bool wants_designer_tool(const Options& options);
// Runs it; returns the process exit code (--check: 1 when any file has a problem).
int run_designer_tool(const Options& options);

}  // namespace cy
