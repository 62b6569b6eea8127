#pragma once
// A whole file read into memory; none when it cannot be opened or read.
#include <optional>
#include <string>

namespace cy {

std::optional<std::string> read_text_file(const std::string& path);

}  // namespace cy
