/*
 * Keeps integer settings in memory and saves them to a SQLite table. open reads the stored values
 * into values_, which answers get and has; set and delete_all change it at once and also queue the
 * change, and flush writes the queue in one transaction. An open db_ is also the sign that this
 * run saves: after a failed open it is null, the settings still work in memory, and flush does
 * nothing. A damaged file is moved aside for a fresh one, while a locked or unreadable file stays
 * where it is.
 */
#include "platform/storage/settings_store.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"
#include "platform/core/trace.hpp"
#include "platform/storage/damaged_copy.hpp"

namespace cy {
namespace fs = std::filesystem;
using storage::Cause;

namespace {

constexpr const char* kNoSaving = "; this run does not save progress and leaves the file as it is";

// The low byte of an extended result code is the primary code: 267, a special case of
// SQLITE_CORRUPT, gives 267 & 0xff = 11, which is SQLITE_CORRUPT.
bool is_damage(int code) { return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB; }

// The folder and an empty file are made here rather than by SQLite, whose own attempt ends with a
// second, read-only open that hides why the first one failed. Returns the system's error number.
int create_if_absent(const std::string& path) {
  std::error_code ec;
  const fs::path file(path);
  if (fs::exists(file, ec)) return 0;
  // create_directories also returns false when the folder already exists, so only the error code
  // tells a failure.
  if (file.has_parent_path() && !fs::create_directories(file.parent_path(), ec) && ec) return ec.value();
  // If another process creates the file between the check and this call, O_EXCL makes the open
  // fail with EEXIST, which counts as success.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return errno == EEXIST ? 0 : errno;
  ::close(fd);
  return 0;
}

// keep_value asks only about values that are not integers, so NULL is what remains for the default
// case.
std::string type_name(int type) {
  switch (type) {
    case SQLITE_FLOAT:
      return "a real number";
    case SQLITE_TEXT:
      return "text";
    case SQLITE_BLOB:
      return "binary data";
    default:
      return "empty (NULL)";
  }
}

}  // namespace

SettingsStore& SettingsStore::instance() {
  static SettingsStore store;
  return store;
}

// The last flush happens here, which for the shared instance is at program exit. on_flushed can
// still be called then, so whatever it uses must be alive.
SettingsStore::~SettingsStore() { close(); }

std::string SettingsStore::default_data_dir() {
  // A variable that is set but empty counts as unset. With neither variable the folder is relative
  // to the working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "craneyard").string();
  if (const char* home = std::getenv("HOME"); home && *home)
    return (fs::path(home) / ".local" / "share" / "craneyard").string();
  return "craneyard-data";
}

bool SettingsStore::open(const std::string& path) {
  // Must come first: it flushes the queued changes to the previous file, before path_ and the
  // queue are reset for the new one.
  close();
  path_ = path;
  values_.clear();
  pending_.clear();
  pending_delete_all_ = false;
  flush_failing_.reset();
  const std::string store = "settings store " + path;

  if (!create_file()) return false;
  int rc = open_and_read();
  std::string copy;
  if (is_damage(rc)) {
    // The message is read from the connection, so it has to be taken before the connection is
    // closed.
    const storage::Failure damage = last_failure(rc);
    close_without_saving();
    // Some rows may have been read before the damage showed; they do not carry over into the fresh
    // store.
    values_.clear();
    int err = 0;
    const std::optional<std::string> moved = storage::move_aside(path, err);
    if (!moved) {
      log::error(store + ": " + damage.text +
                 ", and it could not be moved aside: " + storage::describe_system_error(err).text + kNoSaving);
      report_open(false, "", Cause::damage);
      return false;
    }
    copy = *moved;
    log::error(store + ": " + damage.text + "; moved it to " + copy + " and started a fresh store");
    if (!create_file()) return false;
    // The fresh store gets one try. If that fails too, even through damage, it is handled below as
    // an ordinary failure.
    rc = open_and_read();
  }
  if (rc != SQLITE_OK) {
    const storage::Failure f = last_failure(rc);
    close_without_saving();
    values_.clear();
    log::error(store +
               (f.cause == Cause::lock ? " is still locked by another process after waiting " +
                                             std::to_string(busy_timeout_.count()) + " ms"
                                       : ": cannot read it: " + f.text) +
               kNoSaving + "; playing from the defaults");
    report_open(false, copy, f.cause);
    return false;
  }
  // Reading succeeds while another process holds the write lock; this run must not overwrite it.
  rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  // The lock was taken only to see whether it can be had, so it is given back at once. Nothing was
  // written.
  if (rc == SQLITE_OK) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  } else if (last_failure(rc).cause == Cause::lock) {
    // Unlike the failure above, the values read are complete and are kept; only saving is given
    // up.
    close_without_saving();
    log::error(store + " is being written by another process, still after waiting " +
               std::to_string(busy_timeout_.count()) + " ms" + kNoSaving + "; playing from the values read");
    report_open(false, copy, Cause::lock);
    return false;
  }  // any other problem writing shows, named, at the first flush
  report_open(true, copy, std::nullopt);
  return true;
}

bool SettingsStore::create_file() {
  const int err = create_if_absent(path_);
  if (err == 0) return true;
  const storage::Failure f = storage::describe_system_error(err);
  log::error("cannot create the settings store " + path_ + ": " + f.text + "; this run does not save progress");
  report_open(false, "", f.cause);
  return false;
}

int SettingsStore::open_and_read() {
  // There is no create flag, as create_file has already made the file. SQLite usually hands back a
  // connection even when opening fails, so db_ must be closed in that case as well.
  const int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
  if (rc != SQLITE_OK) return rc;
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, static_cast<int>(busy_timeout_.count()));
  // FULL makes SQLite sync to disk at each commit, so saved progress survives a power cut.
  sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  return read_values();
}

int SettingsStore::read_values() {
  // A new, empty file has no table yet; the first flush makes it.
  sqlite3_stmt* stmt = nullptr;
  int rc =
      sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_master WHERE type='table' AND name='settings'", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(stmt);
  sqlite3_finalize(stmt);
  if (rc == SQLITE_DONE) return SQLITE_OK;
  if (rc != SQLITE_ROW) return rc;

  rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM settings", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  // A row whose key is NULL is skipped. The loop also ends on an error, which is returned once the
  // statement is finalized.
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
    if (const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) keep_value(key, stmt);
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Only a 32-bit integer is a value; anything else reads as the caller's default, never narrowed.
void SettingsStore::keep_value(const char* key, sqlite3_stmt* stmt) {
  const std::string where = "settings store " + path_ + ": the value of \"" + key + "\" is ";
  const int type = sqlite3_column_type(stmt, 1);
  if (type != SQLITE_INTEGER) {
    log::error(where + type_name(type) + ", not an integer; it reads as its default");
    return;
  }
  const sqlite3_int64 value = sqlite3_column_int64(stmt, 1);
  // 3000000000 is above INT32_MAX, 2147483647, so it is logged and left out, and get returns the
  // caller's fallback.
  if (value < INT32_MIN || value > INT32_MAX) {
    log::error(where + std::to_string(value) + ", outside the 32-bit range; it reads as its default");
    return;
  }
  values_[key] = static_cast<int>(value);
}

// Describes the latest error on the connection, so call it before any other SQLite call replaces
// that error. Without a connection only the general text for the code is available.
storage::Failure SettingsStore::last_failure(int code) const {
  if (!db_) return storage::describe_failure(code, 0, sqlite3_errstr(code));
  return storage::describe_failure(code, sqlite3_system_errno(db_), sqlite3_errmsg(db_));
}

void SettingsStore::report_open(bool saving, const std::string& copy, std::optional<Cause> cause) {
  nlohmann::json fields = {{"op", "open"}, {"saving", saving}};
  if (!copy.empty()) fields["copy"] = copy;
  if (cause) fields["cause"] = storage::cause_name(*cause);
  trace::event("store", fields);
}

void SettingsStore::close_without_saving() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

void SettingsStore::close() {
  if (!db_) return;
  flush();
  close_without_saving();
}

int SettingsStore::get(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

bool SettingsStore::has(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::set(std::string_view key, int value) {
  values_[std::string(key)] = value;
  // Setting a key several times before a flush writes only its last value.
  pending_[std::string(key)] = value;
}

void SettingsStore::delete_all() {
  values_.clear();
  // Changes queued earlier would be wiped anyway. Those made later are written after the delete:
  // set a, delete_all, set b leaves only b in the table.
  pending_.clear();
  pending_delete_all_ = true;
}

void SettingsStore::flush() {
  if (!db_ || (pending_.empty() && !pending_delete_all_)) return;
  const int rc = write_pending();
  if (rc == SQLITE_OK) {
    trace::event("store", {{"op", "flushed"}});
    if (flush_failing_) log::info("saved progress to " + path_ + " again");
    flush_failing_.reset();
    pending_.clear();
    pending_delete_all_ = false;
    // The queue is already empty here, so a set made inside the callback is kept for the next
    // flush.
    if (on_flushed) on_flushed();
    return;
  }
  // Taken before the rollback, which would replace the error on the connection.
  const storage::Failure f = last_failure(rc);
  // Autocommit is off only inside a transaction. If BEGIN failed, or SQLite has already rolled
  // back by itself, there is nothing to undo.
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  trace::event("store", {{"op", "failed"}, {"cause", storage::cause_name(f.cause)}});
  // A failure is logged only when its cause differs from the last one, so a full disk does not add
  // a line at every flush. The trace gets each failure.
  if (flush_failing_ != f.cause)
    log::error("cannot save progress to " + path_ + ": " + f.text +
               "; this run keeps its changes and saves them at the next flush that succeeds");
  flush_failing_ = f.cause;  // the changes stay pending
}

// One transaction; the trace's "write" line names what it commits, just before the commit.
int SettingsStore::write_pending() {
  auto exec = [this](const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); };
  // IMMEDIATE takes the write lock at the start, so waiting for another process happens here and
  // not halfway through the changes.
  int rc = exec("BEGIN IMMEDIATE");
  if (rc == SQLITE_OK)
    rc = exec("CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)");
  if (rc == SQLITE_OK && pending_delete_all_) rc = exec("DELETE FROM settings");
  sqlite3_stmt* stmt = nullptr;
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO settings(key, value) VALUES(?, ?)", -1, &stmt, nullptr);
  for (auto it = pending_.begin(); rc == SQLITE_OK && it != pending_.end(); ++it) {
    sqlite3_bind_text(stmt, 1, it->first.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(stmt, 2, it->second);
    rc = sqlite3_step(stmt);
    // A finished insert reports SQLITE_DONE; it is turned into SQLITE_OK so that the loop goes on
    // to the next value.
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    sqlite3_reset(stmt);
  }
  // Runs on failure too, so the statement is gone before flush rolls back. Finalizing a null
  // statement is harmless.
  sqlite3_finalize(stmt);
  if (rc != SQLITE_OK) return rc;
  trace::event("store", {{"op", "write"}, {"values", pending_}, {"cleared", pending_delete_all_}});
  // If the commit fails, the "write" line is already in the trace, and flush adds a "failed" line
  // after it.
  return exec("COMMIT");
}

}  // namespace cy
