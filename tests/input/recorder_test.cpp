// A recorded session replays into the same input, frame by frame.
#include <sstream>

#include "../core/temp_dir.hpp"
#include "input_world.hpp"
#include "platform/core/text_file.hpp"
#include "platform/input/session_recorder.hpp"

namespace cy::testing {
namespace {

// What the game could see of the input in one frame.
std::string snapshot() {
  // Everything goes into one string, so a whole frame is compared at once and a difference is
  // readable. Flags print as 0 or 1 and coordinates with the stream's usual six significant
  // digits; smaller differences do not show.
  std::ostringstream s;
  s << rig::key_went_down("A") << rig::key_held("A") << rig::key_went_down("Space") << rig::key_held("Left Shift")
    << " " << rig::pointer_went_down() << rig::pointer_held() << rig::pointer_went_up() << " "
    << rig::pointer_position().x << "," << rig::pointer_position().y << " " << axes::get("Horizontal");
  for (int i = 0; i < rig::touch_count(); ++i) {
    auto t = rig::touch(i);
    s << " touch " << t->id << ":" << devices::touch_phase_name(t->phase) << "@" << t->position.x << ","
      << t->position.y;
  }
  return s.str();
}

SDL_Event event_of(Uint32 type) {
  // Zeroing the whole event keeps fields a caller does not set from holding leftover memory.
  SDL_Event e{};
  e.type = type;
  return e;
}

// A short session of a person: keys held and tapped, a mouse click and drag, a finger swipe.
void play_session(InputSystem& input, const std::function<void()>& frame) {
  // The helpers only hand events over. All events between two frame() calls belong to the same
  // frame.
  auto key = [&](Uint32 type, SDL_Keycode k) {
    SDL_Event e = event_of(type);
    e.key.keysym.sym = k;
    input.handle_event(e);
  };
  auto mouse = [&](Uint32 type, int x, int y) {
    SDL_Event e = event_of(type);
    // SDL_Event is a union: motion and button events keep their coordinates in different members,
    // so the type decides which one to fill.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    input.handle_event(e);
  };
  auto finger = [&](Uint32 type, float x, float y) {
    SDL_Event e = event_of(type);
    // The same touch and finger ids in each call make down, motion and up one continuous touch.
    // SDL gives finger positions as fractions of the window, so x 0.1 is 80 of 800 pixels.
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 9;
    e.tfinger.x = x;
    e.tfinger.y = y;
    input.handle_event(e);
  };
  frame();
  key(SDL_KEYDOWN, SDLK_a);
  key(SDL_KEYDOWN, SDLK_LSHIFT);
  frame();
  frame();
  // Space goes down and up within one frame, the shortest tap there is; the recording must keep
  // the press.
  key(SDL_KEYDOWN, SDLK_SPACE);
  key(SDL_KEYUP, SDLK_SPACE);
  mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
  frame();
  mouse(SDL_MOUSEMOTION, 150, 220);
  frame();
  // The release is at a new point with no motion event before it, so its own position has to be
  // recorded.
  mouse(SDL_MOUSEBUTTONUP, 160, 230);
  key(SDL_KEYUP, SDLK_a);
  frame();
  finger(SDL_FINGERDOWN, 0.1f, 0.1f);
  frame();
  // A frame without events while the finger rests, which must replay as a frame of its own.
  frame();
  finger(SDL_FINGERMOTION, 0.2f, 0.3f);
  frame();
  finger(SDL_FINGERUP, 0.2f, 0.3f);
  key(SDL_KEYUP, SDLK_LSHIFT);
  frame();
  frame();
}

TEST(Recorder, ARecordedSessionReplaysFrameByFrame) {
  TempDir dir;
  const std::string file = (dir.path() / "session.input").string();
  std::vector<std::string> played, replayed;
  {
    // Axis values outlive a world, so both runs start by clearing them; otherwise the replay could
    // begin with values from the recording.
    axes::clear();
    World world;
    InputSystem input({800, 600});
    std::string error;
    auto recorder = SessionRecorder::open(input, file, error);
    ASSERT_TRUE(recorder) << error;
    world.add_system(input);
    // The recorder joins after the input system it observes. Both are destroyed at the end of this
    // block, before the file is read.
    world.add_system(*recorder);
    play_session(input, [&] {
      world.frame(1.0f / 60);
      played.push_back(snapshot());
    });
  }
  const std::string text = read_text_file(file).value_or("");
  std::vector<ScriptLine> lines;
  auto parse_error = parse_input_script(text, file, lines);
  ASSERT_FALSE(parse_error) << parse_error->message << "\n" << text;
  {
    axes::clear();
    World world;
    InputSystem input({800, 600});
    InputScriptPlayer player(lines, file, input.script_sink());
    // The player is added ahead of the input system, because its lines must show in the snapshot
    // of the same frame.
    world.add_system(player);
    world.add_system(input);
    // Plays as many frames as were recorded, so frames without events are compared too.
    for (size_t i = 0; i < played.size(); ++i) {
      world.frame(1.0f / 60);
      replayed.push_back(snapshot());
    }
  }
  // Equal lengths are required before the loop indexes both lists.
  ASSERT_EQ(replayed.size(), played.size());
  for (size_t i = 0; i < played.size(); ++i) EXPECT_EQ(replayed[i], played[i]) << "frame " << i + 1 << "\n" << text;
}

TEST(Recorder, AnUnwritableFileIsAClearError) {
  InputSystem input;
  std::string error;
  // Opening returns nothing on failure and puts the reason, with the path, into the error text.
  EXPECT_FALSE(SessionRecorder::open(input, "/nonexistent-folder/session.input", error));
  EXPECT_NE(error.find("/nonexistent-folder/session.input"), std::string::npos) << error;
}

TEST(Recorder, ScriptKeyVerbsHoldAndTap) {
  axes::clear();
  World world;
  InputSystem input;
  std::vector<ScriptLine> lines;
  // The moments fall in frames 1, 6 and 12. Words are split at spaces, so the key that the game
  // calls "Left Shift" is written Left_Shift.
  ASSERT_FALSE(parse_input_script("0 keydown D\n0.1 keyup D\n0.2 key Left_Shift\n", "keys.input", lines));
  InputScriptPlayer player(lines, "keys.input", input.script_sink());
  world.add_system(player);
  world.add_system(input);
  world.frame(1.0f / 60);
  EXPECT_EQ(axes::get("Horizontal"), 1.0f);
  // Together with the first frame this passes 0.1 s, so the keyup has run, but not 0.2 s, so the
  // tap is still to come.
  world.advance(0.1);
  EXPECT_EQ(axes::get("Horizontal"), 0.0f);
  while (!rig::key_went_down("Left Shift") && world.time().real_time < 1) world.frame(1.0f / 60);
  // The loop above stops in the frame of the tap, or after 1 s if none comes, so a lost tap fails
  // here instead of hanging.
  EXPECT_TRUE(rig::key_held("Left Shift"));
  world.frame(1.0f / 60);
  EXPECT_FALSE(rig::key_held("Left Shift")) << "a tap goes up in the next frame";
}

}  // namespace
}  // namespace cy::testing
