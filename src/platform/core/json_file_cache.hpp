#pragma once
// Parsed JSON files kept for the whole process: loading a level again, or another level with the
// same prefabs, reads each file but parses it only when its text has changed since the last time.
// The text is compared whole, so a file edited between two loads (however quickly) is parsed afresh.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace cy {

struct JsonFile {
  std::shared_ptr<const nlohmann::json> doc;  // none when the file is missing or not valid JSON
  bool readable = false;                      // false: the file could not be opened or read
  std::string error;                          // why it is not valid JSON: "line L, column C: problem"
};

JsonFile read_json_file_cached(const std::string& path);

// Drops every kept document: the next read of each file parses it (what the first load of a run
// costs, which the benchmarks measure beside the later loads).
void forget_json_files();

}  // namespace cy
