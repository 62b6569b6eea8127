// A store that another process holds is waited for, then left exactly as it is: the run plays from
// what it could read and does not save, and nothing is moved aside or started afresh.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>

#include "platform/storage/settings_store.hpp"
#include "store_fixture.hpp"

using namespace std::chrono_literals;
using cy::SettingsStore;
using cy::testing::RawDb;
using cy::testing::StoreFile;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Holds a lock on the store until destroyed: a second connection of this process, or a child
// process of its own.
class LockHolder {
 public:
  virtual ~LockHolder() = default;
};

class ConnectionHolder : public LockHolder {
 public:
  ConnectionHolder(const std::string& file, const char* begin) : db_(file) { ok = db_.exec(begin) == SQLITE_OK; }
  bool ok;

 private:
  RawDb db_;
};

class ChildHolder : public LockHolder {
 public:
  ChildHolder(const std::string& file, const char* begin) {
    int ready[2], release[2];
    if (pipe(ready) != 0 || pipe(release) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      close(release[1]);
      RawDb db(file);
      const char state = db.exec(begin) == SQLITE_OK ? 'y' : 'n';
      if (write(ready[1], &state, 1) != 1) _exit(1);
      char c;
      while (read(release[0], &c, 1) > 0) {}
      _exit(0);
    }
    close(ready[1]);
    close(release[0]);
    release_ = release[1];
    char state = 'n';
    ok = read(ready[0], &state, 1) == 1 && state == 'y';
    close(ready[0]);
  }
  ~ChildHolder() override {
    if (release_ >= 0) close(release_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  bool ok = false;

 private:
  pid_t pid_ = -1;
  int release_ = -1;
};

struct LockCase {
  const char* name;
  bool in_child;
  const char* begin;  // the transaction the holder keeps open
  bool values_read;   // whether a reader still gets through
};

class BusyStore : public StoreFile, public ::testing::WithParamInterface<LockCase> {
 protected:
  std::unique_ptr<LockHolder> hold() {
    const LockCase& c = GetParam();
    if (c.in_child) {
      auto h = std::make_unique<ChildHolder>(file, c.begin);
      EXPECT_TRUE(h->ok);
      return h;
    }
    auto h = std::make_unique<ConnectionHolder>(file, c.begin);
    EXPECT_TRUE(h->ok);
    return h;
  }
};

TEST_P(BusyStore, IsLeftAsItIsAndTheRunPlaysWithoutSaving) {
  {
    SettingsStore s;
    ASSERT_TRUE(s.open(file));
    s.set("level", 4);
    s.set("levelUnlock", 6);
    s.flush();
  }
  const std::string before = cy::testing::read_bytes(file);
  {
    const auto holder = hold();
    SettingsStore s;
    s.set_busy_timeout(100ms);
    EXPECT_FALSE(s.open(file));
    EXPECT_FALSE(s.saving());
    EXPECT_EQ(s.get("levelUnlock", 1), GetParam().values_read ? 6 : 1);
    // The game keeps working in memory.
    s.set("levelUnlock", 9);
    s.flush();
    EXPECT_EQ(s.get("levelUnlock", 1), 9);
    s.close();
  }
  ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
  EXPECT_THAT(errors[0], HasSubstr("by another process"));
  EXPECT_THAT(errors[0], HasSubstr("does not save progress"));
  EXPECT_THAT(errors[0], Not(HasSubstr("damaged")));
  EXPECT_TRUE(others().empty()) << ::testing::PrintToString(others());
  EXPECT_TRUE(cy::testing::read_bytes(file) == before) << "the store file changed";

  SettingsStore after;
  EXPECT_TRUE(after.open(file));
  EXPECT_EQ(after.get("level", 1), 4);
  EXPECT_EQ(after.get("levelUnlock", 1), 6);
}

INSTANTIATE_TEST_SUITE_P(Holders, BusyStore,
                         ::testing::Values(LockCase{"ConnectionWriting", false, "BEGIN EXCLUSIVE", false},
                                           LockCase{"ConnectionAboutToWrite", false, "BEGIN IMMEDIATE", true},
                                           LockCase{"ChildProcessWriting", true, "BEGIN EXCLUSIVE", false},
                                           LockCase{"ChildProcessAboutToWrite", true, "BEGIN IMMEDIATE", true}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
