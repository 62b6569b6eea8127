#include "platform/storage/settings_store.hpp"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/log.hpp"

namespace cy {
namespace fs = std::filesystem;

SettingsStore& SettingsStore::instance() {
  static SettingsStore store;
  return store;
}

SettingsStore::~SettingsStore() { close(); }

std::string SettingsStore::default_data_dir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "craneyard").string();
  if (const char* home = std::getenv("HOME"); home && *home)
    return (fs::path(home) / ".local" / "share" / "craneyard").string();
  return "craneyard-data";
}

bool SettingsStore::open(const std::string& path) {
  close();
  path_ = path;
  values_.clear();
  pending_.clear();
  pending_delete_all_ = false;
  std::error_code ec;
  if (fs::path(path).has_parent_path()) fs::create_directories(fs::path(path).parent_path(), ec);
  if (open_file() && load_all()) return true;
  // Damaged or unreadable: keep the file for inspection and start afresh.
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  const std::string damaged = path + ".damaged";
  fs::remove(damaged, ec);
  fs::rename(path, damaged, ec);
  log::error("settings store " + path + " is damaged or unreadable; kept it as " + damaged +
             " and started a fresh one");
  values_.clear();
  if (open_file() && load_all()) return true;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  log::error("cannot write the settings store " + path + "; progress is kept in memory only");
  return false;
}

bool SettingsStore::open_file() {
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    return false;
  sqlite3_busy_timeout(db_, 2000);
  return sqlite3_exec(db_,
                      "PRAGMA synchronous=FULL;"
                      "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);",
                      nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SettingsStore::load_all() {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, value FROM settings", -1, &stmt, nullptr) != SQLITE_OK) return false;
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    if (key) values_[key] = static_cast<int>(sqlite3_column_int64(stmt, 1));
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE;
}

void SettingsStore::close() {
  if (!db_) return;
  flush();
  sqlite3_close(db_);
  db_ = nullptr;
}

int SettingsStore::get(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

bool SettingsStore::has(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::set(std::string_view key, int value) {
  values_[std::string(key)] = value;
  pending_[std::string(key)] = value;
}

void SettingsStore::delete_all() {
  values_.clear();
  pending_.clear();
  pending_delete_all_ = true;
}

void SettingsStore::flush() {
  if (!db_ || (pending_.empty() && !pending_delete_all_)) return;
  bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (ok && pending_delete_all_) ok = sqlite3_exec(db_, "DELETE FROM settings", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_stmt* stmt = nullptr;
  if (ok)
    ok = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO settings(key, value) VALUES(?, ?)", -1, &stmt, nullptr) ==
         SQLITE_OK;
  for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
    sqlite3_bind_text(stmt, 1, it->first.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(stmt, 2, it->second);
    ok = sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_reset(stmt);
  }
  if (stmt) sqlite3_finalize(stmt);
  if (ok) ok = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!ok) {
    log::error(std::string("cannot save settings to ") + path_ + ": " + sqlite3_errmsg(db_));
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return;  // the changes stay pending and are tried again at the next flush
  }
  pending_.clear();
  pending_delete_all_ = false;
}

}  // namespace cy
