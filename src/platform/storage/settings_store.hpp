#pragma once
// The settings store: integers under string keys, kept on disk in SQLite. Setting changes memory;
// flush commits every pending change in one synchronous transaction. Until `open` is called the
// store lives in memory only (tests).
#include <map>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace cy {

class SettingsStore {
 public:
  static SettingsStore& instance();

  SettingsStore() = default;
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // Opens (or creates) the store file. A damaged file is kept beside it as "<file>.damaged" and a
  // fresh store takes its place, with an error in the log. Returns false only when no file can be
  // written at all (the store then keeps working in memory).
  bool open(const std::string& path);
  void close();  // flushes first
  const std::string& path() const { return path_; }

  int get(std::string_view key, int fallback = 0) const;
  bool has(std::string_view key) const;
  void set(std::string_view key, int value);
  void delete_all();
  void flush();

  // The default file: $XDG_DATA_HOME/craneyard/settings.db (or ~/.local/share/...).
  static std::string default_data_dir();

 private:
  bool open_file();
  bool load_all();

  sqlite3* db_ = nullptr;
  std::string path_;
  std::map<std::string, int, std::less<>> values_;
  std::map<std::string, int, std::less<>> pending_;
  bool pending_delete_all_ = false;
};

}  // namespace cy
