// craneyard_store_check STORE TRACE: after a run of the game that may have been killed, checks that
// the progress store opens as the next run would open it, passes SQLite's integrity check, and
// holds everything the run's trace says was saved ("store" events). A write whose commit the trace
// does not confirm may or may not have reached the file, but only as a whole.
// Prints one line; exit code 0 when the store is good, 1 when not, 2 for bad arguments.
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/storage/settings_store.hpp"

namespace {

using Values = std::map<std::string, long long>;

// What the store must hold: `values` for these keys; with `exact`, no other key (after a clear).
struct Expected {
  Values values;
  bool exact = false;
};

struct TraceStates {
  Expected saved;                   // after the last confirmed commit
  std::optional<Expected> unsaved;  // a write the run was committing when it stopped
  int commits = 0;
  std::string error;
};

TraceStates read_trace(const std::string& file) {
  TraceStates s;
  std::ifstream in(file);
  if (!in) {
    s.error = "cannot read the trace " + file;
    return s;
  }
  std::optional<Expected> writing;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const auto e = nlohmann::json::parse(line, nullptr, false);
    if (e.is_discarded()) {
      if (in.peek() == EOF) break;  // the last line, cut short by the kill
      s.error = file + ":" + std::to_string(number) + ": not a JSON line";
      return s;
    }
    if (!e.is_object() || e.value("event", "") != "store") continue;
    const std::string op = e.value("op", "");
    if (op == "write") {
      Expected next = s.saved;
      if (e.value("cleared", false)) next = {{}, true};
      for (auto& [key, value] : e["values"].items()) next.values[key] = value.get<long long>();
      writing = next;
    } else if (op == "flushed" && writing) {
      s.saved = *writing;
      writing.reset();
      ++s.commits;
    } else if (op == "failed") {
      writing.reset();
    }
  }
  s.unsaved = writing;
  return s;
}

// Every key and value in the file (none in a new file that has no table yet), or an error.
std::optional<Values> read_store(sqlite3* db, std::string& error) {
  Values v;
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'settings'", -1, &stmt,
                              nullptr);
  const bool has_table = rc == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW;
  sqlite3_finalize(stmt);
  if (!has_table) return v;
  if (sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &stmt, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db);
    return std::nullopt;
  }
  while (sqlite3_step(stmt) == SQLITE_ROW)
    v[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] = sqlite3_column_int64(stmt, 1);
  sqlite3_finalize(stmt);
  return v;
}

std::string integrity(sqlite3* db) {
  sqlite3_stmt* stmt = nullptr;
  std::string result = "no answer";
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW)
    result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  else result = sqlite3_errmsg(db);
  sqlite3_finalize(stmt);
  return result;
}

bool holds(const Values& store, const Expected& expected) {
  for (auto& [key, value] : expected.values) {
    auto it = store.find(key);
    if (it == store.end() || it->second != value) return false;
  }
  return !expected.exact || store.size() == expected.values.size();
}

std::string describe(const Values& v) { return nlohmann::json(v).dump(); }

int bad(const std::string& message) {
  std::printf("bad: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: craneyard_store_check STORE TRACE\n");
    return 2;
  }
  const std::string file = argv[1];
  const TraceStates trace = read_trace(argv[2]);
  if (!trace.error.empty()) return bad(trace.error);

  std::vector<std::string> complaints;
  cy::log::set_quiet(true);
  cy::log::set_sink([&](cy::log::Level level, std::string_view m) {
    if (level == cy::log::Level::error) complaints.emplace_back(m);
  });
  {
    cy::SettingsStore store;
    if (!store.open(file) || !complaints.empty())
      return bad("the store does not open cleanly: " + (complaints.empty() ? "not saving" : complaints.front()));
  }

  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return bad("SQLite cannot open " + file);
  }
  const std::string check = integrity(db);
  std::string error;
  const std::optional<Values> stored = check == "ok" ? read_store(db, error) : std::nullopt;
  sqlite3_close(db);
  if (check != "ok") return bad("integrity check: " + check);
  if (!stored) return bad("cannot read the values: " + error);

  const bool saved = holds(*stored, trace.saved);
  const bool committed_unconfirmed = trace.unsaved && holds(*stored, *trace.unsaved);
  if (!saved && !committed_unconfirmed)
    return bad("the store holds " + describe(*stored) + ", the trace's last saved state is " +
               describe(trace.saved.values) +
               (trace.unsaved ? " and the write in progress " + describe(trace.unsaved->values) : ""));
  std::printf("ok: %d commits in the trace%s\n", trace.commits,
              !trace.unsaved          ? ""
              : committed_unconfirmed ? ", killed while committing (the commit reached the file)"
                                      : ", killed while committing (the commit did not reach the file)");
  return 0;
}
