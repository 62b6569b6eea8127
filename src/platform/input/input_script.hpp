#pragma once
// Input scripts: a played session as text, replayed on the deterministic clock. One line is
// `TIME VERB ARGS` or `@FRAME VERB ARGS`; `#` starts a comment. TIME is seconds of real (unscaled)
// time since the start of the run: the line runs at the start of the first frame whose real time
// (frame n ends at n x 1/60 s headless) is at least TIME - 0.000001. @FRAME names the frame itself
// (@1 is the first one), so `@61` and `1.016667` run in the same frame. Lines run in their order,
// so times and frames must not go backwards. Verbs:
//   axis NAME VALUE                      a rig axis holds VALUE (-1 to 1) until changed
//   press PATH / release PATH            pointer press and release on a widget or object
//   click PATH                           a button click
//   key NAME                             a key tapped (down this frame, up the next)
//   keydown NAME / keyup NAME            a key pressed and held, and let go (recorded sessions)
//   pointer down|move|up X Y             the mouse, in window pixels
//   touch ID began|moved|ended X Y       a finger (ID a whole number from 0)
//   call PATH COMPONENT OPERATION [ARG]  a registered operation of a component
// PATH is an object path from the top of the scene ("Shell/Canvas/btn_pause", "Levels/Crate[1]"):
// its grammar is checked when the script is read, the object is looked up when the line runs. Key names are SDL's,
// with '_' for a space ("Left_Shift"). Every number is checked when the script is read: finite,
// in its range, and one that the game's float or int holds.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/object_path.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"

namespace cy {

struct ScriptLine {
  double time = 0;  // for an @FRAME line, the frame's time on the deterministic clock
  std::string verb;
  std::vector<std::string> args;
  int line = 0;
  std::optional<uint64_t> frame;  // @FRAME: runs in this frame, whatever the clock says
  // Read from the arguments by the check: the numbers of axis, pointer and touch, the touch id
  // and the argument of a call.
  std::vector<float> numbers;
  int touch_id = 0;
  Arg arg;
  std::optional<ObjectPath> path;  // press, release, click, call: the object's path
};

// A line is due once the real time is within this of its time (times are written rounded).
constexpr double kScriptTimeSlack = 1e-6;

struct ScriptError {
  std::string message;  // "<file>:<line>: <problem>"
};

// Checks a line's verb and arguments and reads their values into it: the problem, or "".
std::string check_script_line(ScriptLine& line);

// Key names as scripts write them ("Left_Shift") and as the devices know them ("Left Shift").
std::string script_key_name(std::string device_name);
std::string device_key_name(std::string script_name);

// Reads and checks a script (syntax, arguments, key names, the grammar of paths; the objects that
// paths name are looked up when their lines run).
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
  // Why the script stopped early ("<file>:<line>: <problem>"), or "": a line whose path finds no
  // active object, or more than one, ends the run with exit code 1.
  const std::string& failure() const { return failure_; }
  // Appends a line to play (not earlier than the last one); a line due now runs this frame when
  // it is added before the player's turn in the frame. A line that fails the check is logged.
  void add(ScriptLine line);
  // Whether a line runs in the frame that `now` describes.
  static bool due(const ScriptLine& line, const Time& now);
  // Pointer and touch positions are multiplied by this before they reach the devices: a script
  // recorded in one window size replayed in another (exact when both have the same shape).
  void set_pointer_scale(vec2 scale) { pointer_scale_ = scale; }

 private:
  void run(World& world, const ScriptLine& line);
  std::vector<ScriptLine> lines_;
  std::string file_;
  RawInputSink sink_;
  size_t next_ = 0;
  std::string failure_;
  std::vector<std::string> declared_axes_seen_;  // axis names already found declared (checked once each)
  vec2 pointer_scale_{1, 1};
};

}  // namespace cy
