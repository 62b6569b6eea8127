#pragma once
// Input scripts: a played session as text, replayed on the deterministic clock. One line is
// `TIME VERB ARGS`, TIME in seconds of real (unscaled) time since the start of the run; `#` starts a
// comment. Verbs:
//   axis NAME VALUE                      a rig axis holds VALUE until changed
//   press PATH / release PATH            pointer press and release on a widget or object
//   click PATH                           a button click
//   key NAME                             a key tapped (down this frame, up the next)
//   keydown NAME / keyup NAME            a key pressed and held, and let go (recorded sessions)
//   pointer down|move|up X Y             the mouse, in window pixels
//   touch ID began|moved|ended X Y       a finger
//   call PATH COMPONENT OPERATION [ARG]  a registered operation of a component
// PATH is an object path from the top of the scene ("Shell/Canvas/btn_pause"). Key names are SDL's,
// with '_' for a space ("Left_Shift").
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/world.hpp"

namespace cy {

struct ScriptLine {
  double time = 0;
  std::string verb;
  std::vector<std::string> args;
  int line = 0;
};

struct ScriptError {
  std::string message;  // "<file>:<line>: <problem>"
};

// Reads and checks a script (syntax and argument counts; paths are checked when they run).
std::optional<ScriptError> parse_input_script(const std::string& text, const std::string& file,
                                              std::vector<ScriptLine>& out);

// Raw devices the key, pointer and touch verbs drive (the presentation layer provides them).
struct RawInputSink {
  std::function<void(const std::string& key)> key_tap;
  std::function<void(const std::string& key, bool down)> key;
  std::function<void(const std::string& phase, float x, float y)> pointer;
  std::function<void(int id, const std::string& phase, float x, float y)> touch;
};

class InputScriptPlayer : public System {
 public:
  InputScriptPlayer(std::vector<ScriptLine> lines, std::string file, RawInputSink sink = {});
  void begin_frame(World& world) override;
  bool finished() const { return next_ >= lines_.size(); }
  // Appends a line to play (not earlier than the last one); a line due now runs this frame when
  // it is added before the player's turn in the frame.
  void add(ScriptLine line);
  // Pointer and touch positions are multiplied by this before they reach the devices: a script
  // recorded in one window size replayed in another (exact when both have the same shape).
  void set_pointer_scale(vec2 scale) { pointer_scale_ = scale; }

 private:
  void run(World& world, const ScriptLine& line);
  std::vector<ScriptLine> lines_;
  std::string file_;
  RawInputSink sink_;
  size_t next_ = 0;
  vec2 pointer_scale_{1, 1};
};

// Finds an active object by its path from the top of the running scene.
GameObject* find_by_path(World& world, const std::string& path);

}  // namespace cy
