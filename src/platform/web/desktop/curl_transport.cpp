// GET transfers on the desktop: the curl library's multi interface on a network thread.
#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>

#include "platform/image/image_codec.hpp"
#include "platform/web/web_transport.hpp"

namespace cy::web {
namespace {

// Everything one transfer needs while it runs. The library holds raw pointers to this object and
// to its error buffer, so it lives on the heap and must not move or be freed before its easy
// handle is cleaned up.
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
  // The test comes before the append, so the body never grows past the cap. With a cap of 1000 and
  // 900 bytes stored, a chunk of 200 is refused whole; a body of exactly 1000 passes.
  if (static_cast<std::int64_t>(transfer->body.size() + bytes) > transfer->cap) {
    // An aborted write reaches finish() as a plain write error; this flag lets it report too_large
    // instead.
    transfer->over_cap = true;
    return 0;  // anything but `bytes` makes the library abort the transfer
  }
  transfer->body.append(data, bytes);
  return bytes;
}

int on_progress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
  auto* transfer = static_cast<Transfer*>(user);
  // The total is 0 while the size is unknown, and the progress then stays as it was. This runs on
  // the network thread, while poll() loads the same value on the main one.
  if (total > 0) {
    transfer->job.progress->store(
        std::min(static_cast<float>(static_cast<double>(now) / static_cast<double>(total)), almost_one));
  }
  // Any other value would abort the transfer.
  return 0;
}

// The global set-up must come before other use of the library and run once per process, however
// many transports are made.
void init_library_once() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Runs the library's multi interface on its own thread. Jobs come in and outcomes go out through two
// queues under one mutex; the transfers themselves are touched by this thread only.
class CurlTransport final : public WebTransport {
 public:
  explicit CurlTransport(const WebSettings& settings) : settings_(settings), multi_(curl_multi_init()) {
    // Started in the body, when all members are constructed, because run() uses them at once.
    thread_ = std::thread([this] { run(); });
  }

  ~CurlTransport() override {
    {
      const std::lock_guard lock(mutex_);
      // Set under the mutex because run() reads it there. The wake-up then ends the poll early, so
      // the join need not wait out its timeout.
      stopping_ = true;
    }
    curl_multi_wakeup(multi_);
    thread_.join();
    // After the join no other thread uses the transfers. Each handle leaves the multi handle
    // before it is cleaned up, and the multi handle goes last.
    for (auto& [easy, transfer] : transfers_) {
      curl_multi_remove_handle(multi_, easy);
      curl_easy_cleanup(easy);
    }
    curl_multi_cleanup(multi_);
  }

  void submit(Job job) override {
    {
      const std::lock_guard lock(mutex_);
      submitted_.push_back(std::move(job));
    }
    // A wake-up sent while the thread is not polling makes its next poll return at once, so a job
    // added in between does not wait.
    curl_multi_wakeup(multi_);
  }

  std::vector<Outcome> take_finished() override {
    const std::lock_guard lock(mutex_);
    return std::exchange(finished_, {});
  }

 private:
  void run() {
    for (;;) {
      std::vector<Job> jobs;
      {
        const std::lock_guard lock(mutex_);
        // Leaves without publishing anything for unfinished jobs; the WebClient destructor marks
        // those requests as shut_down.
        if (stopping_) return;
        // The swap keeps the lock short. Jobs are started outside it, which matters because
        // start() may call publish(), and that takes the same mutex.
        jobs.swap(submitted_);
      }
      for (Job& job : jobs) start(std::move(job));
      int running = 0;
      curl_multi_perform(multi_, &running);
      int queued = 0;
      while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
        // Both values are read before finish() runs, since the message is no longer valid once its
        // handle is removed.
        if (message->msg == CURLMSG_DONE) finish(message->easy_handle, message->data.result);
      }
      // Sleeps until there is network activity, a wake-up or a library timer, for at most a
      // second.
      curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
  }

  void start(Job job) {
    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
      // Publishes a failure so that the request still ends instead of staying pending.
      publish({job.id, {}, "network error: cannot create a transfer", WebFailure::network, 0, std::nullopt});
      return;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->job = std::move(job);
    transfer->easy = easy;
    transfer->cap = settings_.max_body_bytes;
    // Stays valid when the owning pointer moves into the map below, as only the pointer moves and
    // not the object.
    Transfer* t = transfer.get();
    curl_easy_setopt(easy, CURLOPT_URL, t->job.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->error);
    // Keeps the library from using signals for timeouts, which do not mix with threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects get the same restriction as the first address, so a server cannot send the
    // transfer on to another scheme.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(settings_.max_redirects));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings_.connect_timeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(settings_.total_timeout.count()));
    // Refuses a body by its announced length, before it is read; on_body() covers those that
    // announce none.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings_.max_body_bytes));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, settings_.user_agent.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, on_body);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t);
    // Progress reports are off by default, and on_progress() would not be called without this.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, on_progress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, t);
    transfers_.emplace(easy, std::move(transfer));
    curl_multi_add_handle(multi_, easy);
  }

  void finish(CURL* easy, CURLcode code) {
    // The lookup is not tested because start() puts each handle in the map before adding it to the
    // multi handle.
    const auto found = transfers_.find(easy);
    Transfer& t = *found->second;
    Outcome outcome{t.job.id, std::move(t.body), {}, WebFailure::none, 0, std::nullopt};
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &outcome.status);
    // Prefers the specific message in the error buffer and falls back to the general text for the
    // code.
    const std::string detail = t.error[0] != '\0' ? t.error : curl_easy_strerror(code);
    // To the library a 404 is a completed transfer with CURLE_OK, so the status has to be tested
    // separately.
    if (code == CURLE_OK && outcome.status >= 400) {
      outcome.failure = WebFailure::http_status;
      outcome.error = "HTTP " + std::to_string(outcome.status);
    } else if (code == CURLE_OK && t.job.body == WebBody::picture) {
      // Decodes on the network thread, which spares the main thread but holds up the other
      // transfers meanwhile.
      outcome.picture = image::decode(outcome.text, settings_.max_picture_pixels, outcome.error);
      if (!outcome.picture) outcome.failure = WebFailure::not_a_picture;
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
      outcome.failure = WebFailure::timeout;
      outcome.error = "timeout: " + detail;
    } else if (code == CURLE_FILESIZE_EXCEEDED || (code == CURLE_WRITE_ERROR && t.over_cap)) {
      // The limit is hit in two ways: by the announced length, or by on_body() stopping the write.
      // A write error without over_cap falls through to the network case.
      outcome.failure = WebFailure::too_large;
      outcome.error = "body larger than the limit of " + std::to_string(settings_.max_body_bytes) + " bytes";
    } else if (code == CURLE_TOO_MANY_REDIRECTS) {
      outcome.failure = WebFailure::too_many_redirects;
      outcome.error = "too many redirects (more than " + std::to_string(settings_.max_redirects) + ")";
    } else if (code != CURLE_OK) {
      outcome.failure = WebFailure::network;
      outcome.error = "network error: " + detail;
    }
    // The order matters: the handle leaves the multi handle, is cleaned up, and only then is the
    // Transfer it points into freed.
    curl_multi_remove_handle(multi_, easy);
    curl_easy_cleanup(easy);
    transfers_.erase(found);
    publish(std::move(outcome));
  }

  // Takes the mutex itself, so it must not be called with the mutex held.
  void publish(Outcome outcome) {
    const std::lock_guard lock(mutex_);
    finished_.push_back(std::move(outcome));
  }

  // Read by the network thread without a lock, which relies on the settings staying unchanged and
  // alive while the transport exists.
  const WebSettings& settings_;
  CURLM* multi_;
  std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers_;
  // Guards submitted_, finished_ and stopping_.
  std::mutex mutex_;
  std::vector<Job> submitted_;
  std::vector<Outcome> finished_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace

std::unique_ptr<WebTransport> make_web_transport(const WebSettings& settings) {
  // Must come first, as the constructor already calls into the library.
  init_library_once();
  return std::make_unique<CurlTransport>(settings);
}

}  // namespace cy::web
