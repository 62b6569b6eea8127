#pragma once
// The settings store: integers under string keys, kept on disk in SQLite. Setting changes memory;
// flush commits every pending change in one synchronous transaction. Until `open` is called the
// store lives in memory only (tests).
//
// The store never puts the player's saved progress at risk: a file that is locked by another
// process (still after waiting), or that cannot be read, is left as it is and the run does not
// save; only a file that SQLite finds damaged is moved aside (to a numbered copy) for a fresh one.
// A save that fails (read-only folder, full disk) keeps its changes and tries again at the next
// flush. Each problem is logged once, naming its cause.
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/store_failure.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace cy {

class SettingsStore {
 public:
  static SettingsStore& instance();

  SettingsStore() = default;
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // Opens (or creates) the store file and reads it. Returns whether this run saves to the file;
  // when not, the store keeps working in memory with the values it could read (or none).
  bool open(const std::string& path);
  void close();  // flushes first
  const std::string& path() const { return path_; }
  bool saving() const { return db_ != nullptr; }
  // How long a locked file is waited for, at opening and at each flush.
  void set_busy_timeout(std::chrono::milliseconds wait) { busy_timeout_ = wait; }

  int get(std::string_view key, int fallback = 0) const;
  bool has(std::string_view key) const;
  void set(std::string_view key, int value);
  void delete_all();
  void flush();

  // Runs after each flush that wrote changes (a browser copies the file to its own storage).
  std::function<void()> on_flushed;

  // The default file: $XDG_DATA_HOME/craneyard/settings.db (or ~/.local/share/...).
  static std::string default_data_dir();

 private:
  int open_and_read();
  int read_values();
  void keep_value(const char* key, sqlite3_stmt* stmt);
  void close_without_saving();
  storage::Failure last_failure(int code) const;
  void report_open(bool saving, const std::string& copy, std::optional<storage::Cause> cause);
  bool create_file();
  int write_pending();

  sqlite3* db_ = nullptr;
  std::string path_;
  std::chrono::milliseconds busy_timeout_{2000};
  std::map<std::string, int, std::less<>> values_;
  std::map<std::string, int, std::less<>> pending_;
  bool pending_delete_all_ = false;
  std::optional<storage::Cause> flush_failing_;  // the cause already logged for failing flushes
};

}  // namespace cy
