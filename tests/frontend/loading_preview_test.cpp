// The loading screen shows the level about to be played: its picture, its name and its tip; a
// level beyond the lists shows its name only.
#include "frontend_fixture.hpp"

namespace cy::testing {
namespace {

using LoadingPreview = FrontEndFixture;

TEST_F(LoadingPreview, ShowsThePictureNameAndTipOfTheStoredLevel) {
  struct Case {
    int level;
    const char* picture;  // "" for none
    bool tip;
  };
  for (const Case c :
       {Case{4, "ui/levels/level04.png", true}, Case{10, "ui/levels/level10.png", true}, Case{12, "", false}}) {
    SCOPED_TRACE(c.level);
    set_progress(c.level, 10);
    start("LoadingScene");
    ASSERT_TRUE(shown("Canvas/Content/Preview") && shown("Canvas/Content/Preview/LevelName") &&
                shown("Canvas/Content/Tip"));
    const Image* picture = at("Canvas/Content/Preview")->get_component<Image>();
    EXPECT_EQ(picture->picture.path, c.picture);
    EXPECT_EQ(at("Canvas/Content/Preview/LevelName")->get_component<Label>()->text, "Level " + std::to_string(c.level));
    const std::string tip = at("Canvas/Content/Tip")->get_component<Label>()->text;
    EXPECT_EQ(tip.rfind("Tip: ", 0) == 0, c.tip) << tip;
  }
  set_progress(3, 10);
  start("LoadingScene");
  const std::string third = at("Canvas/Content/Tip")->get_component<Label>()->text;
  set_progress(4, 10);
  start("LoadingScene");
  EXPECT_NE(at("Canvas/Content/Tip")->get_component<Label>()->text, third) << "each level its own tip";
}

}  // namespace
}  // namespace cy::testing
