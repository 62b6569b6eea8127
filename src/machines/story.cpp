#include "machines/story.hpp"

#include <nlohmann/json.hpp>

#include "machines/scene_lookup.hpp"
#include "platform/core/log.hpp"
#include "platform/core/trace.hpp"
#include "shell/mission_ai.hpp"

namespace cy {

void show_instruction(World& world, const std::string& text) {
  MissionAI* mission = first_active<MissionAI>(world);
  if (!mission) {
    log::error("no active MissionAI to show \"" + text + "\"");
    return;
  }
  mission->txtStory->text = text;
  trace::event("instruction", {{"text", text}});
  if (mission->missionPanel) mission->ShowBriefening();
}

}  // namespace cy
