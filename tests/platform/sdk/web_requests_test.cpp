// Web requests against a loopback server the test starts: bodies, pictures, errors, the time-out and the size cap.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/core/engine.h"
#include "platform/formats/png.h"
#include "platform/sdk/local_http_server.h"
#include "platform/sdk/engine_in.h"
#include "support/temp_folder.h"
#include "platform/sdk/web_requests.h"

namespace sb {
namespace {

// Makes a four-pixel PNG that the test server hands out as a picture. The tests start a request
// against the local server and then call finish(), which ticks the engine until the request is
// done, because results are published in the engine's update and not when the bytes arrive. Small
// helpers build options for the time-out and the size cap. The cases cover bodies, pictures, local
// files and failures, and the last test destroys the engine in the middle of a transfer.
std::string tinyPng() {
  const std::vector<std::uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 255};
  auto png = encodePng(2, 2, 4, pixels);
  return {png.begin(), png.end()};
}

/// Ticks until the request is answered; false after `seconds` of wall time.
bool finish(Engine& engine, const WebRequest& r, double seconds = 10) {
  // Limited by wall time and not by frames, since the transfer runs in real time however fast the
  // engine ticks. The short sleep below leaves the processor to the other threads.
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!r.isDone() && std::chrono::steady_clock::now() < until) {
    engine.tick(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return r.isDone();
}

WebRequestOptions timeout(double seconds) {
  WebRequestOptions o;
  o.timeoutSeconds = seconds;
  return o;
}
WebRequestOptions cap(std::int64_t bytes) {
  WebRequestOptions o;
  o.maxBytes = bytes;
  return o;
}

// The server is declared before the engine, so it is destroyed after it and is still there while
// the engine shuts down its requests.
struct WebTest : ::testing::Test {
  sbtest::LocalHttpServer server{{
      {"/hello.txt", {200, "hello"}},
      {"/promo1.png", {200, tinyPng()}},
      {"/broken.png", {200, "not a picture"}},
      {"/slow", {200, "late", 3.0}},
      {"/big", {200, std::string(5000, 'x')}},
      {"/big-unsized", {200, std::string(5000, 'x'), 0, true}},
  }};
  Engine engine;
  WebRequests& web = engine.service<WebRequests>();
};

TEST_F(WebTest, ABodyArrivesOnTheMainThreadInTheServicesUpdate) {
  auto r = web.get(server.url("/hello.txt"));
  EXPECT_FALSE(r->isDone());
  EXPECT_EQ(web.inFlight(), 1u);
  // Gives the transfer time to complete with no tick. The request must still read as open, so code
  // within a frame sees no sudden change.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(r->isDone()) << "nothing changes between frames";
  ASSERT_TRUE(finish(engine, *r));
  EXPECT_EQ(r->result(), WebResult::Success);
  EXPECT_EQ(std::string(r->bytes().begin(), r->bytes().end()), "hello");
  EXPECT_EQ(r->responseCode(), 200);
  // The request leaves the in-flight count once it has been answered.
  EXPECT_EQ(web.inFlight(), 0u);
}

TEST_F(WebTest, PicturesAreDecodedAndDamagedOnesReported) {
  auto good = web.getTexture(server.url("/promo1.png"));
  auto bad = web.getTexture(server.url("/broken.png"));
  ASSERT_TRUE(finish(engine, *good));
  ASSERT_TRUE(finish(engine, *bad));
  ASSERT_TRUE(good->texture());
  EXPECT_EQ(good->texture()->width(), 2);
  // The PNG lists red and green first, then blue and grey. Textures start at the bottom row, so
  // blue is at index 0 and red begins row 1 at index 8, two pixels of four bytes further on.
  const auto& px = good->texture()->pixels();
  EXPECT_EQ(std::vector<int>(px.begin(), px.begin() + 3), (std::vector<int>{0, 0, 255})) << "row 0 is the bottom row";
  EXPECT_EQ(std::vector<int>(px.begin() + 8, px.begin() + 11), (std::vector<int>{255, 0, 0}));
  // The download itself worked; the decoding failed, which has a result of its own.
  EXPECT_EQ(bad->result(), WebResult::DataProcessingError);
  EXPECT_FALSE(bad->texture());
}

// The two size cases differ in what the client can know. One response announces its 5000 bytes;
// the other has no length, so the cap of 1000 has to be enforced while the data comes in.
TEST_F(WebTest, FailuresAreNamedAndBounded) {
  struct Case {
    std::string url;
    WebRequestOptions options;
    WebResult result;
    const char* error;
  };
  const std::vector<Case> cases = {
      {server.url("/missing"), {}, WebResult::ProtocolError, "404"},
      {server.url("/big"), cap(1000), WebResult::ConnectionError, "limit of 1000 bytes"},
      {server.url("/big-unsized"), cap(1000), WebResult::ConnectionError, "limit of 1000 bytes"},
      {"ftp://127.0.0.1/x", {}, WebResult::ConnectionError, "Unsupported link"},
      {"gopher://127.0.0.1/x", {}, WebResult::ConnectionError, "Unsupported link"},
      {"http://127.0.0.1:1/closed", {}, WebResult::ConnectionError, ""},
      // Last: the one-at-a-time server stays busy with it after the client has given up.
      {server.url("/slow"), timeout(0.3), WebResult::ConnectionError, "Request timeout"},
  };
  for (const Case& c : cases) {
    auto r = web.get(c.url, c.options);
    ASSERT_TRUE(finish(engine, *r)) << c.url;
    EXPECT_EQ(r->result(), c.result) << c.url;
    EXPECT_NE(r->error().find(c.error), std::string::npos) << c.url << ": " << r->error();
    EXPECT_FALSE(r->error().empty()) << c.url;
    // A failed request gives no partial body, except for an HTTP error status, where the server's
    // page may be kept.
    EXPECT_TRUE(r->bytes().empty() || c.result == WebResult::ProtocolError) << c.url;
  }
}

TEST_F(WebTest, FileLinksAreRead) {
  sb::test::TempFolder folder;
  std::ofstream(folder.path() / "local.txt") << "from disk";
  auto r = web.get("file://" + (folder.path() / "local.txt").string());
  ASSERT_TRUE(finish(engine, *r));
  EXPECT_EQ(r->result(), WebResult::Success);
  EXPECT_EQ(std::string(r->bytes().begin(), r->bytes().end()), "from disk");
  auto missing = web.get("file://" + (folder.path() / "absent.txt").string());
  ASSERT_TRUE(finish(engine, *missing));
  // A missing file is reported like a failed connection, not as an HTTP 404.
  EXPECT_EQ(missing->result(), WebResult::ConnectionError);
}

TEST(WebRequestsShutdown, AnEngineAbortsATransferInProgressInsteadOfWaitingForIt) {
  sbtest::LocalHttpServer server{{{"/slow", {200, "late", 30.0}}}};
  // Held outside the engine's scope, so the request can be examined after its service is gone.
  std::shared_ptr<WebRequest> r;
  {
    Engine engine;
    r = engine.service<WebRequests>().get(server.url("/slow"));
    while (server.requests() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Waits up to five seconds for the server to notice the closed connection. That is far below the
  // 30 second delay, so a transfer that was waited out could not pass.
  for (int i = 0; i < 1000 && server.abandoned() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(server.abandoned(), 1) << "the transfer was cut, not waited out";
  EXPECT_FALSE(r->isDone()) << "a request outlives its service without harm";
}

}  // namespace
}  // namespace sb
