// Web requests against a real HTTP server on the loopback interface.
#include "loopback_server.hpp"
#include "test_picture.hpp"

#include "platform/web/web_client.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace cy::web {
namespace {

using test::LoopbackServer;
using test::Reply;

// Runs a WebClient against an in-process LoopbackServer and checks what the request handle reports
// once it has ended. Each fixture test gets its own server with canned routes and a client with
// tight limits; fetch() starts a request and waits for it, so most tests only read the result. The
// polling and callback tests call poll() themselves, because completion must show only there. The
// limits set here are the ones the fault cases run into, and the expected error texts quote the
// 1000 bytes and 3 redirects, so change them together.
WebSettings quick_settings() {
  WebSettings settings;
  settings.connect_timeout = std::chrono::milliseconds(2000);
  // Ends the /stalls request quickly, but every other fetch has to finish within it too.
  settings.total_timeout = std::chrono::milliseconds(400);
  settings.max_body_bytes = 1000;
  settings.max_redirects = 3;
  return settings;
}

class WebClientTest : public ::testing::Test {
 protected:
  WebClientTest() {
    server.route("/hello", Reply{200, "text/plain", "hello crane yard"});
    server.route("/broken", Reply{500, "text/plain", "the yard is closed"});
    server.route("/gone", Reply{404, "text/plain", "no such catalogue"});
    // A request for this route is expected to run until the client ends it, by timeout or by
    // shutting down.
    server.route("/stalls", Reply{200, "text/plain", "start", {}, true, true});
    server.route("/big", Reply{200, "text/plain", std::string(1500, 'x')});
    // Same 1500 bytes as /big with the fifth Reply field false; both must end in the same
    // too_large error.
    server.route("/big-unannounced", Reply{200, "text/plain", std::string(1500, 'x'), {}, false});
    server.route("/picture", Reply{200, "image/png", picture.png});
    // Status and content type are those of a good picture, so only decoding the body can fail.
    server.route("/not-a-picture", Reply{200, "image/png", "<html>this is no picture</html>"});
    // /hop/N redirects to /hop/N-1; /hop/0 is the destination.
    server.route_prefix("/hop/", [this](const std::string& path) {
      // "/hop/" is five characters, so "/hop/3" leaves "3"; std::stoi throws if no number follows.
      const int hops = std::stoi(path.substr(5));
      if (hops == 0) return Reply{200, "text/plain", "arrived"};
      return Reply{302, "text/plain", "", server.url("/hop/" + std::to_string(hops - 1))};
    });
  }

  // Uses EXPECT because gtest's ASSERT macros need a void function. The handle comes back even
  // when the wait fails, so callers check done() or the result themselves.
  WebRequestHandle fetch(const std::string& url, WebBody body = WebBody::text) {
    WebRequestHandle request = client.get(url, body);
    EXPECT_TRUE(client.wait_all_for_tests()) << url;
    return request;
  }

  // Members are built in this order and destroyed in reverse: the client goes before the server it
  // talks to, and the constructor can use the picture and server for its routes.
  test::TestPicture picture = test::make_test_picture(5, 3);
  LoopbackServer server;
  WebClient client{quick_settings()};
};

TEST_F(WebClientTest, TextArrivesWithFullProgress) {
  const WebRequestHandle request = fetch(server.url("/hello"));
  ASSERT_TRUE(request->done());
  EXPECT_TRUE(request->ok()) << request->error();
  EXPECT_EQ(request->text(), "hello crane yard");
  EXPECT_EQ(request->error(), "");
  EXPECT_EQ(request->status(), 200);
  EXPECT_EQ(request->progress(), 1.0f);
  EXPECT_EQ(request->picture(), nullptr);
}

// The error is compared only by its start, which leaves room for details after prefixes such as
// "network error: ".
struct FaultCase {
  const char* name;
  std::string path;  // empty: a port where nothing listens
  WebFailure failure;
  std::string error_start;
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class WebFaultTest : public WebClientTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(WebFaultTest, FailsWithAClearErrorAndProgressBelowOne) {
  const FaultCase& c = GetParam();
  const std::string url = c.path.empty() ? "http://127.0.0.1:" + std::to_string(test::closed_loopback_port()) + "/hello"
                                         : server.url(c.path);
  const WebRequestHandle request = fetch(url);
  ASSERT_TRUE(request->done());
  EXPECT_FALSE(request->ok());
  EXPECT_EQ(request->failure(), c.failure) << request->error();
  // rfind with position 0 can match only at the start, so 0 means the error begins with
  // error_start; anything else gives npos.
  EXPECT_EQ(request->error().rfind(c.error_start, 0), 0u) << request->error();
  EXPECT_LT(request->progress(), 1.0f);
}

// /hop/4 needs four redirects, one over the limit of 3. The names become part of the gtest names,
// so they must be unique and free of spaces and dashes.
INSTANTIATE_TEST_SUITE_P(Faults, WebFaultTest,
                         ::testing::Values(FaultCase{"ServerError", "/broken", WebFailure::http_status, "HTTP 500"},
                                           FaultCase{"NotFound", "/gone", WebFailure::http_status, "HTTP 404"},
                                           FaultCase{"ServerDown", "", WebFailure::network, "network error: "},
                                           FaultCase{"NeverFinishes", "/stalls", WebFailure::timeout, "timeout: "},
                                           FaultCase{"BodyOverCap", "/big", WebFailure::too_large,
                                                     "body larger than the limit of 1000 bytes"},
                                           FaultCase{"UnannouncedBodyOverCap", "/big-unannounced",
                                                     WebFailure::too_large, "body larger than the limit of 1000 bytes"},
                                           FaultCase{"TooManyRedirects", "/hop/4", WebFailure::too_many_redirects,
                                                     "too many redirects (more than 3)"}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

TEST_F(WebClientTest, ErrorStatusKeepsTheBody) {
  const WebRequestHandle request = fetch(server.url("/broken"));
  EXPECT_EQ(request->status(), 500);
  EXPECT_EQ(request->text(), "the yard is closed");
}

// /hop/3 goes through /hop/2 and /hop/1 to /hop/0: exactly three redirects, the most allowed. The
// TooManyRedirects case covers the next step up.
TEST_F(WebClientTest, RedirectsAreFollowedUpToTheLimit) {
  const WebRequestHandle request = fetch(server.url("/hop/3"));
  EXPECT_TRUE(request->ok()) << request->error();
  EXPECT_EQ(request->text(), "arrived");
}

TEST_F(WebClientTest, OnlyWebAddressesAreFetched) {
  const WebRequestHandle request = fetch("file:///etc/hostname");
  EXPECT_EQ(request->failure(), WebFailure::network);
  EXPECT_EQ(request->text(), "");
}

// Width and height differ, so swapping them would show.
TEST_F(WebClientTest, PictureDecodesToItsPixels) {
  const WebRequestHandle request = fetch(server.url("/picture"), WebBody::picture);
  ASSERT_TRUE(request->ok()) << request->error();
  ASSERT_NE(request->picture(), nullptr);
  EXPECT_EQ(request->picture()->width, 5);
  EXPECT_EQ(request->picture()->height, 3);
  EXPECT_EQ(request->picture()->rgba, picture.rgba);
  EXPECT_EQ(request->progress(), 1.0f);
}

TEST_F(WebClientTest, BodyThatIsNoPictureIsAnError) {
  const WebRequestHandle request = fetch(server.url("/not-a-picture"), WebBody::picture);
  EXPECT_EQ(request->failure(), WebFailure::not_a_picture);
  EXPECT_EQ(request->error().rfind("not a picture: ", 0), 0u) << request->error();
  EXPECT_EQ(request->picture(), nullptr);
  EXPECT_LT(request->progress(), 1.0f);
}

// The handle must stay unfinished for 300 ms although the server has answered by then, which
// requests_served() confirms afterwards. One poll() then completes it and clears the pending
// count.
TEST_F(WebClientTest, CompletionIsSeenOnlyWhenTheCallerPolls) {
  const WebRequestHandle request = client.get(server.url("/hello"));
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  while (std::chrono::steady_clock::now() < until) {
    ASSERT_FALSE(request->done());
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(server.requests_served(), 1);
  EXPECT_EQ(client.pending(), 1u);
  client.poll();
  EXPECT_TRUE(request->done());
  EXPECT_EQ(client.pending(), 0u);
}

// The flag is true only around poll(), so a callback run at another time fails the check. Both
// callbacks write to locals by reference and must not outlive the test body.
TEST_F(WebClientTest, CallbackRunsOnceInsidePollAndMayStartTheNextRequest) {
  std::vector<std::string> seen;
  bool polling = false;
  client.get(server.url("/gone"), WebBody::text, [&](const WebRequest& first) {
    EXPECT_TRUE(polling);
    seen.push_back(first.error());
    client.get(server.url("/hello"), WebBody::text, [&](const WebRequest& second) { seen.push_back(second.text()); });
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The second request starts inside the first one's callback, so pending() must still count it
  // when poll() returns, or the loop would stop early. The deadline keeps a lost completion from
  // hanging the test.
  while (client.pending() > 0 && std::chrono::steady_clock::now() < deadline) {
    polling = true;
    client.poll();
    polling = false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Comparing the whole list also catches a callback that runs twice.
  EXPECT_EQ(seen, (std::vector<std::string>{"HTTP 404", "hello crane yard"}));
}

TEST_F(WebClientTest, ShuttingDownEndsRunningRequests) {
  WebRequestHandle request;
  {
    // Takes the default settings instead of the fixture's 400 ms limit, so that the destructor,
    // not that timeout, ends the request. The handle is declared outside the block and is read
    // after the client is gone.
    WebClient short_lived;
    request = short_lived.get(server.url("/stalls"));
  }
  EXPECT_TRUE(request->done());
  EXPECT_EQ(request->failure(), WebFailure::shut_down);
}

}  // namespace
}  // namespace cy::web
