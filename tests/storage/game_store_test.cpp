// The game binary with a store it cannot use: held by another process, in a read-only folder, on
// a full disk. The game runs its level, says so once, and the file keeps the saved progress.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "game_process.hpp"
#include "platform/storage/settings_store.hpp"
#include "store_fixture.hpp"

namespace fs = std::filesystem;
using cy::SettingsStore;
using cy::testing::RawDb;
using cy::testing::read_bytes;
using cy::testing::StoreFile;
using ::testing::HasSubstr;

namespace {

class GameStore : public StoreFile {
 protected:
  void SetUp() override {
    StoreFile::SetUp();
    data = dir / "data";
    fs::create_directories(data);
    store = (data / "settings.db").string();
    SettingsStore s;
    ASSERT_TRUE(s.open(store));
    s.set("level", 4);
    s.set("levelUnlock", 6);
    s.flush();
  }
  // Level 3 for a second of game time.
  std::string game_args() const {
    return "--headless --level 3 --until 1 --data-dir " + data.string() + " --trace " + (dir / "t.jsonl").string();
  }
  std::vector<nlohmann::json> trace() const {
    std::vector<nlohmann::json> events;
    std::ifstream in(dir / "t.jsonl");
    for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
    return events;
  }
  // The run played its level and logged exactly one error about the store.
  void expect_played_and_told_once(const cy::testing::GameRun& run, const char* cause) {
    ASSERT_EQ(run.code, 0) << run.output;
    std::vector<std::string> store_errors;
    bool played = false;
    for (auto& e : trace()) {
      if (e["event"] == "error" && e["msg"].get<std::string>().find(store) != std::string::npos)
        store_errors.push_back(e["msg"]);
      if (e["event"] == "progress" || e["event"] == "instruction" || e["event"] == "briefing") played = true;
    }
    EXPECT_TRUE(played) << run.output;
    ASSERT_EQ(store_errors.size(), 1u) << ::testing::PrintToString(store_errors);
    EXPECT_THAT(store_errors[0], HasSubstr(cause));
  }
  fs::path data;
  std::string store;
};

bool unshare_works() { return std::system("unshare -rm true > /dev/null 2>&1") == 0; }

TEST_F(GameStore, HeldByAnotherProcessTheGamePlaysWithoutSaving) {
  const std::string before = read_bytes(store);
  cy::testing::GameRun run;
  {
    RawDb holder(store);
    ASSERT_EQ(holder.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    run = cy::testing::run_game(CY_GAME_BINARY, game_args());
  }
  expect_played_and_told_once(run, "locked by another process");
  EXPECT_TRUE(read_bytes(store) == before) << "the store file changed";
  // No journal or copy of the store beside it (the run's log file aside).
  for (auto& e : fs::directory_iterator(data))
    if (e.path().filename() != "craneyard.log") {
      EXPECT_EQ(e.path().filename(), "settings.db");
    }
}

TEST_F(GameStore, InAReadOnlyFolderTheGamePlaysAndTheFileKeepsItsProgress) {
  if (!unshare_works()) GTEST_SKIP() << "no user namespaces here to mount a read-only folder";
  const std::string before = read_bytes(store);
  const auto run = cy::testing::run_game("unshare", "-rm sh -c 'mount --bind " + data.string() + " " + data.string() +
                                                        " && mount -o remount,bind,ro " + data.string() + " && exec " +
                                                        CY_GAME_BINARY + " " + game_args() + "'");
  expect_played_and_told_once(run, "read-only");
  EXPECT_TRUE(read_bytes(store) == before) << "the store file changed";
}

TEST_F(GameStore, OnAFullDiskTheGamePlaysAndTheFileKeepsItsProgress) {
  if (!unshare_works()) GTEST_SKIP() << "no user namespaces here to mount a small tmpfs";
  const fs::path saved = dir / "saved.db";
  const fs::path after = dir / "after.db";
  fs::rename(store, saved);
  // A 256 KiB tmpfs over the data folder holds the store and a filler that takes the rest.
  const auto run = cy::testing::run_game(
      "unshare", "-rm sh -c 'mount -t tmpfs -o size=256k tmpfs " + data.string() + " && cp " + saved.string() + " " +
                     store + " && (head -c 1000000 /dev/zero > " + (data / "filler").string() + "; true) && " +
                     CY_GAME_BINARY + " " + game_args() + "; code=$?; cp " + store + " " + after.string() +
                     "; exit $code'");
  expect_played_and_told_once(run, "disk is full");
  RawDb db(after.string());
  EXPECT_EQ(db.text("PRAGMA integrity_check"), "ok");
  EXPECT_EQ(db.text("SELECT value FROM settings WHERE key = 'level'"), "4");
  EXPECT_EQ(db.text("SELECT value FROM settings WHERE key = 'levelUnlock'"), "6");
}

}  // namespace
