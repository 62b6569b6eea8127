/*
 * Keys clips by the path text as given, so two spellings of one file are loaded separately.
 */
#include "platform/audio/clip_cache.hpp"

#include <utility>

namespace cy::audio {

ClipCache::ClipCache(MixFormat format, std::filesystem::path root) : format_(format), root_(std::move(root)) {}

std::shared_ptr<const Clip> ClipCache::get(const std::string& path) {
  if (auto found = clips_.find(path); found != clips_.end()) return found->second;
  // An absolute `path` replaces root_ in this join.
  auto clip = std::make_shared<const Clip>(load_clip(root_ / path, format_));
  clips_.emplace(path, clip);
  return clip;
}

}  // namespace cy::audio
