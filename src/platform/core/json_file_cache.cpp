#include "platform/core/json_file_cache.hpp"

#include <mutex>
#include <unordered_map>

#include "platform/core/json_text.hpp"
#include "platform/core/text_file.hpp"

namespace cy {
namespace {

struct Entry {
  std::string text;
  std::shared_ptr<const nlohmann::json> doc;
};

// More distinct files than the game's assets hold (tests and tools that write many files of their
// own start afresh rather than keep them all).
constexpr std::size_t kMaxEntries = 1024;

std::mutex cache_mutex;
std::unordered_map<std::string, Entry>& entries() {
  static std::unordered_map<std::string, Entry> cache;
  return cache;
}

}  // namespace

JsonFile read_json_file_cached(const std::string& path) {
  std::optional<std::string> text = read_text_file(path);
  if (!text) return {};
  const std::lock_guard lock(cache_mutex);
  auto& cache = entries();
  if (const auto hit = cache.find(path); hit != cache.end() && hit->second.text == *text)
    return {hit->second.doc, true, {}};
  std::string error;
  std::optional<nlohmann::json> doc = parse_json_text(*text, error);
  if (!doc) return {nullptr, true, error};
  if (cache.size() >= kMaxEntries) cache.clear();
  auto shared = std::make_shared<const nlohmann::json>(std::move(*doc));
  cache.insert_or_assign(path, Entry{std::move(*text), shared});
  return {std::move(shared), true, {}};
}

void forget_json_files() {
  const std::lock_guard lock(cache_mutex);
  entries().clear();
}

}  // namespace cy
