#pragma once
// GET requests off the game's frame (a network thread, or the browser's fetch); the main thread
// starts them, then polls.
//
//   cy::web::WebClient web;                       // one per game
//   auto catalogue = web.get(address);            // returns at once
//   ... every frame: web.poll(); if (catalogue->done()) ...
//
// The network thread never touches a handle the main thread reads: finished transfers wait in a queue
// until poll() moves them into their handles and runs their callbacks, on the calling thread.
#include "platform/web/web_request.hpp"
#include "platform/web/web_settings.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cy::web {

class WebTransport;

class WebClient {
 public:
  explicit WebClient(WebSettings settings = {});
  // Stops the transfers; requests still running end as failed with WebFailure::shut_down.
  ~WebClient();
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  const WebSettings& settings() const { return settings_; }

  // Starts a GET of an http or https address. `on_done` runs inside the poll() that completes it.
  WebRequestHandle get(std::string url, WebBody body = WebBody::text,
                       std::function<void(const WebRequest&)> on_done = {});

  // Publishes progress and completes every request whose transfer has ended since the last poll.
  void poll();
  // Requests started and not yet completed by poll().
  std::size_t pending() const { return in_flight_.size(); }

  // Tests only: polls until nothing is pending or `limit` has passed; true when nothing is pending.
  bool wait_all_for_tests(std::chrono::milliseconds limit = std::chrono::seconds(10));

 private:
  WebSettings settings_;
  std::uint64_t next_id_ = 0;
  std::vector<std::shared_ptr<WebRequest>> in_flight_;
  std::unique_ptr<WebTransport> transport_;
};

}  // namespace cy::web
