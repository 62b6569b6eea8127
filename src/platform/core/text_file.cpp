/*
 * Reads a whole file byte for byte and counts successful opens in an atomic counter.
 */
#include "platform/core/text_file.hpp"

#include <atomic>
#include <fstream>
#include <sstream>

namespace cy {
namespace {
std::atomic<std::size_t> files_read{0};
}

std::optional<std::string> read_text_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  files_read.fetch_add(1, std::memory_order_relaxed);
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file passes this test and gives an empty string, not nullopt.
  if (in.bad()) return std::nullopt;
  return std::move(text).str();
}

std::size_t text_files_read() { return files_read.load(std::memory_order_relaxed); }

}  // namespace cy
