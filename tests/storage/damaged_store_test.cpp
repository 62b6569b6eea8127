// Only a file that SQLite finds damaged is moved aside, to a numbered copy that is never replaced;
// the message names the copy only when it was made.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "isolated_child.hpp"
#include "platform/storage/settings_store.hpp"
#include "store_fixture.hpp"

namespace fs = std::filesystem;
using cy::SettingsStore;
using cy::testing::read_bytes;
using cy::testing::StoreFile;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

void write_bytes(const std::string& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A store whose table page is overwritten: the header is fine, the rows are not.
void write_store_with_a_broken_page(const std::string& file) {
  {
    SettingsStore s;
    s.open(file);
    s.set("level", 4);
    s.flush();
  }
  std::string bytes = read_bytes(file);
  const size_t page = 4096;
  ASSERT_GE(bytes.size(), 2 * page);
  bytes.replace(page, page, std::string(page, '\xff'));
  write_bytes(file, bytes);
}

struct DamageCase {
  const char* name;
  void (*make)(const std::string& file);
  const char* sqlite_says;
};

class DamagedStore : public StoreFile, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedStore, IsMovedToANumberedCopyAndAFreshStoreStarts) {
  GetParam().make(file);
  const std::string damaged = read_bytes(file);
  SettingsStore s;
  EXPECT_TRUE(s.open(file));
  ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
  EXPECT_THAT(errors[0], HasSubstr("damaged"));
  EXPECT_THAT(errors[0], HasSubstr(GetParam().sqlite_says));
  EXPECT_THAT(errors[0], HasSubstr("moved it to " + file + ".damaged-1"));
  EXPECT_TRUE(read_bytes(file + ".damaged-1") == damaged) << "the copy differs from the damaged file";
  EXPECT_FALSE(s.has("level"));
  s.set("level", 2);
  s.flush();
  SettingsStore again;
  ASSERT_TRUE(again.open(file));
  EXPECT_EQ(again.get("level", 1), 2);
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedStore,
                         ::testing::Values(DamageCase{"NotADatabase",
                                                      [](const std::string& f) {
                                                        write_bytes(f, std::string(4096, '\x5a'));
                                                      },
                                                      "file is not a database"},
                                           DamageCase{"BrokenTablePage", write_store_with_a_broken_page, "malformed"}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(StoreFile, EveryDamagedCopyIsKept) {
  for (int n = 1; n <= 3; ++n) {
    write_bytes(file, "junk number " + std::to_string(n) + std::string(200, '#'));
    SettingsStore s;
    EXPECT_TRUE(s.open(file));
    s.set("level", n);
    s.close();
  }
  ASSERT_EQ(errors.size(), 3u);
  for (int n = 1; n <= 3; ++n) {
    const std::string copy = file + ".damaged-" + std::to_string(n);
    EXPECT_THAT(errors[n - 1], HasSubstr("moved it to " + copy));
    EXPECT_EQ(read_bytes(copy).substr(0, 13), "junk number " + std::to_string(n));
  }
}

// A copy left behind by hand under the first number stays untouched; the next number is used.
TEST_F(StoreFile, ACopyIsNeverReplaced) {
  write_bytes(file + ".damaged-1", "an older copy");
  write_bytes(file, std::string(512, '!'));
  SettingsStore s;
  EXPECT_TRUE(s.open(file));
  EXPECT_EQ(read_bytes(file + ".damaged-1"), "an older copy");
  EXPECT_EQ(read_bytes(file + ".damaged-2"), std::string(512, '!'));
}

// In a read-only folder the damaged file cannot be moved: it stays, the run does not save, and
// the message says why instead of naming a copy.
TEST_F(StoreFile, ADamagedFileThatCannotBeMovedIsLeftAndNoCopyIsClaimed) {
  write_bytes(file, std::string(4096, '\x5a'));
  const auto report = cy::testing::run_isolated(cy::testing::Isolation::own_mounts, [&] {
    if (auto e = cy::testing::mount_read_only(dir.string()); !e.empty()) return e;
    SettingsStore s;
    const bool opened = s.open(file);
    s.set("level", 3);
    s.flush();
    return nlohmann::json{{"opened", opened}, {"saving", s.saving()}, {"errors", errors}}.dump();
  });
  if (!report) GTEST_SKIP() << "no user namespaces here to mount a read-only folder";
  const auto r = nlohmann::json::parse(*report, nullptr, false);
  ASSERT_TRUE(r.is_object()) << *report;
  EXPECT_FALSE(r["opened"]);
  EXPECT_FALSE(r["saving"]);
  ASSERT_EQ(r["errors"].size(), 1u) << *report;
  const std::string message = r["errors"][0];
  EXPECT_THAT(message, HasSubstr("damaged"));
  EXPECT_THAT(message, HasSubstr("could not be moved aside"));
  EXPECT_THAT(message, HasSubstr("read-only"));
  EXPECT_THAT(message, Not(HasSubstr("moved it to")));
  EXPECT_TRUE(read_bytes(file) == std::string(4096, '\x5a')) << "the damaged file changed";
  EXPECT_TRUE(others().empty()) << ::testing::PrintToString(others());
}

}  // namespace
