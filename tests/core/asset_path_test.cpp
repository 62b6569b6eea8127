// Paths named by scene data stay inside the assets folder.
#include <gtest/gtest.h>

#include "platform/core/asset_path.hpp"

namespace cy {
namespace {

struct PathCase {
  const char* path;
  const char* problem;  // a part of the problem; "" when the path is allowed
};

class AssetPaths : public ::testing::TestWithParam<PathCase> {};

// Each row goes through both functions so that they cannot drift apart: asset_file() must refuse
// exactly where asset_path_problem() reports something, and hand back the same text.
TEST_P(AssetPaths, OnlyPathsInsideTheFolderAreAllowed) {
  const PathCase& c = GetParam();
  const std::string problem = asset_path_problem(c.path);
  if (!*c.problem) {
    EXPECT_EQ(problem, "") << c.path;
    std::string ignored;
    // The result is the root joined with the path as written, so a leading "./" is kept.
    EXPECT_EQ(asset_file("assets", c.path, ignored), std::filesystem::path("assets") / c.path);
  } else {
    EXPECT_NE(problem.find(c.problem), std::string::npos) << c.path << ": " << problem;
    std::string why;
    EXPECT_FALSE(asset_file("assets", c.path, why)) << c.path;
    EXPECT_EQ(why, problem);
  }
}

// Dots count only as a whole path part, so "a..b/..c/d.." is allowed. "audio/../../outside.wav"
// goes one level down and two up, ending outside; "audio/.." is refused too, although it ends at
// the folder itself.
INSTANTIATE_TEST_SUITE_P(Paths, AssetPaths,
                         ::testing::Values(PathCase{"audio/horn.wav", ""}, PathCase{"levels/level01", ""},
                                           PathCase{"./meshes/hook.obj", ""}, PathCase{"a..b/..c/d..", ""},
                                           PathCase{"", "an empty path"},
                                           PathCase{"../outside.wav", "leaves the assets folder"},
                                           PathCase{"audio/../../outside.wav", "leaves the assets folder"},
                                           PathCase{"audio/..", "leaves the assets folder"},
                                           PathCase{"/etc/passwd", "is an absolute path"},
                                           PathCase{"//server/share/x.obj", "is an absolute path"},
                                           PathCase{"audio\\..\\..\\x.wav", "uses \\"}));

}  // namespace
}  // namespace cy
