// The component registry: types by name, fields, operations called by name.
#include <gtest/gtest.h>

#include "log_capture.hpp"
#include "platform/core/register.hpp"
#include "platform/core/world.hpp"

namespace cy {
namespace {

// Registers a fixture component with fields and operations, then reaches it through the registry
// by name. An operation's argument starts as text: parse_arg turns it into an Arg of a stated
// kind, and call_operation accepts it only if that kind suits the operation. The fixture's members
// record what was called, so the tests can tell a call that ran from one that was refused.
struct TestWinch : Component {
  Ref<GameObject> drum;
  Ref<GameObject> brake;
  int speed = 0;
  // Written by turn() and, like said, left out of the registered fields; the tests read both
  // directly.
  int turned = 0;
  std::string said;
  void turn() { ++turned; }
  void set_speed(int s) { speed = s; }
  void say(std::string s) { said = std::move(s); }
};
CY_COMPONENT(TestWinch, "a test fixture") {
  r.field("drum", &TestWinch::drum);
  // drum and brake differ only in this optional(), so the test can tell the default for references
  // from the exception.
  r.field("brake", &TestWinch::brake).optional();
  r.field("speed", &TestWinch::speed);
  r.op("turn", &TestWinch::turn);
  r.op("set_speed", &TestWinch::set_speed);
  r.op("say", &TestWinch::say);
}

TEST(Registry, FindsTypesByNameAndByClass) {
  const TypeInfo* by_name = Registry::find("TestWinch");
  ASSERT_NE(by_name, nullptr);
  // Both lookups must give the same TypeInfo object, not an equal copy, since types are compared
  // by address.
  EXPECT_EQ(Registry::find(typeid(TestWinch)), by_name);
  EXPECT_EQ(Registry::find("TestNoSuchWinch"), nullptr);
  World world;
  EXPECT_EQ(world.create("Crane").add_component<TestWinch>().type(), by_name);
}

TEST(Registry, ReferencesAreRequiredUnlessMarkedOptional) {
  const TypeInfo& type = *Registry::find("TestWinch");
  // Each field is checked for null before the lines below dereference it.
  ASSERT_TRUE(type.field("drum") && type.field("brake") && type.field("speed"));
  EXPECT_TRUE(type.field("drum")->required);
  EXPECT_FALSE(type.field("brake")->required);
  EXPECT_FALSE(type.field("speed")->required);
  EXPECT_EQ(type.field("nothing"), nullptr);
}

TEST(Registry, OperationsAreCalledByNameWithTheirArgument) {
  World world;
  auto& winch = world.create("Crane").add_component<TestWinch>();
  // An operation without a parameter is called without an Arg.
  EXPECT_TRUE(call_operation(winch, "turn"));
  Arg four;
  // The kind is chosen by the caller, not guessed from the text: "4" parsed as text would not suit
  // set_speed.
  ASSERT_TRUE(parse_arg(ArgKind::integer, "4", four));
  EXPECT_TRUE(call_operation(winch, "set_speed", four));
  Arg words;
  ASSERT_TRUE(parse_arg(ArgKind::text, "hoist up", words));
  EXPECT_TRUE(call_operation(winch, "say", words));
  EXPECT_EQ(winch.turned, 1);
  EXPECT_EQ(winch.speed, 4);
  EXPECT_EQ(winch.said, "hoist up");
}

TEST(Registry, BadCallsLogAnErrorAndDoNothing) {
  World world;
  auto& winch = world.create("Crane").add_component<TestWinch>();
  // Created after the winch, so only what the calls below log is counted.
  testing::LogCapture log;
  EXPECT_FALSE(call_operation(winch, "explode"));
  Arg text;
  parse_arg(ArgKind::text, "fast", text);
  EXPECT_FALSE(call_operation(winch, "set_speed", text));
  // Leaving out a needed argument is refused just like one of the wrong kind. It does not fall
  // back to a default value.
  EXPECT_FALSE(call_operation(winch, "set_speed"));
  EXPECT_EQ(winch.speed, 0);
  // One error for each refused call, in call order: unknown name, text for an integer, no
  // argument.
  ASSERT_EQ(log.errors.size(), 3u);
  EXPECT_NE(log.errors[0].find("\"explode\""), std::string::npos) << log.errors[0];
  EXPECT_NE(log.errors[0].find("Crane"), std::string::npos) << log.errors[0];
  EXPECT_NE(log.errors[1].find("TestWinch.set_speed takes an integer"), std::string::npos) << log.errors[1];
}

struct ArgCase {
  ArgKind kind;
  const char* text;
  // What parse_arg must return for this kind and text.
  bool fits;
};

class ArgParsing : public ::testing::TestWithParam<ArgCase> {};

TEST_P(ArgParsing, AcceptsOnlyTextThatFitsTheKind) {
  Arg arg;
  EXPECT_EQ(parse_arg(GetParam().kind, GetParam().text, arg), GetParam().fits) << GetParam().text;
}

// The whole text has to fit, so "7x" is not read as 7 nor "1.5" as 1. Empty text suits none and
// text but not integer, and a boolean is spelled true or false, not yes.
INSTANTIATE_TEST_SUITE_P(Registry, ArgParsing,
                         ::testing::Values(ArgCase{ArgKind::integer, "12", true}, ArgCase{ArgKind::integer, "-3", true},
                                           ArgCase{ArgKind::integer, "1.5", false},
                                           ArgCase{ArgKind::integer, "", false}, ArgCase{ArgKind::integer, "7x", false},
                                           ArgCase{ArgKind::number, "2.25", true},
                                           ArgCase{ArgKind::number, "fast", false},
                                           ArgCase{ArgKind::boolean, "true", true},
                                           ArgCase{ArgKind::boolean, "yes", false}, ArgCase{ArgKind::none, "", true},
                                           ArgCase{ArgKind::none, "1", false}, ArgCase{ArgKind::text, "", true}));

TEST(Registry, ParsedArgumentsCarryTheirValue) {
  Arg arg;
  ASSERT_TRUE(parse_arg(ArgKind::number, "-2.5", arg));
  EXPECT_FLOAT_EQ(arg.f, -2.5f);
  // The same Arg is used again, so this parse must also replace the kind left by the number before
  // it.
  ASSERT_TRUE(parse_arg(ArgKind::boolean, "false", arg));
  EXPECT_FALSE(arg.b);
  EXPECT_EQ(arg.kind, ArgKind::boolean);
}

}  // namespace
}  // namespace cy
