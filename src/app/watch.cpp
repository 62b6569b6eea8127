#include "app/watch.hpp"

#include <charconv>
#include <cmath>

#include "platform/core/log.hpp"
#include "platform/core/trace.hpp"

namespace cy {
namespace {

// Rounded, so that the rest jitter of physics does not count as a change.
nlohmann::json rounded(vec3 v, double unit) {
  auto r = [unit](float x) { return std::round(x / unit) * unit + 0.0; };
  return {r(v.x), r(v.y), r(v.z)};
}

nlohmann::json state_of(const GameObject* o) {
  if (!o) return {{"exists", false}};
  return {{"exists", true},
          {"active", o->active_in_hierarchy()},
          {"position", rounded(o->transform().position(), 1e-3)},
          {"rotation", rounded(o->transform().euler(), 1e-2)}};
}

}  // namespace

bool parse_watch(const std::string& text, WatchRequest& out) {
  const auto at = text.rfind('@');
  std::string problem;
  std::optional<ObjectPath> path = parse_object_path(std::string_view(text).substr(0, at), problem);
  if (!path) return false;
  out.path = std::move(*path);
  out.every = 0;
  if (at == std::string::npos) return true;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data() + at + 1, end, out.every);
  return ec == std::errc() && p == end && out.every >= 1;
}

Watcher::Watcher(std::vector<WatchRequest> requests) {
  for (auto& r : requests) watches_.push_back({std::move(r), nullptr});
}

void Watcher::end_frame(World& world) {
  for (Watch& w : watches_) {
    // Inactive objects count: their flag is what is watched. Two objects at one path are a fault
    // of the request, as in an input script: the run ends with it.
    const PathLookup found = find_object(w.request.path, world);
    if (found.outcome == PathLookup::Outcome::ambiguous) {
      log::error("--watch " + w.request.path.text + ": " + found.problem);
      world.request_quit(1);
      return;
    }
    nlohmann::json state = state_of(found.object);
    const bool due = w.request.every ? world.time().frame % w.request.every == 0 : state != w.last;
    if (!due) continue;
    nlohmann::json fields = state;
    fields["path"] = w.request.path.text;
    trace::event("watch", fields);
    w.last = std::move(state);
  }
}

}  // namespace cy
