/*
 * Answers HTTP requests on real sockets with replies the test has set up. One thread accepts
 * connections and hands each to a thread of its own, which reads the request head, looks up the
 * reply by path, sends it and closes the connection. The mutex guards the routes, which the test's
 * thread fills while connection threads read them. An atomic flag ends the accept loop, the delays
 * and the endless bodies, so that the destructor can join the threads.
 */
#include "loopback_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace cy::test {
namespace {

int bound_loopback_socket(int& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) throw std::runtime_error("loopback server: cannot create a socket");
  const int yes = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port; getsockname then reads the choice back into
  // `address`.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(fd);
    throw std::runtime_error("loopback server: cannot bind 127.0.0.1");
  }
  port = ntohs(address.sin_port);
  return fd;
}

bool send_all(int fd, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a client that hung
    // up into an error return; a SIGPIPE would end the test program.
    const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

std::string read_request_path(int fd) {
  std::string request;
  char buffer[1024];
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return {};
    request.append(buffer, static_cast<std::size_t>(n));
  }
  const auto first_space = request.find(' ');
  // Without any space, npos + 1 wraps to 0 and this search fails too, so the check below covers
  // both. "GET /a HTTP/1.1" gives "/a".
  const auto second_space = request.find(' ', first_space + 1);
  if (first_space == std::string::npos || second_space == std::string::npos) return {};
  return request.substr(first_space + 1, second_space - first_space - 1);
}

}  // namespace

LoopbackServer::LoopbackServer() {
  listener_ = bound_loopback_socket(port_);
  ::listen(listener_, 16);
  // The socket already listens, so a client can connect as soon as the constructor returns.
  acceptor_ = std::thread([this] { accept_loop(); });
}

LoopbackServer::~LoopbackServer() {
  stopping_ = true;
  // The acceptor goes first: it alone adds to `connections_`, so the list no longer grows while it
  // is joined.
  acceptor_.join();
  for (std::thread& connection : connections_) connection.join();
  ::close(listener_);
}

void LoopbackServer::route(const std::string& path, Reply reply) {
  const std::lock_guard lock(mutex_);
  routes_[path] = std::move(reply);
}

void LoopbackServer::route_prefix(const std::string& prefix, std::function<Reply(const std::string&)> make) {
  const std::lock_guard lock(mutex_);
  prefixes_.emplace_back(prefix, std::move(make));
}

std::string LoopbackServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

Reply LoopbackServer::reply_for(const std::string& path) {
  const std::lock_guard lock(mutex_);
  // An exact path wins over a prefix, and prefixes are tried in the order they were added. `make`
  // runs with the mutex held, so it must not add routes itself.
  if (const auto found = routes_.find(path); found != routes_.end()) return found->second;
  for (const auto& [prefix, make] : prefixes_) {
    if (path.rfind(prefix, 0) == 0) return make(path);
  }
  return Reply{404, "text/plain", "no such page", {}, true, false};
}

void LoopbackServer::accept_loop() {
  while (!stopping_) {
    pollfd waiting{listener_, POLLIN, 0};
    // The 20 ms limit lets the loop notice `stopping_`; a blocking accept could hold up the
    // destructor.
    if (::poll(&waiting, 1, 20) <= 0) continue;
    const int connection = ::accept(listener_, nullptr, nullptr);
    if (connection >= 0) connections_.emplace_back([this, connection] { serve(connection); });
  }
}

void LoopbackServer::serve(int connection) {
  const Reply reply = reply_for(read_request_path(connection));
  // Short steps let a stop cut the wait short. A delay of 25 takes three steps, about 30 ms.
  for (int waited = 0; waited < reply.delay_ms && !stopping_; waited += 10)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::string head = "HTTP/1.1 " + std::to_string(reply.status) +
                     " Canned\r\nConnection: close\r\nContent-Type: " + reply.content_type + "\r\n";
  if (!reply.location.empty()) head += "Location: " + reply.location + "\r\n";
  // With a length, the client would take an endless reply as complete after `body`.
  if (reply.send_length && !reply.never_finish) head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
  bool open = send_all(connection, head + "\r\n" + reply.body);
  while (open && reply.never_finish && !stopping_) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    open = send_all(connection, ".");
  }
  // Counted once sending has ended, so an endless reply is not counted while it still trickles.
  ++served_;
  ::close(connection);
}

int closed_loopback_port() {
  int port = 0;
  ::close(bound_loopback_socket(port));
  return port;
}

}  // namespace cy::test
