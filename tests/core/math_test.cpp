// The coordinate and angle conventions every number of the game depends on.
#include <gtest/gtest.h>

#include "platform/core/math.hpp"

namespace cy {
namespace {

void expect_near(vec3 actual, vec3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
  EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
  EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

TEST(Conventions, QuarterTurnAboutUpTakesForwardToRight) {
  expect_near(from_euler({0, 90, 0}) * kForward, kRight);
  expect_near(from_euler({0, 90, 0}) * kRight, -kForward);
  expect_near(angle_axis(90, kUp) * kForward, kRight);
}

// Each row turns one vector by Euler angles whose result depends on the order they are applied in
// (Z first, then X, then Y); the other orders give a different answer.
struct EulerCase {
  vec3 euler;
  vec3 input;
  vec3 expected;
};

class EulerOrder : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerOrder, AppliesZThenXThenY) {
  const EulerCase& c = GetParam();
  expect_near(from_euler(c.euler) * c.input, c.expected);
  const quat composed = angle_axis(c.euler.y, kUp) * angle_axis(c.euler.x, kRight) * angle_axis(c.euler.z, kForward);
  expect_near(composed * c.input, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Conventions, EulerOrder,
    ::testing::Values(EulerCase{{0, 90, 90}, kRight, kUp},       // Z lifts right to up; Y leaves up
                      EulerCase{{90, 90, 0}, kUp, kRight},       // X tips up to forward; Y turns it right
                      EulerCase{{90, 0, 90}, kRight, kForward},  // Z lifts right to up; X tips it forward
                      EulerCase{{90, 0, 0}, kForward, -kUp},     // nose down for positive pitch
                      EulerCase{{0, 0, 90}, kUp, -kRight}));

// Reading angles back gives each in [0, 360) and describes the same rotation.
class EulerRead : public ::testing::TestWithParam<vec3> {};

TEST_P(EulerRead, GivesEachAngleInZeroTo360AndTheSameRotation) {
  const quat q = from_euler(GetParam());
  const vec3 e = to_euler(q);
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(e[i], 0.0f) << "component " << i << " of " << e.x << "," << e.y << "," << e.z;
    EXPECT_LT(e[i], 360.0f) << "component " << i << " of " << e.x << "," << e.y << "," << e.z;
  }
  const quat back = from_euler(e);
  EXPECT_NEAR(std::abs(glm::dot(back, q)), 1.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Conventions, EulerRead,
                         ::testing::Values(vec3(0), vec3(-30, -45, -60), vec3(10, 400, -720), vec3(0, -1e-5f, 0),
                                           vec3(359.99f, 180, 0), vec3(-89, 30, 10), vec3(45, 270, 135)));

TEST(Conventions, ReadAnglesOfPlainTurnsAreThoseTurns) {
  expect_near(to_euler(from_euler({0, 90, 0})), {0, 90, 0}, 1e-3f);
  expect_near(to_euler(from_euler({0, -90, 0})), {0, 270, 0}, 1e-3f);
  expect_near(to_euler(from_euler({-20, 0, 0})), {340, 0, 0}, 1e-3f);
  expect_near(to_euler(from_euler({30, 40, 50})), {30, 40, 50}, 1e-3f);
}

// A turret that turns by adding 0.4 degrees a frame to its read angles must not wander on the
// other axes, nor lose turn on its own, over many frames. A float rotation carries about 1e-5
// degree of rounding a frame; a wrong decomposition would be off by whole degrees at once.
class EulerRoundTrip : public ::testing::TestWithParam<vec3> {};

TEST_P(EulerRoundTrip, AddingToReadAnglesDoesNotDrift) {
  const vec3 start = GetParam();
  quat q = from_euler(start);
  const vec3 first = to_euler(q);
  constexpr int frames = 2700;  // three full turns
  for (int i = 0; i < frames; ++i) {
    const vec3 e = to_euler(q);
    q = from_euler({e.x, e.y + 0.4f, e.z});
  }
  const vec3 end = to_euler(q);
  constexpr float noise = frames * 1e-5f;
  EXPECT_NEAR(normalize_angle(end.x - first.x), 0, noise);
  EXPECT_NEAR(normalize_angle(end.y - first.y), 0, noise);  // 1080 degrees later
  EXPECT_NEAR(normalize_angle(end.z - first.z), 0, noise);
}

INSTANTIATE_TEST_SUITE_P(Conventions, EulerRoundTrip,
                         ::testing::Values(vec3(0, 0, 0), vec3(20, 10, 5), vec3(-10, 300, 0), vec3(60, 0, 350)));

struct AngleCase {
  float in, normalized, wrapped;
};

class AngleNormalisation : public ::testing::TestWithParam<AngleCase> {};

TEST_P(AngleNormalisation, BringsAnglesIntoRange) {
  const AngleCase& c = GetParam();
  EXPECT_FLOAT_EQ(normalize_angle(c.in), c.normalized) << c.in;
  EXPECT_FLOAT_EQ(wrap_360(c.in), c.wrapped) << c.in;
}

INSTANTIATE_TEST_SUITE_P(Conventions, AngleNormalisation,
                         ::testing::Values(AngleCase{270, -90, 270}, AngleCase{180, 180, 180},
                                           AngleCase{-180, 180, 180}, AngleCase{540, 180, 180},
                                           AngleCase{-90, -90, 270}, AngleCase{0, 0, 0}, AngleCase{360, 0, 0},
                                           AngleCase{-190, 170, 170}, AngleCase{181, -179, 181},
                                           AngleCase{-720, 0, 0}));

TEST(Conventions, WrapJustBelowZeroStaysBelow360) {
  EXPECT_LT(wrap_360(-1e-6f), 360.0f);
  EXPECT_LT(wrap_360(-1e-8f), 360.0f);
  EXPECT_GT(normalize_angle(-1e-8f), -180.0f);
}

TEST(Conventions, LookRotationFacesTheGivenDirection) {
  expect_near(look_rotation(kRight) * kForward, kRight);
  expect_near(look_rotation(kRight) * kUp, kUp);
  expect_near(look_rotation({0, -1, 0}) * kForward, {0, -1, 0});  // straight down still gives a rotation
}

TEST(Conventions, SlerpTakesTheShortWay) {
  const quat a = from_euler({0, 10, 0});
  const quat b = -from_euler({0, 350, 0});  // same rotation, opposite sign
  EXPECT_NEAR(std::abs(glm::dot(slerp(a, b, 0.5f), quat(1, 0, 0, 0))), 1.0f, 1e-6f);
}

}  // namespace
}  // namespace cy
