#pragma once
// Runs a piece of a test in a forked child that may see the file system differently from the test
// itself, without privileges: with its own mounts (a tiny tmpfs for a full disk, a read-only bind
// mount) or as a user that may not write files it does not own.
#include <functional>
#include <optional>
#include <string>

namespace cy::testing {

enum class Isolation {
  own_mounts,    // a user and mount namespace of its own: `mount_tmpfs` and `mount_read_only` work
  unprivileged,  // as the user "nobody" when the test runs as root, else as the test's own user
};

// `body` returns a short report that the test then checks. Nothing when the child could not be set
// up (no user namespaces here): the caller skips its test.
std::optional<std::string> run_isolated(Isolation isolation, const std::function<std::string()>& body);

// Inside an own_mounts child. Each returns an empty string or what failed.
std::string mount_tmpfs(const std::string& dir, const std::string& size);
std::string mount_read_only(const std::string& dir);
// Writes zeros into `file` until the file system is full.
void fill_disk(const std::string& file);

// Whether own_mounts children can be made here (`unshare -rm` works for the game binary's runs too).
bool own_mounts_available();

}  // namespace cy::testing
