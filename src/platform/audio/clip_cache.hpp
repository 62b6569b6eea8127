#pragma once
// Loads each clip once and hands out the same shared copy for the same path.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/audio/clip.hpp"

namespace cy::audio {

class ClipCache {
 public:
  // Relative paths are looked up under `root` (empty: the working directory).
  ClipCache(MixFormat format, std::filesystem::path root);

  // Throws ClipError when the file is missing or unreadable; a failed path is not cached.
  std::shared_ptr<const Clip> get(const std::string& path);

  std::size_t size() const { return clips_.size(); }
  const MixFormat& format() const { return format_; }

 private:
  MixFormat format_;
  std::filesystem::path root_;
  std::map<std::string, std::shared_ptr<const Clip>, std::less<>> clips_;
};

}  // namespace cy::audio
