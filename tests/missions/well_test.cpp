// Well construction: the piece timing, dressing and growth, the shrinking pile, the early finish
// in levels 6 and 7 with inactive later clones, the camera, and blueprints that lose pieces.
#include <cmath>

#include "chain_fixture.hpp"
#include "well_fixture.hpp"

namespace cy::testing {
namespace {

// The clones are not kept by the fixture: they are looked up among the blueprint's children each
// time, so clone and stone follow whatever yard was built last.
class Well : public ChainFixture {
 protected:
  // start comes first because build_well creates its objects in the world the fixture holds.
  void build(int level, int pieces) {
    start(level);
    yard = build_well(*world, pieces);
  }
  void begin() { enter(*yard.well, *yard.blueprint); }
  // The clones the construction made: the blueprint's children after its own pieces.
  GameObject* clone(int i) {
    // Clones are appended behind the plan's own pieces, so with 10 pieces clone 0 is child 10. The
    // index holds only while none of the plan's pieces has been destroyed.
    return yard.blueprint->transform().child(static_cast<size_t>(yard.well->pieces_total() + i));
  }
  GameObject& stone(int i) { return *yard.blueprint->transform().child(static_cast<size_t>(i)); }
  WellYard yard;
};

TEST_F(Well, TenPiecesFlyOneAfterAnotherAndTheLevelCompletesThreeSecondsAfterTheLast) {
  build(4, 10);
  GameObject* initial_target = yard.camera->target.get();
  begin();
  const double t0 = now();
  EXPECT_EQ(yard.blueprint->tag, "Untagged");
  EXPECT_FALSE(yard.highlight->active_self());
  EXPECT_FLOAT_EQ(yard.camera->closestDistance, 40);
  EXPECT_EQ(yard.camera->target.get(), initial_target);
  for (int i = 0; i < 10; ++i) {
    // Piece i lands 0.5 * (i + 1) seconds after the start: piece 0 at 0.5 s, piece 9 at 5 s.
    // Looking a few frames before and one frame after pins the landing without relying on the
    // exact frame.
    at(t0, 0.5 * (i + 1) - 3 * kFrame);
    EXPECT_EQ(yard.well->piece_index(), i);
    EXPECT_GT(glm::distance(clone(i)->transform().position(), stone(i).transform().position()), 1e-4f) << i;
    at(t0, 0.5 * (i + 1) + kFrame);
    EXPECT_NEAR(glm::distance(clone(i)->transform().position(), stone(i).transform().position()), 0, 1e-4) << i;
  }
  EXPECT_FALSE(yard.pile->get_component<MeshRenderer>()->enabled());
  EXPECT_FALSE(yard.well->placingTemplate->active_self());
  // Ten pieces take 5 s and the wait another 3 s, hence 8.
  at(t0, 8 - 4 * kFrame);
  EXPECT_FALSE(gm->completed());
  at(t0, 8 + kFrame);
  EXPECT_TRUE(gm->completed());
}

TEST_F(Well, EachPieceIsDressedLikeItsBlueprintChildAndGrowsToItsSize) {
  build(4, 4);
  begin();
  advance(2.5);
  for (int i = 0; i < 4; ++i) {
    GameObject& piece = *clone(i);
    EXPECT_TRUE(piece.active_self());
    EXPECT_EQ(piece.get_component<MeshFilter>()->mesh, stone(i).get_component<MeshFilter>()->mesh);
    EXPECT_EQ(piece.get_component<MeshRenderer>()->material, stone(i).get_component<MeshRenderer>()->material);
    EXPECT_NEAR(glm::distance(piece.transform().local_scale(), stone(i).transform().local_scale()), 0, 1e-5);
    // A quaternion and its negative describe the same turn, so a dot product of 1 or -1 is a
    // match.
    EXPECT_NEAR(std::abs(glm::dot(piece.transform().rotation(), stone(i).transform().rotation())), 1, 1e-5);
  }
}

TEST_F(Well, ThePileKeepsItsShareOfScaleWithEveryPieceAndVanishesAtTheEnd) {
  build(4, 8);
  begin();
  advance(0.5 * 3 + 2 * kFrame);  // three pieces down, the fourth shrink step under way
  // Each piece multiplies the scale by 1 - 1/8, so three leave 4 * 0.875^3, about 2.68, and the
  // step under way puts the pile just below that. Eight leave about 1.37, not zero: it is the
  // disabled renderer that hides the pile.
  const float shrunk = 4 * std::pow(1 - 1 / 8.0f, 3.0f);
  EXPECT_LT(yard.pile->transform().local_scale().x, shrunk);
  advance(0.5 * 5);
  EXPECT_NEAR(yard.pile->transform().local_scale().x, 4 * std::pow(1 - 1 / 8.0f, 8.0f), 1e-4);
  EXPECT_FALSE(yard.pile->get_component<MeshRenderer>()->enabled());
}

// In level 6, 176 of 200 pieces are shown, so completion is due at 176 * 0.5 + 3 = 91 s. The level
// 5 row shows all 30 and covers the ordinary finish at 18 s.
struct EarlyFinish {
  int level;
  int pieces;
  int shown;  // pieces created active
};

class EarlyFinishes : public Well, public ::testing::WithParamInterface<EarlyFinish> {};

TEST_P(EarlyFinishes, ShowTheFixedNumberOfPiecesAndCompleteThreeSecondsLater) {
  const EarlyFinish c = GetParam();
  build(c.level, c.pieces);
  begin();
  const double t0 = now();
  // Step `shown` starts when piece shown - 1 lands.
  at(t0, 0.5 * c.shown + 3 - 4 * kFrame);
  EXPECT_FALSE(gm->completed());
  at(t0, 0.5 * c.shown + 3 + kFrame);
  EXPECT_TRUE(gm->completed());
  // The remaining pieces still take their half seconds after completion, 12 s for the 24 of level
  // 6. Their clones exist but stay inactive, and the pile shrinks for them too.
  advance(0.5 * (c.pieces - c.shown));
  for (int i = 0; i < c.pieces; ++i) ASSERT_EQ(clone(i)->active_self(), i < c.shown) << i;
  EXPECT_FALSE(yard.pile->get_component<MeshRenderer>()->enabled());
  EXPECT_NEAR(yard.pile->transform().local_scale().x, 4 * std::pow(1 - 1.0f / float(c.pieces), float(c.pieces)), 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Levels, EarlyFinishes,
                         ::testing::Values(EarlyFinish{6, 200, 176}, EarlyFinish{7, 160, 159}, EarlyFinish{5, 30, 30}),
                         [](const auto& test) { return "Level" + std::to_string(test.param.level); });

TEST_F(Well, LevelsFiveAndSixFollowTheirOwnCameraTargets) {
  build(5, 2);
  begin();
  EXPECT_EQ(yard.camera->target.get(), yard.well->level5NewCamTarget.get());
  build(6, 2);
  begin();
  EXPECT_EQ(yard.camera->target.get(), yard.well->level6NewCamTarget.get());
}

TEST_F(Well, NothingHappensWhileNotAllowedOrForOtherObjects) {
  build(4, 3);
  yard.well->isAllow = false;
  begin();
  enter(*yard.well, make("Truck"));
  advance(3);
  EXPECT_EQ(yard.blueprint->tag, "Well");
  EXPECT_TRUE(yard.highlight->active_self());
  EXPECT_EQ(yard.blueprint->transform().child_count(), 3u);
  EXPECT_FALSE(gm->completed());
}

TEST_F(Well, ABlueprintWithoutPiecesFinishesAtOnce) {
  build(4, 0);
  begin();
  EXPECT_FALSE(yard.pile->get_component<MeshRenderer>()->enabled());
  advance(3 + kFrame);
  EXPECT_TRUE(gm->completed());
}

TEST_F(Well, APieceThatNoLongerExistsIsSkippedWithAnError) {
  build(4, 4);
  capture_errors();
  begin();
  // Piece 2 of the plan is taken away while piece 0 flies.
  world->destroy(stone(2));
  // These 2 s and the 3 s below are the times of four full pieces, so a skipped piece must not
  // delay the finish.
  advance(0.5 * 4 + kFrame);
  EXPECT_FALSE(errors.empty());
  EXPECT_THAT(errors.front(), ::testing::HasSubstr("piece"));
  advance(3);
  EXPECT_TRUE(gm->completed());
}

}  // namespace
}  // namespace cy::testing
