// A stored value that is not a 32-bit integer reads as the caller's default, with a log line; it is
// never narrowed into some other level.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/storage/settings_store.hpp"
#include "shell/preferences.hpp"
#include "store_fixture.hpp"

using cy::SettingsStore;
using cy::testing::RawDb;
using cy::testing::StoreFile;
using ::testing::HasSubstr;

namespace {

// `sql_value` goes in as an SQL literal, so text brings its own quotes, as in 'four'. The
// connection closes on return, before the test opens the store.
void store_raw(const std::string& file, const std::string& key, const std::string& sql_value) {
  RawDb db(file);
  // An INTEGER column converts only what it can without loss: 2.5 stays a real number, 'four'
  // stays text and x'04' stays a blob, so those types do reach the reader.
  ASSERT_EQ(db.exec("CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)"),
            SQLITE_OK);
  ASSERT_EQ(db.exec("INSERT OR REPLACE INTO settings VALUES('" + key + "', " + sql_value + ")"), SQLITE_OK);
}

struct ValueCase {
  const char* name;
  const char* sql_value;
  const char* logged;  // empty: read as it is
  int reads;
};

class StoredValue : public StoreFile, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(StoredValue, ReadsAsItIsOrAsTheDefault) {
  store_raw(file, "level", GetParam().sql_value);
  store_raw(file, "score", "12");
  SettingsStore s;
  ASSERT_TRUE(s.open(file));
  EXPECT_EQ(s.get("level", 1), GetParam().reads);
  EXPECT_EQ(s.get("score", 0), 12);  // the other keys are not affected
  // A rejected value must give one error that names the key and the reason, and the key then
  // counts as absent.
  if (*GetParam().logged) {
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_THAT(errors[0], HasSubstr("\"level\""));
    EXPECT_THAT(errors[0], HasSubstr(GetParam().logged));
    EXPECT_FALSE(s.has("level"));
  } else {
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
  }
}

// 4294967300 is 2^32 + 4, so cutting it to 32 bits would give 4, a believable level; expecting 1
// catches that. The smallest int is written as -2147483647 - 1 because 2147483648 does not fit an
// int before the minus applies.
INSTANTIATE_TEST_SUITE_P(
    Values, StoredValue,
    ::testing::Values(ValueCase{"LargestInt32", "2147483647", "", 2147483647},
                      ValueCase{"SmallestInt32", "-2147483648", "", -2147483647 - 1},
                      ValueCase{"TwoToTheThirtyTwoPlusFour", "4294967300", "4294967300, outside the 32-bit range", 1},
                      ValueCase{"LargestInt64", "9223372036854775807", "outside the 32-bit range", 1},
                      ValueCase{"BelowInt32", "-2147483649", "outside the 32-bit range", 1},
                      ValueCase{"RealNumber", "2.5", "a real number", 1}, ValueCase{"Text", "'four'", "text", 1},
                      ValueCase{"Blob", "x'04'", "binary data", 1}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(StoreFile, PreferencesPlayTheDefaultLevelForAValueOutsideTheRange) {
  store_raw(file, "level", "4294967300");
  store_raw(file, "levelUnlock", "9223372036854775807");
  // The process-wide store is opened here, not a local one, so that the preferences can see the
  // values.
  ASSERT_TRUE(SettingsStore::instance().open(file));
  cy::Preferences::ForgetInstance();
  EXPECT_EQ(cy::Preferences::Instance().Level(), 1);
  EXPECT_EQ(cy::Preferences::Instance().LevelUnlock(), 1);
  // Both singletons outlive this test, so they are emptied for the tests that follow in the same
  // process.
  SettingsStore::instance().close();
  SettingsStore::instance().delete_all();
  cy::Preferences::ForgetInstance();
}

}  // namespace
