#include "platform/storage/settings_store.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "store_fixture.hpp"

namespace fs = std::filesystem;
using cy::SettingsStore;
using cy::testing::StoreFile;

TEST_F(StoreFile, DefaultsWhenKeysAreAbsent) {
  SettingsStore s;
  ASSERT_TRUE(s.open(file));
  EXPECT_EQ(s.get("level", 1), 1);
  EXPECT_FALSE(s.has("level"));
}

TEST_F(StoreFile, FlushedValuesSurviveReopening) {
  {
    SettingsStore s;
    ASSERT_TRUE(s.open(file));
    s.set("levelUnlock", 4);
    s.set("level", -7);
    s.flush();
  }
  SettingsStore again;
  ASSERT_TRUE(again.open(file));
  EXPECT_EQ(again.get("levelUnlock", 1), 4);
  EXPECT_EQ(again.get("level", 1), -7);
}

TEST_F(StoreFile, DeleteAllRemovesEveryKeyOnDisk) {
  {
    SettingsStore s;
    ASSERT_TRUE(s.open(file));
    s.set("PolicyAgreed", 1);
    s.set("level", 3);
    s.flush();
    s.delete_all();
    EXPECT_FALSE(s.has("PolicyAgreed"));
    s.flush();
  }
  SettingsStore again;
  ASSERT_TRUE(again.open(file));
  EXPECT_FALSE(again.has("PolicyAgreed"));
  EXPECT_FALSE(again.has("level"));
}

// A process that dies after a set but before its flush loses only that set.
TEST_F(StoreFile, CrashBetweenSetAndFlushLosesOnlyTheUnflushedChange) {
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    SettingsStore s;
    s.open(file);
    s.set("level", 5);
    s.flush();
    s.set("levelUnlock", 9);  // never flushed
    _exit(0);                 // no destructors: like a crash
  }
  int status = 0;
  waitpid(pid, &status, 0);
  SettingsStore s;
  ASSERT_TRUE(s.open(file));
  EXPECT_EQ(s.get("level", 1), 5);
  EXPECT_FALSE(s.has("levelUnlock"));
}

// A browser copies the store file to its own storage in on_flushed: the file must already hold
// the flushed values then, and a flush that writes nothing must not cost a copy.
TEST_F(StoreFile, OnFlushedRunsAfterEachWrittenFlushWithTheValuesOnDisk) {
  SettingsStore s;
  ASSERT_TRUE(s.open(file));
  std::vector<int> seen_on_disk;
  s.on_flushed = [&] {
    SettingsStore reader;
    ASSERT_TRUE(reader.open(file));
    seen_on_disk.push_back(reader.get("levelUnlock", 0));
  };
  s.flush();  // nothing pending
  s.set("levelUnlock", 3);
  s.flush();
  s.flush();  // nothing new
  s.set("levelUnlock", 5);
  s.flush();
  EXPECT_EQ(seen_on_disk, (std::vector<int>{3, 5}));
}
