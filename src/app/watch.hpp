#pragma once
// --watch PATH[@N]: the trace's `watch` events, so that a test outside the game sees an object's
// pose and active flag: on every change, or every N frames.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/object_path.hpp"
#include "platform/core/world.hpp"

namespace cy {

struct WatchRequest {
  ObjectPath path;
  int every = 0;  // frames between events; 0: on every change
};

// Reads PATH or PATH@N (N a whole number from 1); false when the path or N is bad.
bool parse_watch(const std::string& text, WatchRequest& out);

class Watcher : public System {
 public:
  explicit Watcher(std::vector<WatchRequest> requests);
  void end_frame(World& world) override;

 private:
  struct Watch {
    WatchRequest request;
    nlohmann::json last;  // the state last written
  };
  std::vector<Watch> watches_;
};

}  // namespace cy
