#include "platform/storage/damaged_copy.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace cy::storage {
namespace {

// Gives `from` the name `to` only if `to` is free. A hard link fails atomically when the name is
// taken; where the file system has no hard links, a check before the rename has to do.
bool move_without_replacing(const std::string& from, const std::string& to, int& error) {
  if (::link(from.c_str(), to.c_str()) == 0) {
    if (::unlink(from.c_str()) == 0) return true;
    error = errno;
    ::unlink(to.c_str());
    return false;
  }
  error = errno;
  if (error == EEXIST) return false;
  if (error != EPERM && error != ENOSYS && error != EOPNOTSUPP && error != EMLINK) return false;
  std::error_code ec;
  if (std::filesystem::exists(to, ec)) {
    error = EEXIST;
    return false;
  }
  if (std::rename(from.c_str(), to.c_str()) == 0) return true;
  error = errno;
  return false;
}

}  // namespace

std::optional<std::string> move_aside(const std::string& file, int& error) {
  for (int n = 1;; ++n) {
    const std::string copy = file + ".damaged-" + std::to_string(n);
    std::error_code ec;
    if (std::filesystem::exists(copy + "-journal", ec)) continue;
    if (move_without_replacing(file, copy, error)) {
      // A journal left beside the damaged file would be played into the fresh one: it goes along.
      if (std::filesystem::exists(file + "-journal", ec)) {
        int journal_error = 0;
        move_without_replacing(file + "-journal", copy + "-journal", journal_error);
      }
      return copy;
    }
    if (error != EEXIST) return std::nullopt;
  }
}

}  // namespace cy::storage
