/*
 * Forks a child that changes its own view of the file system, runs the body there and sends the
 * returned string back through a pipe. The parent reads to the end of the pipe, reaps the child
 * and turns its exit status into a result: a setup failure comes back as nothing, another failure
 * as text in place of the report. The mount helpers are called from inside such a child, whose
 * mounts go away with its namespace.
 */
#include "isolated_child.hpp"

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

namespace cy::testing {
namespace {

// Differs from the 0 and 1 the child exits with elsewhere, so a failed setup cannot be taken for a
// failed write.
constexpr int kCannotIsolate = 77;

bool write_file(const char* path, const std::string& text) {
  std::ofstream out(path);
  out << text;
  return static_cast<bool>(out.flush());
}

bool enter_own_mounts() {
  // Read before unshare: in the new namespace the ids have no mapping yet and would not be the
  // caller's.
  const uid_t uid = geteuid();
  const gid_t gid = getegid();
  if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
  // Without privileges gid_map can be written only after setgroups is denied. Each map has one
  // entry: id 0 inside is the caller's id outside.
  if (!write_file("/proc/self/setgroups", "deny") ||
      !write_file("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
      !write_file("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
    return false;
  // Private propagation keeps the mounts made later inside this namespace.
  return mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

bool drop_privileges() {
  if (geteuid() != 0) return true;
  const gid_t nobody_group = 65534;
  const uid_t nobody = 65534;
  // The user changes last, because after setuid the process may no longer change its groups.
  return setgroups(0, nullptr) == 0 && setgid(nobody_group) == 0 && setuid(nobody) == 0;
}

}  // namespace

std::optional<std::string> run_isolated(Isolation isolation, const std::function<std::string()>& body) {
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  const pid_t pid = fork();
  if (pid < 0) return std::nullopt;
  if (pid == 0) {
    close(fds[0]);
    const bool ready = isolation == Isolation::own_mounts ? enter_own_mounts() : drop_privileges();
    if (!ready) _exit(kCannotIsolate);
    const std::string report = body();
    for (size_t done = 0; done < report.size();) {
      const ssize_t n = write(fds[1], report.data() + done, report.size() - done);
      if (n <= 0) _exit(1);
      done += static_cast<size_t>(n);
    }
    _exit(0);  // no destructors or exit handlers of the test program in the child
  }
  // With this write end open, the read loop would never see the end of the pipe. Reading comes
  // before waitpid so that a report larger than the pipe's buffer cannot block both processes.
  close(fds[1]);
  std::string report;
  char buf[4096];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) report.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotIsolate) return std::nullopt;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return "the child process failed (status " + std::to_string(status) + ")";
  return report;
}

std::string mount_tmpfs(const std::string& dir, const std::string& size) {
  if (mount("tmpfs", dir.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0) return "";
  return std::string("mount tmpfs: ") + std::strerror(errno);
}

std::string mount_read_only(const std::string& dir) {
  // The first bind call does not apply a read-only flag, so a remount sets it.
  if (mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
      mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
    return std::string("read-only bind mount: ") + std::strerror(errno);
  return "";
}

void fill_disk(const std::string& file) {
  const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  const std::vector<char> zeros(4096, 0);
  while (write(fd, zeros.data(), zeros.size()) > 0) {}
  // The last few bytes of a block may still fit.
  while (write(fd, zeros.data(), 1) > 0) {}
  close(fd);
}

bool own_mounts_available() {
  // Tried with a real child on the first call, then remembered.
  static const bool available = run_isolated(Isolation::own_mounts, [] { return std::string("ok"); }).has_value();
  return available;
}

}  // namespace cy::testing
