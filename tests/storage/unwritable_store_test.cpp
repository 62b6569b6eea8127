// A store that cannot be written (read-only folder, a user without permission, a full disk): the
// run keeps playing with the values read, says so once naming the cause, and the file keeps what
// it held. A save that fails is tried again at the next flush.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "isolated_child.hpp"
#include "platform/storage/settings_store.hpp"
#include "store_fixture.hpp"

namespace fs = std::filesystem;
using cy::SettingsStore;
using cy::testing::Isolation;
using cy::testing::RawDb;
using cy::testing::StoreFile;
using ::testing::HasSubstr;

namespace {

// Leaves level 4 and levelUnlock 6 on disk, the values the tests later compare with.
void save_level_four(const std::string& file) {
  SettingsStore s;
  ASSERT_TRUE(s.open(file));
  s.set("level", 4);
  s.set("levelUnlock", 6);
  s.flush();
}

// Opens the store, changes it twice, and reports what the run saw.
nlohmann::json play_two_changes(const std::string& file, const std::vector<std::string>& errors) {
  // `errors` is the fixture's list, which the log sink fills while the store works. It is copied
  // into the report after close, so a message logged while closing counts too.
  SettingsStore s;
  nlohmann::json r;
  r["opened"] = s.open(file);
  r["unlock_read"] = s.get("levelUnlock", 1);
  // Two changes with a flush each give the store two chances to complain. The callers accept one
  // error for both, and the level in memory must be the later one, 6.
  s.set("level", 5);
  s.flush();
  s.set("level", 6);
  s.flush();
  r["level_in_memory"] = s.get("level", 1);
  s.close();
  r["errors"] = errors;
  return r;
}

nlohmann::json parse(const std::optional<std::string>& report) {
  // Parsing without exceptions lets a report that is not JSON, such as a failed mount or a dead
  // child, show up in the test's failure message as its own text.
  const auto r = nlohmann::json::parse(*report, nullptr, false);
  EXPECT_TRUE(r.is_object()) << *report;
  return r.is_object() ? r : nlohmann::json::object();
}

void expect_told_once(const nlohmann::json& r, const char* cause) {
  ASSERT_EQ(r["errors"].size(), 1u) << r.dump();
  const std::string message = r["errors"][0];
  EXPECT_THAT(message, HasSubstr("cannot save progress"));
  EXPECT_THAT(message, HasSubstr(cause));
}

struct Unwritable {
  const char* name;
  Isolation isolation;
  // A plain function pointer, so the lambdas in the table cannot capture anything and get the
  // folder as an argument.
  void (*prepare)(const fs::path& dir);  // run inside the child, before the store opens
  const char* cause;
};

class UnwritableStore : public StoreFile, public ::testing::WithParamInterface<Unwritable> {};

TEST_P(UnwritableStore, KeepsPlayingSaysSoOnceAndKeepsTheFile) {
  save_level_four(file);
  const std::string before = cy::testing::read_bytes(file);
  // The parent takes the write permission away, since the child's user may not own the files. Read
  // and search permission stay, so the saved values can still be read. Root is not held back by
  // permission bits, hence the change of user.
  if (GetParam().isolation == Isolation::unprivileged) {
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
  }
  // The body works on the forked copy of the fixture: what the sink logs there never reaches the
  // parent's `errors`, so the JSON report has to carry it back.
  const auto report = cy::testing::run_isolated(GetParam().isolation, [&] {
    GetParam().prepare(dir);
    return play_two_changes(file, errors).dump();
  });
  if (!report) GTEST_SKIP() << "no user namespaces here";
  const auto r = parse(report);
  EXPECT_EQ(r["unlock_read"], 6);
  EXPECT_EQ(r["level_in_memory"], 6);
  expect_told_once(r, GetParam().cause);
  fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
  EXPECT_TRUE(cy::testing::read_bytes(file) == before) << "the store file changed";
  // A journal or a temporary copy left beside the store would be listed here.
  EXPECT_TRUE(others().empty()) << ::testing::PrintToString(others());
}

// NoPermission has nothing to prepare in the child, because the test body has already changed the
// permissions.
INSTANTIATE_TEST_SUITE_P(
    Folders, UnwritableStore,
    ::testing::Values(Unwritable{"ReadOnlyMount", Isolation::own_mounts,
                                 [](const fs::path& d) { cy::testing::mount_read_only(d.string()); }, "read-only"},
                      Unwritable{"NoPermission", Isolation::unprivileged, [](const fs::path&) {},
                                 "may not be written by this user"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(StoreFile, NoStoreCanBeMadeInAReadOnlyFolder) {
  const auto report = cy::testing::run_isolated(Isolation::own_mounts, [&] {
    // The error text is returned in place of JSON, so `parse` fails the test with it.
    if (auto e = cy::testing::mount_read_only(dir.string()); !e.empty()) return e;
    SettingsStore s;
    const bool opened = s.open(file);
    s.set("level", 3);
    s.flush();
    return nlohmann::json{{"opened", opened}, {"level", s.get("level", 1)}, {"errors", errors}}.dump();
  });
  if (!report) GTEST_SKIP() << "no user namespaces here";
  const auto r = parse(report);
  EXPECT_FALSE(r["opened"]);
  EXPECT_EQ(r["level"], 3);
  ASSERT_EQ(r["errors"].size(), 1u) << *report;
  EXPECT_THAT(r["errors"][0].get<std::string>(), HasSubstr("cannot create"));
  EXPECT_THAT(r["errors"][0].get<std::string>(), HasSubstr("read-only"));
  // Checked from the parent, outside the child's read-only mount.
  EXPECT_FALSE(fs::exists(file));
}

// On a full disk the save fails and the file keeps its last good state; once there is room again
// the next flush saves everything this run changed.
TEST_F(StoreFile, AFullDiskKeepsTheFileAndSavesOnceThereIsRoom) {
  const auto report = cy::testing::run_isolated(Isolation::own_mounts, [&] {
    // The tmpfs hides the folder from this child only and is gone when it ends. The store is
    // therefore saved after the mount, and all that needs checking is read before the child
    // returns.
    if (auto e = cy::testing::mount_tmpfs(dir.string(), "256k"); !e.empty()) return e;
    save_level_four(file);
    const fs::path filler = dir / "filler";
    // Filled after the save, so level 4 is on disk and the next change finds no room.
    cy::testing::fill_disk(filler.string());
    nlohmann::json r;
    {
      SettingsStore s;
      r["opened"] = s.open(file);
      s.set("level", 5);
      s.flush();
      s.set("score", 30);
      s.flush();
      {
        // A separate connection sees what is in the file, not what the store holds in memory. Its
        // scope ends before the last flush, so it cannot hold a lock against it.
        RawDb raw(file);
        r["level_on_full_disk"] = raw.text("SELECT value FROM settings WHERE key='level'").value_or("none");
        r["integrity"] = raw.text("PRAGMA integrity_check").value_or("none");
      }
      // Copied while the disk is still full: two failed flushes must have logged one error by now.
      r["errors"] = errors;
      fs::remove(filler);
      // Nothing is set between the failures and this flush, so it has to write both pending
      // values, level 5 and score 30.
      s.flush();
    }
    RawDb raw(file);
    r["level_later"] = raw.text("SELECT value FROM settings WHERE key='level'").value_or("none");
    r["score_later"] = raw.text("SELECT value FROM settings WHERE key='score'").value_or("none");
    r["infos"] = infos;
    return r.dump();
  });
  if (!report) GTEST_SKIP() << "no user namespaces here to mount a small tmpfs";
  const auto r = parse(report);
  EXPECT_TRUE(r["opened"]);
  expect_told_once(r, "disk is full");
  EXPECT_EQ(r["level_on_full_disk"], "4");
  EXPECT_EQ(r["integrity"], "ok");
  EXPECT_EQ(r["level_later"], "5");
  EXPECT_EQ(r["score_later"], "30");
  // The one info line tells that saving works again.
  ASSERT_EQ(r["infos"].size(), 1u) << *report;
  EXPECT_THAT(r["infos"][0].get<std::string>(), HasSubstr("again"));
}

}  // namespace
