// The settings file (--config): a file that is refused leaves every setting as it was.
#include <gtest/gtest.h>

#include <string>

#include "platform/services/config.hpp"

namespace {

struct RefusedFile {
  const char* text;
  const char* problem;
};

class SettingsFileRefused : public ::testing::TestWithParam<RefusedFile> {};

// Keys are read in name order, so each bad key comes after good ones that a careless reader applies.
INSTANTIATE_TEST_SUITE_P(LaterBadKey, SettingsFileRefused,
                         ::testing::Values(RefusedFile{R"({"privacy.page": "changed", "zz.unknown": "1"})",
                                                       "unknown setting \"zz.unknown\""},
                                           RefusedFile{R"({"privacy.page": "changed", "web.total_timeout": 5})",
                                                       "setting \"web.total_timeout\": expected a string"}));

TEST_P(SettingsFileRefused, ChangesNothing) {
  const std::string before = cy::config::describe();
  std::string error;
  EXPECT_FALSE(cy::config::load_text(GetParam().text, "bad.json", error));
  EXPECT_EQ(error, std::string("bad.json: ") + GetParam().problem);
  EXPECT_EQ(cy::config::get("privacy.page"), "https://craneyard.example.com/privacy-policy.html");
  EXPECT_EQ(cy::config::describe(), before);
}

TEST(SettingsFile, AcceptedFileAppliesEveryKey) {
  const std::string page = cy::config::get("privacy.page"), timeout = cy::config::get("web.total_timeout");
  std::string error;
  ASSERT_TRUE(cy::config::load_text(R"({"privacy.page": "p", "web.total_timeout": "7"})", "good.json", error)) << error;
  EXPECT_EQ(cy::config::get("privacy.page"), "p");
  EXPECT_EQ(cy::config::get("web.total_timeout"), "7");
  ASSERT_TRUE(cy::config::set("privacy.page", page, error));
  ASSERT_TRUE(cy::config::set("web.total_timeout", timeout, error));
}

}  // namespace
