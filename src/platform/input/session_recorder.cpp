/*
 * Collects the lines the input system reports through its observer and writes them at the end of
 * the frame, all under one time stamp. The observer is installed only after the file has opened,
 * so a failed open leaves the input system unchanged.
 */
#include "platform/input/session_recorder.hpp"

#include <cstdio>

namespace cy {

std::unique_ptr<SessionRecorder> SessionRecorder::open(InputSystem& input, const std::string& file,
                                                       std::string& error) {
  std::ofstream out(file);
  if (!out) {
    error = "cannot write the recording " + file;
    return nullptr;
  }
  out << "# a session recorded by craneyard; replay it with --input " << file << "\n";
  return std::unique_ptr<SessionRecorder>(new SessionRecorder(input, std::move(out)));
}

SessionRecorder::SessionRecorder(InputSystem& input, std::ofstream out) : input_(input), out_(std::move(out)) {
  input_.set_observer([this](const std::string& line) { pending_.push_back(line); });
}

// The observer captures this, so it has to go before the members do; the input system must outlive
// the recorder.
SessionRecorder::~SessionRecorder() { input_.set_observer(nullptr); }

void SessionRecorder::end_frame(World& world) {
  if (pending_.empty()) return;
  char stamp[32];
  // Six places stay within the script player's tolerance, so each line replays in its own frame.
  std::snprintf(stamp, sizeof stamp, "%.6f ", world.time().real_time);
  for (const auto& line : pending_) out_ << stamp << line << "\n";
  out_.flush();
  pending_.clear();
}

}  // namespace cy
