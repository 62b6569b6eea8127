#pragma once
// Attract mode and smoke test: the levels played one after another from the bot's recordings
// (levelNN.input in the scripts folder). Each level's script starts when "GamePlay" comes up with
// that level; on the level-complete panel the Next button is clicked as a person would; the run
// ends after level 10's credits, or with exit code 1 when a level fails or stalls.
#include <string>

#include "app/options.hpp"

#include "platform/core/world.hpp"
#include "platform/input/input_script.hpp"

namespace cy {

class Autoplay : public System {
 public:
  Autoplay(InputScriptPlayer& player, std::string scripts_dir);
  void begin_frame(World& world) override;
  void scene_replaced(World& world) override;

 private:
  void start_level(World& world, int level);
  void end(World& world, int code, const std::string& why);

  InputScriptPlayer& player_;
  const std::pair<int, int> recorded_window_ = Options{}.size;
  std::string dir_;
  bool replaced_ = true;       // the first scene counts as a fresh load
  double origin_ = 0;          // real time of the load the running level's script counts from
  uint64_t origin_frame_ = 0;  // and its frame, for lines that name a frame
  int level_ = 0;
  double script_end_ = 0;    // real time of the running level's last input
  double panel_since_ = -1;  // real time the level-complete panel or the credits came
};

}  // namespace cy
