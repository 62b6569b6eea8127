#pragma once
// One GET request as the main thread sees it. Its state changes only inside WebClient::poll(), so a game
// that polls at a fixed point of its frame observes completion at a moment of its own choosing.
#include "platform/image/image.hpp"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace cy::web {

enum class WebBody { text, picture };

// Why a request failed; `none` while it runs and after success.
enum class WebFailure { none, network, timeout, http_status, too_large, too_many_redirects, not_a_picture, shut_down };

class WebRequest {
 public:
  const std::string& url() const { return url_; }
  WebBody body_kind() const { return body_kind_; }

  bool done() const { return done_; }
  bool ok() const { return done_ && failure_ == WebFailure::none; }

  // The response body (also kept for an HTTP error status or a picture).
  const std::string& text() const { return text_; }
  // Empty unless the request failed: "HTTP 500", "timeout: ...", "network error: ...", ...
  const std::string& error() const { return error_; }
  WebFailure failure() const { return failure_; }
  // Status of the last response received; 0 when none arrived.
  long status() const { return status_; }
  // Fraction of the body received, 0 to 1. Exactly 1 only once the request has succeeded.
  float progress() const { return progress_; }
  // The decoded pixels of a successful picture request, otherwise null.
  const image::Image* picture() const { return picture_ ? &*picture_ : nullptr; }

 private:
  friend class WebClient;
  WebRequest(std::uint64_t id, std::string url, WebBody kind) : id_(id), url_(std::move(url)), body_kind_(kind) {}

  std::uint64_t id_;
  std::string url_;
  WebBody body_kind_;
  bool done_ = false;
  std::string text_;
  std::string error_;
  WebFailure failure_ = WebFailure::none;
  long status_ = 0;
  float progress_ = 0.0f;
  std::optional<image::Image> picture_;
  std::function<void(const WebRequest&)> on_done_;
  // Written by the network thread while the body arrives; copied into progress_ by poll().
  std::shared_ptr<std::atomic<float>> live_progress_ = std::make_shared<std::atomic<float>>(0.0f);
};

using WebRequestHandle = std::shared_ptr<const WebRequest>;

}  // namespace cy::web
