/*
 * Checks a relative name by its text alone, without looking at the disk, and joins it to the
 * assets folder when no problem is found.
 */
#include "platform/core/asset_path.hpp"

namespace cy {

std::string asset_path_problem(std::string_view relative) {
  const std::string quoted = "\"" + std::string(relative) + "\"";
  if (relative.empty()) return "an empty path";
  if (relative.find('\0') != std::string_view::npos) return quoted + " holds a NUL character";
  if (relative.find('\\') != std::string_view::npos) return quoted + " uses \\ (write / between folders)";
  const std::filesystem::path path(relative);
  // On Windows "/x" and "C:x" are not absolute, yet joining them would drop part or all of the
  // assets folder, so roots are tested too.
  if (path.is_absolute() || path.has_root_name() || path.has_root_directory())
    return quoted + " is an absolute path (paths are relative to the assets folder)";
  // Whole steps are compared, so a name like "a..b" passes.
  for (const auto& step : path)
    if (step == "..") return quoted + " leaves the assets folder (\"..\")";
  return {};
}

std::optional<std::filesystem::path> asset_file(const std::string& asset_dir, std::string_view relative,
                                                std::string& problem) {
  problem = asset_path_problem(relative);
  if (!problem.empty()) return std::nullopt;
  return std::filesystem::path(asset_dir) / relative;
}

}  // namespace cy
