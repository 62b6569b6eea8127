/*
 * Writes events as JSON lines to one process-wide file and hands them to one optional listener.
 * The listener is called first and needs no open file.
 */
#include "platform/core/trace.hpp"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/core/world.hpp"

namespace cy::trace {
namespace {
std::FILE* g_file = nullptr;
Listener g_listener;
}  // namespace

void set_listener(Listener listener) { g_listener = std::move(listener); }

bool open(const std::string& path) {
  close();
  g_file = std::fopen(path.c_str(), "w");
  return g_file != nullptr;
}

void close() {
  if (g_file) std::fclose(g_file);
  g_file = nullptr;
}

bool enabled() { return g_file != nullptr; }

void event(EventName name, const nlohmann::json& fields) {
  if (g_listener) g_listener(name.view(), fields);
  if (!g_file) return;
  nlohmann::json line = nlohmann::json::object();
  const World* w = World::current();
  // Rounded to four decimals: 1.23456 is written as 1.2346. Without a world, time and frame are 0.
  line["t"] = w ? std::round(w->time().time * 1e4) / 1e4 : 0.0;
  line["frame"] = w ? w->time().frame : 0;
  line["event"] = name.view();
  if (fields.is_object())
    for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
  // Invalid UTF-8 is replaced, where the default handler would throw.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::fprintf(g_file, "%s\n", text.c_str());
  // Flushed line by line, so a crash keeps earlier events.
  std::fflush(g_file);
}

}  // namespace cy::trace
