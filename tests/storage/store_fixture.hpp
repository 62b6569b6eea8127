#pragma once
// A scratch folder with a store file path, the store's log lines, and direct SQLite access to the
// file for what the game itself would never write (other types, locks, damage).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.hpp"

namespace cy::testing {

// One connection of its own to a store file.
class RawDb {
 public:
  explicit RawDb(const std::string& file) { sqlite3_open(file.c_str(), &db_); }
  ~RawDb() { sqlite3_close(db_); }
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;
  // SQLite's result code.
  int exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
  // The first column of the first row, as text; nothing when there is no row or the query failed.
  std::optional<std::string> text(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    std::optional<std::string> out;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
      out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    return out;
  }

 private:
  sqlite3* db_ = nullptr;
};

inline std::string read_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class StoreFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("cy-store-" + std::to_string(getpid()) + "-" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::permissions(dir, std::filesystem::perms::all);  // children as another user
    file = (dir / "settings.db").string();
    log::set_quiet(true);
    log::set_sink([this](log::Level level, std::string_view m) {
      (level == log::Level::error ? errors : infos).emplace_back(m);
    });
  }
  void TearDown() override {
    log::set_sink(nullptr);
    log::set_quiet(false);
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    std::filesystem::remove_all(dir);
  }
  // The files in the folder other than the store itself.
  std::vector<std::string> others() const {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(dir))
      if (e.path().filename() != "settings.db") names.push_back(e.path().filename().string());
    return names;
  }
  std::filesystem::path dir;
  std::string file;
  std::vector<std::string> errors;
  std::vector<std::string> infos;
};

}  // namespace cy::testing
