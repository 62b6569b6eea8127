// craneyard --screenshot and --size, run as a program the way a player or a script runs it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include "game_process.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/image/image_codec.hpp"

namespace fs = std::filesystem;

namespace {

// Each test runs the game binary as a separate process with a command line, then checks its exit
// code, its captured output and the files it leaves behind. The fixture gives every test its own
// directory, which also serves as the game's data directory. The expected codes are 0 for a
// finished run, 1 for a failure while running and 2 for a refused flag.
cy::testing::GameRun run(const std::string& args) { return cy::testing::run_game(CY_GAME_BINARY, args); }

// Creates an empty directory before each test and removes it afterwards.
class Screenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id separates test programs running at once, and the test name separates tests
    // within one program. Names of parameterised tests contain a slash, so the path can be a level
    // deeper, which create_directories allows for.
    dir = fs::temp_directory_path() / ("cy-shot-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A leftover picture from an earlier process with the same id would otherwise pass for a new
    // one.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // The trailing space lets callers append their flags directly.
  std::string common() const { return "--headless --data-dir " + dir.string() + " "; }
  fs::path dir;
};

TEST_F(Screenshot, WritesEachRequestedFrameAtTheGivenSize) {
  const fs::path early = dir / "early.png", late = dir / "late.png";
  // The later picture is requested first, so the order checked at the end must come from the times
  // and not from the command line.
  const auto r = run(common() + "--verbose --scene yards/showcase --size 320x180 --until 1.2 --screenshot " +
                     late.string() + "@1 --screenshot " + early.string() + "@0.5");
  ASSERT_EQ(r.code, 0) << r.output;
  for (const fs::path& file : {early, late}) {
    ASSERT_TRUE(fs::exists(file)) << file << "\n" << r.output;
    const cy::image::Image image = cy::image::load_file(file.string());
    EXPECT_EQ(image.width, 320);
    EXPECT_EQ(image.height, 180);
    int yellow = 0;  // the showcase's crane and crate
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        const auto p = image.pixel(x, y);
        // The comparison adds 1 for each pixel with strong red, fairly strong green and little
        // blue.
        yellow += p.x > 180 && p.y > 130 && p.z < 80;
      }
    // The picture has 57,600 pixels, so this asks for less than 0.2 percent of them.
    EXPECT_GT(yellow, 100) << file << " should show the yard";
  }
  // A smaller position means an earlier message. If the early picture's message is absent, find
  // gives the largest possible value and the check fails.
  EXPECT_LT(r.output.find("screenshot " + early.string()), r.output.find("screenshot " + late.string()))
      << "taken in the order of their times";
}

TEST_F(Screenshot, UnwritableFileEndsTheRunWithAnError) {
  // The directory "missing" is never created, so the first picture cannot be written. The second
  // is due at 0.2 s, well before the run's end at 0.5 s, so only an early stop can explain its
  // absence.
  const auto r = run(common() + "--scene yards/showcase --size 64x36 --until 0.5 --trace " +
                     (dir / "t.jsonl").string() + " --screenshot " + (dir / "missing" / "x.png").string() +
                     "@0.1 --screenshot " + (dir / "later.png").string() + "@0.2");
  EXPECT_EQ(r.code, 1) << r.output;
  EXPECT_NE(r.output.find("screenshot not written: " + (dir / "missing" / "x.png").string()), std::string::npos)
      << r.output;
  EXPECT_FALSE(fs::exists(dir / "later.png")) << "the run stops at the frame that failed";
  // The trace has one event per line, so the last line read tells how the run ended.
  std::ifstream in(dir / "t.jsonl");
  std::string last, line;
  while (std::getline(in, line)) last = line;
  EXPECT_NE(last.find("\"event\":\"end\""), std::string::npos) << last;
  EXPECT_NE(last.find("\"reason\":\"error\""), std::string::npos) << last;
  // The comma is part of the search so that frame 6 cannot match 60 or 61.
  EXPECT_NE(last.find("\"frame\":6,"), std::string::npos) << "0.1 s is frame 6: " << last;
}

// The pause panel stops the world's clock: the picture asked for a second after the pause is
// still taken, and it shows the panel (darkened, with the white "Paused" title above the middle).
TEST_F(Screenshot, APausedGameIsShotToo) {
  const fs::path script = dir / "pause.input", playing = dir / "playing.png", paused = dir / "paused.png";
  // The click at 1 s falls between the pictures at 0.9 s and 2 s. The temporary stream closes at
  // the end of this statement, so the script is complete before the game starts.
  std::ofstream(script) << "1 click Canvas/pnGamePlay/btn_pause\n";
  const auto r = run(common() + "--level 1 --size 320x180 --until 2.2 --input " + script.string() + " --screenshot " +
                     playing.string() + "@0.9 --screenshot " + paused.string() + "@2");
  ASSERT_EQ(r.code, 0) << r.output;
  ASSERT_TRUE(fs::exists(playing)) << r.output;
  ASSERT_TRUE(fs::exists(paused)) << "no picture of the paused game\n" << r.output;
  // Averages the green channel alone, which is enough to compare two pictures of the same view.
  auto brightness = [](const cy::image::Image& image) {
    double sum = 0;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) sum += image.pixel(x, y).y;
    return sum / (image.width * image.height);
  };
  const cy::image::Image before = cy::image::load_file(playing.string()), after = cy::image::load_file(paused.string());
  EXPECT_LT(brightness(after), 0.6 * brightness(before)) << "the pause panel darkens the view";
  // The middle row is 90 and 260 / 6 is about 43, so the title sits near row 47, inside the
  // searched rows 30 to 59. The columns 110 to 209 lie around the middle column, 160.
  int white = 0;  // the title: 260 reference pixels above the middle, a sixth of that at 320x180
  for (int y = 30; y < 60; ++y)
    for (int x = 110; x < 210; ++x) {
      const auto p = after.pixel(x, y);
      // All three channels must be high, so bright but coloured pixels do not count.
      white += p.x > 200 && p.y > 200 && p.z > 200;
    }
  EXPECT_GT(white, 30) << "the \"Paused\" title";
}

// A refused command line and a fragment of the message it must produce.
struct BadFlag {
  const char* args;
  const char* message;
};
class ScreenshotFlags : public Screenshot, public ::testing::WithParamInterface<BadFlag> {};

TEST_P(ScreenshotFlags, BadValuesAreRefusedWithAClearMessage) {
  const auto r = run(common() + GetParam().args);
  // Code 2 sets a refused command line apart from a run that started and then failed with 1.
  EXPECT_EQ(r.code, 2) << r.output;
  EXPECT_NE(r.output.find(GetParam().message), std::string::npos) << r.output;
}
// The size limits are tested separately: 8193x100 breaks only the side limit, while 8192x8192
// keeps to it but has 67,108,864 pixels, about twice the 33,177,600 of 7680x4320. The short
// --until keeps a run brief should such a size be accepted. The bare --size works as a case
// because these arguments come last on the command line.
INSTANTIATE_TEST_SUITE_P(Flags, ScreenshotFlags,
                         ::testing::Values(BadFlag{"--screenshot shot.png", "--screenshot takes FILE@SECONDS"},
                                           BadFlag{"--screenshot shot.png@soon", "not \"shot.png@soon\""},
                                           BadFlag{"--screenshot @2", "--screenshot takes FILE@SECONDS"},
                                           BadFlag{"--screenshot shot.png@-1", "--screenshot takes"},
                                           BadFlag{"--size 0x720", "--size takes WIDTHxHEIGHT"},
                                           BadFlag{"--size 1280", "not \"1280\""},
                                           BadFlag{"--size 1280x", "--size takes"},
                                           BadFlag{"--size", "--size needs a value"},
                                           // Each side at most 8192, and no more pixels than 8K.
                                           BadFlag{"--size 16384x16384 --until 0.1", "--size takes"},
                                           BadFlag{"--size 8193x100 --until 0.1", "--size takes"},
                                           BadFlag{"--size 8192x8192 --until 0.1", "--size takes"}));

}  // namespace
