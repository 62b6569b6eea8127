/*
 * Finds the MissionAI anew at each call and hands it the text; with none active, the text goes to
 * the error log.
 */
#include "machines/story.hpp"

#include "machines/scene_lookup.hpp"
#include "platform/core/log.hpp"
#include "shell/mission_ai.hpp"

namespace cy {

void show_instruction(World& world, const std::string& text) {
  MissionAI* mission = first_active<MissionAI>(world);
  if (!mission) {
    log::error("no active MissionAI to show \"" + text + "\"");
    return;
  }
  mission->ShowInstruction(text);
}

}  // namespace cy
