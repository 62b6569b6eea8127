/*
 * Turns a failed SQLite or system call into a Failure: a Cause the program can branch on and a
 * sentence for the player. SQLite's result code decides first, and the system's error number is
 * consulted only where that code leaves the cause open. Nothing is remembered between calls, so
 * the error number comes in as an argument.
 */
#include "platform/storage/store_failure.hpp"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

namespace cy::storage {
namespace {

Cause cause_of_errno(int err) {
  switch (err) {
    case ENOSPC:
    case EDQUOT:
      return Cause::full_disk;
    case EACCES:
    case EPERM:
    case EROFS:
      return Cause::permission;
    default:
      return Cause::other;
  }
}

Cause cause_of(int code, int err) {
  // The low byte is SQLite's primary code; extended codes add detail above it. SQLITE_IOERR_WRITE
  // is 778, and 778 & 0xff is 10, SQLITE_IOERR.
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Cause::lock;
    case SQLITE_FULL:
      return Cause::full_disk;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return Cause::damage;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return Cause::permission;
    default:
      // SQLITE_IOERR and SQLITE_CANTOPEN end up here: ENOSPC then gives full_disk, and an error
      // number of 0 gives other.
      return cause_of_errno(err);
  }
}

// The system's error number says something only when SQLite failed at a file operation; after
// other failures it may be left over from an earlier one.
bool errno_applies(int code) {
  switch (code & 0xff) {
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_READONLY:
      return true;
    default:
      return false;
  }
}

std::string_view words(Cause cause) {
  switch (cause) {
    case Cause::lock:
      return "it is locked by another process";
    case Cause::permission:
      return "the file or its folder is read-only or may not be written by this user";
    case Cause::full_disk:
      return "the disk is full";
    case Cause::damage:
      return "the file is damaged";
    case Cause::other:
      break;
  }
  // Cause::other breaks out to here. With no default label, the compiler can warn when a new Cause
  // has no words yet.
  return "an unexpected error";
}

}  // namespace

Failure describe_failure(int sqlite_code, int system_errno, std::string_view sqlite_message) {
  // Zero means no system error was recorded; without this test the text would end in a meaningless
  // strerror(0).
  const bool with_errno = system_errno != 0 && errno_applies(sqlite_code);
  const Cause cause = cause_of(sqlite_code, with_errno ? system_errno : 0);
  std::string detail(sqlite_message);
  if (with_errno) detail += std::string("; ") + std::strerror(system_errno);
  return {cause, std::string(words(cause)) + " (" + detail + ")"};
}

Failure describe_system_error(int system_errno) {
  const Cause cause = cause_of_errno(system_errno);
  return {cause, std::string(words(cause)) + " (" + std::strerror(system_errno) + ")"};
}

std::string_view cause_name(Cause cause) {
  switch (cause) {
    case Cause::lock:
      return "lock";
    case Cause::permission:
      return "permission";
    case Cause::full_disk:
      return "full_disk";
    case Cause::damage:
      return "damage";
    case Cause::other:
      break;
  }
  return "other";
}

}  // namespace cy::storage
