// The typewriter and the two SDK test screens, on the shipped SdkTest scene.
#include <fstream>

#include "ads_fixture.hpp"
#include "monetisation/sample.hpp"
#include "monetisation/tovik_auto_type.hpp"
#include "platform/input/input_script.hpp"

namespace cy::testing {
namespace {

class TestScreens : public AdsFixture {
 protected:
  // Builds a new world around the configured runtime and runs one frame, so that first-frame work
  // is done before a test looks. The runtime joins as a system before the scene loads. A failed
  // ASSERT here leaves only start(), not the calling test.
  void start() {
    configure();
    world = std::make_unique<World>();
    world->add_system(*runtime);
    auto error = world->scenes().load_now("SdkTest");
    ASSERT_FALSE(error) << *error;
    world->frame(kFrame);
  }
  Button& button(const char* path) {
    GameObject* o = world->find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o->get_component<Button>();
  }
  // Reads the whole file again on every call, one JSON object per line, so the result includes
  // what start() caused. A file that cannot be opened gives an empty list.
  std::vector<json> analytics() const {
    std::ifstream in(dir.path() / "analytics.jsonl");
    std::vector<json> out;
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
    return out;
  }
};

TEST_F(TestScreens, FirstFrameSendsTheScreenAndTheUser) {
  start();
  const auto events = analytics();
  // Must be an ASSERT, because the lines below index into the list.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0]["name"], "Main Menu");
  EXPECT_EQ(events[1]["gender"], "male");
  EXPECT_EQ(world->find("txtRewarded")->get_component<Label>()->text, "0");
}

TEST_F(TestScreens, SequenceButtonCountsClicksAndSendsLevelEvents) {
  start();
  Label& clicks = *world->find("txtClicks")->get_component<Label>();
  button("btnSequence").click();
  // The label shows the count from before the click, while the level events start at 1: the first
  // click gives "Clicked 0" and "Level : 1", the second "Clicked 1" and "Level : 2".
  EXPECT_EQ(clicks.text, " Button Clicked 0");
  EXPECT_NE(world->find("pnDone"), nullptr);
  button("pnDone").click();
  // The panel opens and closes inside the click handlers, so no frame is needed between a click
  // and its check.
  EXPECT_EQ(world->find("pnDone"), nullptr);
  button("btnSequence").click();
  EXPECT_EQ(clicks.text, " Button Clicked 1");
  std::vector<std::string> names;
  for (const json& e : analytics())
    if (e["type"] == "custom_event") names.push_back(e["name"]);
  EXPECT_EQ(names, (std::vector<std::string>{"Main Menu", "Level : 1", "Level : 2"}));
}

TEST_F(TestScreens, NativeButtonsShowAndHideTheNativeAd) {
  start();
  // Counts only native ads, so that an ad of another format on screen does not disturb the result.
  auto natives = [&] {
    int n = 0;
    for (const auto& ad : runtime->mobile_ads().on_screen()) n += ad.format == sdk::AdFormat::native_express;
    return n;
  };
  button("btnShowNative").click();
  // Showing needs frames for the ad to load; hiding is checked straight after the click.
  frames(10);
  EXPECT_EQ(natives(), 1);
  button("btnHideNative").click();
  EXPECT_EQ(natives(), 0);
}

TEST_F(TestScreens, OtherButtonsLogTheirLines) {
  start();
  button("btnReward").click();
  button("btnOpenStore").click();
  EXPECT_TRUE(logged("rewarded video"));
  EXPECT_TRUE(logged("Level Up"));
}

TEST_F(TestScreens, PromoButtonsReachTheFacadesInterstitial) {
  start();
  lines.clear();
  button("btnTovikRequestAds").click();
  // No promotion server in the tests' settings: the fetch says so.
  EXPECT_FALSE(lines_starting("Tovik Interstitial ERROR: no promotion server set").empty());
  // Cleared again so that the last check sees only what the show button logs, not the error of the
  // request.
  lines.clear();
  button("btnTovikShowAds").click();
  EXPECT_TRUE(lines.empty());
}

TEST_F(TestScreens, ReloadKeepsTheOneFacade) {
  start();
  TovikSdk* sdk = TovikSdk::Instance();
  button("btnReloadScene").click();
  frames(2);
  // The same pointer proves that the first facade survived the reload. The counts below prove that
  // the reloaded scene did not leave a second copy beside it.
  EXPECT_EQ(TovikSdk::Instance(), sdk);
  EXPECT_EQ(world->find_components<TovikSdk>().size(), 1u);
  EXPECT_EQ(world->find_components<CrossPromo>().size(), 1u);
}

class Typewriter : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    load({{{"name", "Typist"}, {"components", {{{"type", "TovikAutoType"}}, {{"type", "Label"}}}}}});
    typist = world->find_component<TovikAutoType>();
    label = world->find_component<Label>();
  }
  void TearDown() override {
    // The world was handed only a reference to the player, which this fixture owns, so it is taken
    // out while both still exist. Tests that play no script leave the pointer null.
    if (script) world->remove_system(*script);
    AdsFixture::TearDown();
  }
  // Plays these input-script lines from the next frame on, as `--input` would.
  void play(const std::string& text) {
    std::vector<ScriptLine> lines;
    auto error = parse_input_script(text, "typist.input", lines);
    ASSERT_FALSE(error) << error->message;
    script = std::make_unique<InputScriptPlayer>(std::move(lines), "typist.input");
    world->add_system(*script);
  }
  // Both pointers refer to components inside the loaded world and are valid only as long as it is.
  TovikAutoType* typist = nullptr;
  Label* label = nullptr;
  std::unique_ptr<InputScriptPlayer> script;
};

TEST_F(Typewriter, TypesOneLetterAboutEveryPause) {
  label->text = "old";
  typist->typeText(*label, "abc");
  // The first letter is typed within the call itself, before any frame. The later checks fall at
  // 0.1, 0.25 and 0.45 s and expect "a", "ab" and "abc", which fits a pause near 0.2 s with room
  // for frame rounding.
  EXPECT_EQ(label->text, "a");
  world->advance(0.1);
  EXPECT_EQ(label->text, "a");
  world->advance(0.15);
  EXPECT_EQ(label->text, "ab");
  world->advance(0.2);
  EXPECT_EQ(label->text, "abc");
  world->advance(1);
  EXPECT_EQ(label->text, "abc");
  // The routine has to finish after the last letter, not keep waiting with nothing left to type.
  EXPECT_EQ(world->routine_count(), 0u);
}

TEST_F(Typewriter, EmptyMessageEmptiesTheWidgetAndEnds) {
  label->text = "old";
  typist->typeText(*label, "");
  // The old text goes even though no letter replaces it, and the routine ends without needing a
  // frame.
  EXPECT_EQ(label->text, "");
  EXPECT_EQ(world->routine_count(), 0u);
}

TEST_F(Typewriter, PausedGameHaltsTypingAfterTheCurrentLetter) {
  typist->typeText(*label, "abc");
  world->time().scale = 0;
  // Frames pass but game time does not, so the wait for the second letter makes no progress. A
  // wait on real time would type on here.
  frames(120);
  EXPECT_EQ(label->text, "a");
  world->time().scale = 1;
  world->advance(0.5);
  EXPECT_EQ(label->text, "abc");
}

// A script's call line types the label's own text: one letter per letterPause of game time, none
// while the game is paused.
TEST_F(Typewriter, ScriptCallTypesTheLabelsOwnTextAndHaltsAtTimeScaleZero) {
  // The label is both source and target, so the full message must survive the label being cut back
  // to its first letter.
  label->text = "abcd";
  play("0 call Typist TovikAutoType typeLabelText\n");
  // The call is made by the player during the next frame, not by play() itself.
  frames(1);
  EXPECT_EQ(label->text, "a");
  world->advance(0.15);
  EXPECT_EQ(label->text, "a");
  world->advance(0.1);
  EXPECT_EQ(label->text, "ab");
  world->time().scale = 0;
  frames(120);
  EXPECT_EQ(label->text, "ab");
  world->time().scale = 1;
  // Game time is now about 0.5 s since the call, the 120 paused frames not counted, so the third
  // letter is due and the fourth is not.
  world->advance(0.25);
  EXPECT_EQ(label->text, "abc");
  world->advance(0.2);
  EXPECT_EQ(label->text, "abcd");
  world->advance(1);
  EXPECT_EQ(label->text, "abcd");
  EXPECT_EQ(world->routine_count(), 0u);
}

TEST_F(Typewriter, ScriptCallTypesItsMessageIntoTheChosenLabel) {
  GameObject& title = world->create("Title");
  Label& other = title.add_component<Label>();
  other.text = "old";
  label->text = "own";
  // A label set here takes precedence over the one on the typist's own object, which must keep its
  // text.
  typist->txt = other;
  typist->letterPause = 0.5f;
  play("0 call Typist TovikAutoType typeMessage hi\n");
  frames(1);
  EXPECT_EQ(other.text, "h");
  // The checks at 0.45 and 0.55 s lie on either side of the 0.5 s pause.
  world->advance(0.45);
  EXPECT_EQ(other.text, "h");
  world->advance(0.1);
  EXPECT_EQ(other.text, "hi");
  EXPECT_EQ(label->text, "own");
}

}  // namespace
}  // namespace cy::testing
