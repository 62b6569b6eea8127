#include "app/run_loops.hpp"

namespace cy {

// A page always has its canvas; runs under node pass --headless.
bool display_available() { return true; }

}  // namespace cy
