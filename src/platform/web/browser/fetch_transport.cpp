// GET transfers in a page: the browser's fetch. Its callbacks run on the page's main thread
// between frames, so outcomes wait in a plain list until WebClient::poll() takes them. The
// browser follows redirects itself, and a server of another origin must send CORS headers.
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "platform/image/image_codec.hpp"
#include "platform/web/web_transport.hpp"

namespace cy::web {
namespace {

// Keeps each running fetch in a map keyed by its handle. Membership in that map decides whether a
// callback still counts: progress() and finish() both ignore a handle that is no longer there.
class FetchTransport final : public WebTransport {
 public:
  explicit FetchTransport(const WebSettings& settings) : settings_(settings) {}
  ~FetchTransport() override {
    for (auto& [fetch, job] : running_) emscripten_fetch_close(fetch);
  }

  void submit(Job job) override {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(settings_.total_timeout.count());
    // The callbacks are captureless lambdas, as the C interface takes plain function pointers, so
    // the object travels in userData and self() gets it back.
    attr.userData = this;
    attr.onsuccess = [](emscripten_fetch_t* f) { self(f).finish(f, WebFailure::none); };
    attr.onerror = [](emscripten_fetch_t* f) { self(f).finish(f, WebFailure::network); };
    attr.onprogress = [](emscripten_fetch_t* f) { self(f).progress(f); };
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, job.url.c_str());
    // The job is moved only after its url has been read for the call above.
    running_.emplace(fetch, std::move(job));
  }

  // Leaves an empty list behind, so each outcome is handed over once.
  std::vector<Outcome> take_finished() override { return std::exchange(finished_, {}); }

 private:
  static FetchTransport& self(emscripten_fetch_t* fetch) { return *static_cast<FetchTransport*>(fetch->userData); }

  void progress(emscripten_fetch_t* fetch) {
    const auto found = running_.find(fetch);
    if (found == running_.end()) return;
    const std::uint64_t received = fetch->dataOffset + fetch->numBytes;
    // Takes the larger of the bytes received and the announced size, so an oversized body is
    // stopped early. With a limit of 1000, 200 bytes received of 5000 announced already ends it.
    // When no size is announced, the received count decides.
    if (static_cast<std::int64_t>(std::max<std::uint64_t>(received, fetch->totalBytes)) > settings_.max_body_bytes) {
      Job job = std::move(found->second);
      // The entry goes before the fetch is closed, so a callback for this handle would find
      // nothing and could not add a second outcome.
      running_.erase(found);
      emscripten_fetch_close(fetch);  // aborts; no further callback for it
      finished_.push_back({job.id,
                           {},
                           "body larger than the limit of " + std::to_string(settings_.max_body_bytes) + " bytes",
                           WebFailure::too_large,
                           0,
                           std::nullopt});
      return;
    }
    // Without an announced size there is no share to compute and the progress stays as it was. The
    // cap leaves the final 1 to WebClient::poll(), which sets it on success.
    if (fetch->totalBytes > 0)
      found->second.progress->store(std::min(
          static_cast<float>(static_cast<double>(received) / static_cast<double>(fetch->totalBytes)), almost_one));
  }

  void finish(emscripten_fetch_t* fetch, WebFailure failure) {
    const auto found = running_.find(fetch);
    if (found == running_.end()) return;
    Job job = std::move(found->second);
    running_.erase(found);
    // The body is copied here because closing the fetch below frees its buffer.
    Outcome outcome{job.id,      std::string(fetch->data, fetch->numBytes), {}, WebFailure::none, fetch->status,
                    std::nullopt};
    emscripten_fetch_close(fetch);
    // The status is tested before the failure argument, since the browser side reports HTTP errors
    // through onerror too: a 404 arrives as WebFailure::network and must end as http_status.
    if (outcome.status >= 400) {
      outcome.failure = WebFailure::http_status;
      outcome.error = "HTTP " + std::to_string(outcome.status);
    } else if (failure != WebFailure::none || outcome.status == 0) {
      // The browser tells a page nothing more (no address, refused, blocked by CORS, timed out...).
      outcome.failure = WebFailure::network;
      outcome.error = "network error: the browser's fetch of " + job.url + " failed";
    } else if (static_cast<std::int64_t>(outcome.text.size()) > settings_.max_body_bytes) {
      // Checks the complete body again, as progress() may not have seen its full size. The text is
      // dropped so that no oversized body is passed on.
      outcome.failure = WebFailure::too_large;
      outcome.error = "body larger than the limit of " + std::to_string(settings_.max_body_bytes) + " bytes";
      outcome.text.clear();
    } else if (job.body == WebBody::picture) {
      // Decoding runs on the page's main thread, inside the callback. Without a picture the
      // request fails, but its body stays in the text.
      outcome.picture = image::decode(outcome.text, settings_.max_picture_pixels, outcome.error);
      if (!outcome.picture) outcome.failure = WebFailure::not_a_picture;
    }
    finished_.push_back(std::move(outcome));
  }

  // A reference, so the settings must outlive the transport; WebClient owns both and resets the
  // transport first.
  const WebSettings& settings_;
  std::unordered_map<emscripten_fetch_t*, Job> running_;
  std::vector<Outcome> finished_;
};

}  // namespace

std::unique_ptr<WebTransport> make_web_transport(const WebSettings& settings) {
  return std::make_unique<FetchTransport>(settings);
}

}  // namespace cy::web
