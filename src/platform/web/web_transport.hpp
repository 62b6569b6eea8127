#pragma once
// How WebClient's GET requests travel: curl on a network thread on the desktop, the browser's
// own fetch in a page. Either one takes jobs from the main thread and hands back outcomes, which
// WebClient::poll() moves into the requests.
#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/image/image.hpp"
#include "platform/web/web_request.hpp"
#include "platform/web/web_settings.hpp"

namespace cy::web {

// Progress stays just under 1 until the request has succeeded, so that 1 means "complete and good".
inline const float almost_one = std::nextafter(1.0f, 0.0f);

struct Job {
  std::uint64_t id = 0;
  std::string url;
  WebBody body = WebBody::text;
  std::shared_ptr<std::atomic<float>> progress;
};

struct Outcome {
  std::uint64_t id = 0;
  std::string text;
  std::string error;
  WebFailure failure = WebFailure::none;
  long status = 0;
  std::optional<image::Image> picture;
};

class WebTransport {
 public:
  virtual ~WebTransport() = default;
  virtual void submit(Job job) = 0;
  // The outcomes of the transfers that have ended since the last call.
  virtual std::vector<Outcome> take_finished() = 0;
};

// Ending the transport ends its running transfers; their outcomes are never reported.
std::unique_ptr<WebTransport> make_web_transport(const WebSettings& settings);

}  // namespace cy::web
