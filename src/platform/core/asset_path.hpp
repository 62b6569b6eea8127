#pragma once
// Scene data names files relative to the assets folder (prefabs, meshes, audio clips, pictures)
// and may name only files inside it: no absolute path, no ".." step, no backslash.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace cy {

// Why `relative` may not name a file under the assets folder, or "" when it may.
std::string asset_path_problem(std::string_view relative);

// `relative` under `asset_dir`, or nothing with `problem` set when it would leave the folder.
std::optional<std::filesystem::path> asset_file(const std::string& asset_dir, std::string_view relative,
                                                std::string& problem);

}  // namespace cy
