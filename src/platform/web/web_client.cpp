/*
 * Tracks requests on the main thread while a transport carries them out. get() records a request
 * before submitting its job, and poll() matches outcomes to requests by id, fills them in and then
 * runs their callbacks. Nothing completes between polls, so the owner has to call poll()
 * regularly.
 */
#include "platform/web/web_client.hpp"

#include <algorithm>
#include <thread>
#include <utility>

#include "platform/web/web_transport.hpp"

namespace cy::web {

WebClient::WebClient(WebSettings settings) : settings_(std::move(settings)) {
  // The transport refers to settings_, so it is created from the member and not from the
  // moved-from parameter.
  transport_ = make_web_transport(settings_);
}

WebClient::~WebClient() {
  // Stops the transport first, so nothing is still running when the requests are marked. Their
  // callbacks are not called.
  transport_.reset();
  for (const auto& request : in_flight_) {
    request->done_ = true;
    request->failure_ = WebFailure::shut_down;
    request->error_ = "shut down before the request finished";
  }
}

WebRequestHandle WebClient::get(std::string url, WebBody body, std::function<void(const WebRequest&)> on_done) {
  auto request = std::shared_ptr<WebRequest>(new WebRequest(++next_id_, std::move(url), body));
  request->on_done_ = std::move(on_done);
  in_flight_.push_back(request);
  transport_->submit({request->id_, request->url_, body, request->live_progress_});
  return request;
}

void WebClient::poll() {
  // Runs before the outcomes are taken, so the 1 set below for a success is not overwritten.
  for (const auto& request : in_flight_) request->progress_ = request->live_progress_->load();
  std::vector<std::shared_ptr<WebRequest>> completed;
  for (Outcome& outcome : transport_->take_finished()) {
    const auto found = std::find_if(in_flight_.begin(), in_flight_.end(),
                                    [&](const auto& request) { return request->id_ == outcome.id; });
    if (found == in_flight_.end()) continue;
    WebRequest& request = **found;
    request.done_ = true;
    request.text_ = std::move(outcome.text);
    request.error_ = std::move(outcome.error);
    request.failure_ = outcome.failure;
    request.status_ = outcome.status;
    request.picture_ = std::move(outcome.picture);
    if (request.failure_ == WebFailure::none) request.progress_ = 1.0f;
    // Moves the shared pointer out before the erase, which keeps the request alive for its
    // callback.
    completed.push_back(std::move(*found));
    in_flight_.erase(found);
  }
  // Callbacks last: one may start a new request, which changes in_flight_.
  for (const auto& request : completed) {
    // Empties the stored callback before calling it, so it runs once and its captures are released
    // afterwards.
    if (request->on_done_) std::exchange(request->on_done_, {})(*request);
  }
}

bool WebClient::wait_all_for_tests(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    poll();
    // Tested after a poll, so even a zero limit polls once.
    if (in_flight_.empty()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace cy::web
