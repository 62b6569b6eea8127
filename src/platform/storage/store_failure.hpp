#pragma once
// Names what went wrong with the settings store file, from SQLite's result code and the system's
// error number, in words a player can act on.
#include <string>
#include <string_view>

namespace cy::storage {

enum class Cause { lock, permission, full_disk, damage, other };

struct Failure {
  Cause cause;
  std::string text;  // e.g. "the disk is full (database or disk is full; No space left on device)"
};

Failure describe_failure(int sqlite_code, int system_errno, std::string_view sqlite_message);
// A file operation of our own (not SQLite's) that failed with `system_errno`.
Failure describe_system_error(int system_errno);
// The cause's name in the trace: "lock", "permission", "full_disk", "damage", "other".
std::string_view cause_name(Cause cause);

}  // namespace cy::storage
