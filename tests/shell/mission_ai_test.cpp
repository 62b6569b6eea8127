// The briefing panel is optional: a mission without one shows no briefing, whoever asks for it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/registry.hpp"
#include "platform/core/scene_loader.hpp"
#include "platform/core/world.hpp"
#include "shell/mission_ai.hpp"

namespace cy {
namespace {

TEST(MissionAI, OperationsOnAMissionWithoutAPanelDoNothing) {
  World world;
  // The components refer to other objects of the same scene by name, such as "Speaker" and
  // "Story". The starting story, "Lift the beam", differs from the instruction sent later, so the
  // last check cannot pass on leftover text.
  auto loaded = load_scene_json(world, nlohmann::json::parse(R"({"objects": [
      {"name": "Story", "components": [{"type": "Label"}]},
      {"name": "Slide"},
      {"name": "Speaker", "components": [{"type": "AudioPlayer"}]},
      {"name": "Mission", "components": [{"type": "MissionAI", "audioSource": "Speaker", "taskCounter": 1,
                                          "txtStory": "Story", "levelStory": "Lift the beam", "panelChild": "Slide"}]}]})"),
                                "mission.json", CY_ASSET_DIR);
  // The streamed message is evaluated only when the assertion fails, which is the only time the
  // result holds a LoadError; std::get would throw otherwise.
  ASSERT_TRUE(std::holds_alternative<LoadedRoots>(loaded)) << std::get<LoadError>(loaded).message();
  world.place_roots(std::move(std::get<LoadedRoots>(loaded)));
  world.frame(1.0f / 60);
  auto* mission = world.find_component<MissionAI>();
  ASSERT_NE(mission, nullptr);
  for (const char* op : {"ShowBriefening", "HideBriefening"}) EXPECT_TRUE(call_operation(*mission, op)) << op;
  Arg text;
  // Operations take their argument as an Arg, so the text is parsed into one first.
  ASSERT_TRUE(parse_arg(ArgKind::text, "Now stack it", text));
  EXPECT_TRUE(call_operation(*mission, "ShowInstruction", text));
  // The text is read after a second of world time, not straight after the call.
  world.advance(1.0);
  EXPECT_EQ(mission->txtStory->text, "Now stack it");  // the instruction is still given
}

}  // namespace
}  // namespace cy
