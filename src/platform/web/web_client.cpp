#include "platform/web/web_client.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>

namespace cy::web {
namespace {

// Progress stays just under 1 until the request has succeeded, so that 1 means "complete and good".
const float almost_one = std::nextafter(1.0f, 0.0f);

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
  std::optional<Picture> picture;
};

struct Transfer {
  Job job;
  CURL* easy = nullptr;
  std::int64_t cap = 0;
  std::string body;
  bool over_cap = false;
  char error[CURL_ERROR_SIZE] = {};
};

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  if (static_cast<std::int64_t>(transfer->body.size() + bytes) > transfer->cap) {
    transfer->over_cap = true;
    return 0;  // anything but `bytes` makes the library abort the transfer
  }
  transfer->body.append(data, bytes);
  return bytes;
}

int on_progress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
  auto* transfer = static_cast<Transfer*>(user);
  if (total > 0) {
    transfer->job.progress->store(
        std::min(static_cast<float>(static_cast<double>(now) / static_cast<double>(total)), almost_one));
  }
  return 0;
}

void init_library_once() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// Runs the library's multi interface on its own thread. Jobs come in and outcomes go out through two
// queues under one mutex; the transfers themselves are touched by this thread only.
class WebClient::Worker {
 public:
  explicit Worker(const WebSettings& settings) : settings_(settings), multi_(curl_multi_init()) {
    thread_ = std::thread([this] { run(); });
  }

  ~Worker() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    curl_multi_wakeup(multi_);
    thread_.join();
    for (auto& [easy, transfer] : transfers_) {
      curl_multi_remove_handle(multi_, easy);
      curl_easy_cleanup(easy);
    }
    curl_multi_cleanup(multi_);
  }

  void submit(Job job) {
    {
      const std::lock_guard lock(mutex_);
      submitted_.push_back(std::move(job));
    }
    curl_multi_wakeup(multi_);
  }

  std::vector<Outcome> take_finished() {
    const std::lock_guard lock(mutex_);
    return std::exchange(finished_, {});
  }

 private:
  void run() {
    for (;;) {
      std::vector<Job> jobs;
      {
        const std::lock_guard lock(mutex_);
        if (stopping_) return;
        jobs.swap(submitted_);
      }
      for (Job& job : jobs) start(std::move(job));
      int running = 0;
      curl_multi_perform(multi_, &running);
      int queued = 0;
      while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
        if (message->msg == CURLMSG_DONE) finish(message->easy_handle, message->data.result);
      }
      curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
  }

  void start(Job job) {
    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
      publish({job.id, {}, "network error: cannot create a transfer", WebFailure::network, 0, std::nullopt});
      return;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->job = std::move(job);
    transfer->easy = easy;
    transfer->cap = settings_.max_body_bytes;
    Transfer* t = transfer.get();
    curl_easy_setopt(easy, CURLOPT_URL, t->job.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(settings_.max_redirects));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings_.connect_timeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(settings_.total_timeout.count()));
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings_.max_body_bytes));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, settings_.user_agent.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, on_body);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, on_progress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, t);
    transfers_.emplace(easy, std::move(transfer));
    curl_multi_add_handle(multi_, easy);
  }

  void finish(CURL* easy, CURLcode code) {
    const auto found = transfers_.find(easy);
    Transfer& t = *found->second;
    Outcome outcome{t.job.id, std::move(t.body), {}, WebFailure::none, 0, std::nullopt};
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &outcome.status);
    const std::string detail = t.error[0] != '\0' ? t.error : curl_easy_strerror(code);
    if (code == CURLE_OK && outcome.status >= 400) {
      outcome.failure = WebFailure::http_status;
      outcome.error = "HTTP " + std::to_string(outcome.status);
    } else if (code == CURLE_OK && t.job.body == WebBody::picture) {
      outcome.picture = decode_picture(outcome.text, settings_.max_picture_pixels, outcome.error);
      if (!outcome.picture) outcome.failure = WebFailure::not_a_picture;
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
      outcome.failure = WebFailure::timeout;
      outcome.error = "timeout: " + detail;
    } else if (code == CURLE_FILESIZE_EXCEEDED || (code == CURLE_WRITE_ERROR && t.over_cap)) {
      outcome.failure = WebFailure::too_large;
      outcome.error = "body larger than the limit of " + std::to_string(settings_.max_body_bytes) + " bytes";
    } else if (code == CURLE_TOO_MANY_REDIRECTS) {
      outcome.failure = WebFailure::too_many_redirects;
      outcome.error = "too many redirects (more than " + std::to_string(settings_.max_redirects) + ")";
    } else if (code != CURLE_OK) {
      outcome.failure = WebFailure::network;
      outcome.error = "network error: " + detail;
    }
    curl_multi_remove_handle(multi_, easy);
    curl_easy_cleanup(easy);
    transfers_.erase(found);
    publish(std::move(outcome));
  }

  void publish(Outcome outcome) {
    const std::lock_guard lock(mutex_);
    finished_.push_back(std::move(outcome));
  }

  const WebSettings& settings_;
  CURLM* multi_;
  std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers_;
  std::mutex mutex_;
  std::vector<Job> submitted_;
  std::vector<Outcome> finished_;
  bool stopping_ = false;
  std::thread thread_;
};

WebClient::WebClient(WebSettings settings) : settings_(std::move(settings)) {
  init_library_once();
  worker_ = std::make_unique<Worker>(settings_);
}

WebClient::~WebClient() {
  worker_.reset();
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
  worker_->submit({request->id_, request->url_, body, request->live_progress_});
  return request;
}

void WebClient::poll() {
  for (const auto& request : in_flight_) request->progress_ = request->live_progress_->load();
  std::vector<std::shared_ptr<WebRequest>> completed;
  for (Outcome& outcome : worker_->take_finished()) {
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
    completed.push_back(std::move(*found));
    in_flight_.erase(found);
  }
  // Callbacks last: one may start a new request, which changes in_flight_.
  for (const auto& request : completed) {
    if (request->on_done_) std::exchange(request->on_done_, {})(*request);
  }
}

bool WebClient::wait_all_for_tests(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    poll();
    if (in_flight_.empty()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace cy::web
