#include "app/watch.hpp"

#include <charconv>
#include <cmath>

#include "platform/core/trace.hpp"

namespace cy {
namespace {

// Like find_by_path, but inactive objects count: their flag is what is watched.
GameObject* find_any(World& world, std::string_view path) {
  GameObject* current = nullptr;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    GameObject* next = nullptr;
    if (!current) {
      for (auto& r : world.roots())
        if (r->name == step) next = r.get();
    } else {
      for (auto& c : current->children())
        if (c->name == step) next = c.get();
    }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return current;
}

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
  out.path = text.substr(0, at);
  out.every = 0;
  if (at == std::string::npos) return !out.path.empty();
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data() + at + 1, end, out.every);
  return !out.path.empty() && ec == std::errc() && p == end && out.every >= 1;
}

Watcher::Watcher(std::vector<WatchRequest> requests) {
  for (auto& r : requests) watches_.push_back({std::move(r), nullptr});
}

void Watcher::end_frame(World& world) {
  for (Watch& w : watches_) {
    nlohmann::json state = state_of(find_any(world, w.request.path));
    const bool due = w.request.every ? world.time().frame % w.request.every == 0 : state != w.last;
    if (!due) continue;
    nlohmann::json fields = state;
    fields["path"] = w.request.path;
    trace::event("watch", fields);
    w.last = std::move(state);
  }
}

}  // namespace cy
