#pragma once
// A whole file read into memory; none when it cannot be opened or read.
#include <cstddef>
#include <optional>
#include <string>

namespace cy {

std::optional<std::string> read_text_file(const std::string& path);

// How many files read_text_file has opened in this process: the loaders' tests and benchmarks
// see from it how often a load goes to the disk.
std::size_t text_files_read();

}  // namespace cy
