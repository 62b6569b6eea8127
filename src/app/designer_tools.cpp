/*
 * Answers requests that need no running game: component listings and the controls table go to
 * stdout, problems in checked files to stderr. The requests can be combined and run in that order,
 * but a controls table that reports an error ends the run before any file is checked.
 */
#include "app/designer_tools.hpp"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/core/component_reference.hpp"
#include "platform/core/scene_loader.hpp"
#include "shell/controls_table.hpp"

namespace cy {

bool wants_designer_tool(const Options& options) {
  return !options.list_components.empty() || !options.check_files.empty() || options.list_controls;
}

int run_designer_tool(const Options& options) {
  if (options.list_components == "text") std::fputs(component_reference_text().c_str(), stdout);
  else if (options.list_components == "markdown") std::fputs(component_reference_markdown().c_str(), stdout);
  else if (options.list_components == "schema") std::printf("%s\n", scene_file_schema().dump(1, ' ').c_str());
  const std::string asset_dir = options.asset_dir.empty() ? CY_ASSET_DIR : options.asset_dir;
  if (options.list_controls) {
    std::string error;
    // The table is printed before the error is looked at, so whatever could be read still comes
    // out.
    std::fputs(controls::markdown(controls::read(asset_dir, error)).c_str(), stdout);
    if (!error.empty()) {
      std::fprintf(stderr, "craneyard: controls table: %s\n", error.c_str());
      return 1;
    }
  }
  if (options.check_files.empty()) return 0;
  size_t problems = 0;
  for (const std::string& file : options.check_files) {
    for (const LoadError& e : check_scene_file(file, asset_dir)) {
      std::fprintf(stderr, "%s\n", e.message().c_str());
      ++problems;
    }
  }
  std::fprintf(stderr, "craneyard: %zu file%s checked, %zu problem%s\n", options.check_files.size(),
               options.check_files.size() == 1 ? "" : "s", problems, problems == 1 ? "" : "s");
  // The count itself is no exit code: a process status keeps only the low 8 bits, so 256 problems
  // would read as success.
  return problems ? 1 : 0;
}

}  // namespace cy
