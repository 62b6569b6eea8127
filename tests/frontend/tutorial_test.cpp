// Level 1's message steps, in the real game-play scene and in a small fixture for other levels.
#include "shell/tutorial.hpp"
#include "frontend_fixture.hpp"

namespace cy::testing {
namespace {

class TutorialSteps : public FrontEndFixture {
 protected:
  void play_level_one() {
    set_progress(1, 1);
    start("GamePlay");
    tutorial = world->find_component<Tutorial>();
    ASSERT_TRUE(tutorial);
  }
  // Which of the nine messages are on screen, as a string of 0 and 1.
  std::string messages() const {
    std::string s;
    for (auto& m : tutorial->tutorials) s += m->active_self() ? '1' : '0';
    return s;
  }
  Tutorial* tutorial = nullptr;
};

TEST_F(TutorialSteps, EachStepHidesItsMessageAndShowsTheNextOneSecondLater) {
  play_level_one();
  EXPECT_EQ(messages(), "100000000");
  tutorial->CharacterMove();
  EXPECT_EQ(messages(), "000000000");
  advance(0.95);
  EXPECT_EQ(messages(), "000000000");
  advance(0.1);
  EXPECT_EQ(messages(), "010000000");
  EXPECT_EQ(tutorial->current_step(), 1);
}

TEST_F(TutorialSteps, StepsOutOfOrderChangeNothing) {
  play_level_one();
  tutorial->PickUpCar();
  tutorial->Radar();
  advance(1.5);
  EXPECT_EQ(messages(), "100000000");
  EXPECT_EQ(tutorial->current_step(), 0);
  tutorial->CharacterMove();
  tutorial->CharacterMove();  // already done: ignored
  advance(1.1);
  EXPECT_EQ(messages(), "010000000");
}

TEST_F(TutorialSteps, AfterTheNinthStepNoMessageFollows) {
  play_level_one();
  void (Tutorial::*steps[])() = {&Tutorial::CharacterMove, &Tutorial::CharacterRotate, &Tutorial::PickUpCar,
                                 &Tutorial::GunAimSet,     &Tutorial::ShootFire,       &Tutorial::PlayerHealth,
                                 &Tutorial::MissionHelp,   &Tutorial::MissionKey,      &Tutorial::Radar};
  for (size_t k = 0; k < std::size(steps); ++k) {
    std::string expected(9, '0');
    expected[k] = '1';
    ASSERT_EQ(messages(), expected) << "step " << k;
    // The member pointer and the object are plain locals: GCC 12's -fsanitize=undefined
    // miscompiles `(this->tutorial->*steps[k])()`. It expands the call into a virtual and a plain
    // path and computes its checked temporaries (the fixture's base pointer, the index) on one path
    // only, so the other reads them uninitialised: a wild `this` or index at -O0.
    const auto step = steps[k];
    Tutorial* const target = tutorial;
    (target->*step)();
    advance(1.05);
  }
  EXPECT_EQ(messages(), "000000000");
  advance(3);
  EXPECT_EQ(messages(), "000000000");
  EXPECT_EQ(tutorial->current_step(), 9);
}

TEST_F(TutorialSteps, BoundThroughTheRegistryLikeTheSceneBindsThem) {
  play_level_one();
  EXPECT_TRUE(call_operation(*tutorial, "CharacterMove"));
  advance(1.05);
  EXPECT_EQ(messages(), "010000000");
}

// Outside level 1 the first message shows and stays: no step acts.
TEST_F(TutorialSteps, InLevelTwoTheFirstMessageStaysWhateverThePlayerDoes) {
  set_progress(2, 2);
  world = std::make_unique<World>();
  GameObject& root = world->create("Tutorial");
  auto& t = root.add_component<Tutorial>();
  for (int k = 0; k < 9; ++k) {
    GameObject& m = world->create("Message" + std::to_string(k + 1), &root);
    m.set_active(false);
    t.tutorials.push_back(m);
  }
  tutorial = &t;
  frames(1);
  EXPECT_EQ(messages(), "100000000");
  t.CharacterMove();
  t.CharacterRotate();
  advance(2);
  EXPECT_EQ(messages(), "100000000");
  EXPECT_EQ(t.current_step(), 0);
}

}  // namespace
}  // namespace cy::testing
