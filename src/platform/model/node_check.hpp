#pragma once
// Checks, while a scene loads, that a model file has the node a scene object draws. Each file's
// outline (names and hierarchy only) is read once per run and again when the file changes.
#include <string>

namespace cy::model {

// Why `file` (shown to the designer as `shown_as`) cannot provide `node`, or "".
std::string node_problem(const std::string& file, const std::string& shown_as, const std::string& node);

}  // namespace cy::model
