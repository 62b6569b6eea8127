#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the tests that go over the network, on raw sockets. Each
// route answers with a canned reply; a reply may also misbehave (never finish its body, send no
// length, answer late) the way bad servers do.
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace cy::test {

struct Reply {
  int status = 200;
  std::string content_type = "text/plain";
  std::string body;
  std::string location;       // sent as a Location header when set (redirects)
  bool send_length = true;    // false: no Content-Length, the body ends when the connection closes
  bool never_finish = false;  // send no length, then trickle one byte every 20 ms until stopped
  int delay_ms = 0;           // wait this long before answering (a picture still on its way)
};

class LoopbackServer {
 public:
  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // Set routes before the first request reaches them. Unknown paths answer 404.
  void route(const std::string& path, Reply reply);
  // A route whose reply is computed per request, from the request path (for numbered redirects).
  void route_prefix(const std::string& prefix, std::function<Reply(const std::string& path)> make);

  std::string url(const std::string& path) const;
  int requests_served() const { return served_; }

 private:
  void accept_loop();
  void serve(int connection);
  Reply reply_for(const std::string& path);

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> served_{0};
  std::mutex mutex_;
  std::map<std::string, Reply> routes_;
  std::vector<std::pair<std::string, std::function<Reply(const std::string&)>>> prefixes_;
  std::vector<std::thread> connections_;
  std::thread acceptor_;
};

// A port on 127.0.0.1 where nothing listens: bound for a moment, then released.
int closed_loopback_port();

}  // namespace cy::test
