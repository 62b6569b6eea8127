// Parsed files kept between loads: an unchanged file is not parsed again, and any change to its
// text (even one that keeps its size, written at once after the last read) is seen.
#include <gtest/gtest.h>

#include "platform/core/json_file_cache.hpp"
#include "temp_dir.hpp"

namespace cy {
namespace {

TEST(JsonFileCache, AnUnchangedFileGivesTheDocumentParsedBefore) {
  testing::TempDir dir;
  const std::string file = dir.write("a.json", R"({"speed": 1})");
  const JsonFile first = read_json_file_cached(file);
  const JsonFile second = read_json_file_cached(file);
  ASSERT_TRUE(first.doc);
  EXPECT_EQ(first.doc.get(), second.doc.get());
  EXPECT_EQ((*second.doc)["speed"], 1);
}

TEST(JsonFileCache, EveryEditIsSeenOnTheNextRead) {
  testing::TempDir dir;
  const std::string file = dir.write("a.json", R"({"speed": 1})");
  ASSERT_TRUE(read_json_file_cached(file).doc);
  struct Step {
    const char* text;
    bool valid;
    int speed;
  };
  // Same-size rewrites one after another: a file time or size would not tell them apart.
  for (const Step& step : {Step{R"({"speed": 2})", true, 2}, Step{R"({"speed": 3})", true, 3},
                           Step{R"({"speed": ,})", false, 0}, Step{R"({"speed": 4})", true, 4}}) {
    dir.write("a.json", step.text);
    const JsonFile read = read_json_file_cached(file);
    EXPECT_TRUE(read.readable) << step.text;
    ASSERT_EQ(bool(read.doc), step.valid) << step.text;
    if (step.valid) EXPECT_EQ((*read.doc)["speed"], step.speed) << step.text;
    else EXPECT_NE(read.error.find("line 1, column"), std::string::npos) << read.error;
  }
}

TEST(JsonFileCache, AMissingFileIsUnreadableEvenWhenItWasReadBefore) {
  testing::TempDir dir;
  const std::string file = dir.write("a.json", R"({"speed": 1})");
  ASSERT_TRUE(read_json_file_cached(file).doc);
  std::filesystem::remove(file);
  const JsonFile read = read_json_file_cached(file);
  EXPECT_FALSE(read.readable);
  EXPECT_FALSE(read.doc);
}

TEST(JsonFileCache, ForgettingMakesTheNextReadParseAgain) {
  testing::TempDir dir;
  const std::string file = dir.write("a.json", R"({"speed": 1})");
  const JsonFile first = read_json_file_cached(file);
  forget_json_files();
  const JsonFile again = read_json_file_cached(file);
  ASSERT_TRUE(again.doc);
  EXPECT_NE(first.doc.get(), again.doc.get());
  EXPECT_EQ(*first.doc, *again.doc);
}

}  // namespace
}  // namespace cy
