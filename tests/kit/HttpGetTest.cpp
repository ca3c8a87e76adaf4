// The kit's HTTP GET: what counts as a complete reply, the size limit, what is never
// fetched, and a cancel that ends a request the server never answers.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "kit/platform/HttpGet.h"
#include "support/TestHttpServer.h"
#include "support/WaitUntil.h"

namespace {

TEST(HttpGet, TheSizeLimitHoldsWithAndWithoutALength)
{
  HttpGetLimits limits;
  limits.mMaxBodyBytes = 1024;
  struct Case
  {
    const char* mName;
    TestHttpServer::Handler mHandler;
    HttpReply::EOutcome mOutcome;
    long mStatus;
    size_t mBodySize;
  };
  const Case cases[] = {
    {"at the limit", TestHttpServer::Reply(200, std::string(1024, 'a')), HttpReply::kComplete, 200, 1024},
    {"one byte more", TestHttpServer::Reply(200, std::string(1025, 'a')), HttpReply::kTooLarge, 200, 0},
    {"no length, no end", TestHttpServer::EndlessBody(), HttpReply::kTooLarge, 200, 0},
    {"an error status is a reply", TestHttpServer::Reply(404, "gone"), HttpReply::kComplete, 404, 4},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.mName);
    TestHttpServer server(c.mHandler);
    const HttpReply reply = HttpGet(server.Url("/v"), "Gantrix", limits);
    EXPECT_EQ(reply.mOutcome, c.mOutcome) << reply.mError;
    EXPECT_EQ(reply.mStatus, c.mStatus);
    EXPECT_EQ(reply.mBody.size(), c.mBodySize);
  }
}

TEST(HttpGet, OnlyHttpAndHttpsAreFetchedAndNoProxyIsAsked)
{
  for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/", "gopher://127.0.0.1/", "/etc/hostname", ""})
  {
    const HttpReply reply = HttpGet(url, "Gantrix");
    EXPECT_EQ(reply.mOutcome, HttpReply::kFailed) << url;
    EXPECT_TRUE(reply.mBody.empty()) << url;
  }

  // A proxy named by the environment is not used: the request reaches the host itself.
  TestHttpServer server(TestHttpServer::Reply(200, "1201"));
  setenv("http_proxy", "http://127.0.0.1:9/", 1);
  const HttpReply reply = HttpGet(server.Url("/v"), "Gantrix");
  unsetenv("http_proxy");
  EXPECT_EQ(reply.mOutcome, HttpReply::kComplete) << reply.mError;
  EXPECT_EQ(reply.mBody, "1201");
}

TEST(HttpGet, ACancelEndsTheRequestBeforeASilentServerAnswers)
{
  TestHttpServer server(TestHttpServer::Silence());
  HttpGetLimits limits;
  limits.mTotalTimeoutMs = 600000; // only the cancel can end it
  std::atomic<bool> cancel{false};
  std::thread canceller([&] {
    // Once the server holds the request, the caller gives up.
    WaitUntil([&] { return !server.Requests().empty(); });
    cancel.store(true);
  });
  const HttpReply reply = HttpGet(server.Url("/v"), "Gantrix", limits, &cancel);
  canceller.join();
  EXPECT_EQ(reply.mOutcome, HttpReply::kCancelled) << reply.mError;
  EXPECT_TRUE(reply.mBody.empty());
  // The connection is closed at once: the server sees the hang-up while it still waits.
  WaitUntil([&] { return server.HangUps() != 0; });
  EXPECT_EQ(server.HangUps(), 1);

  // A flag raised before the call asks nothing of anyone.
  TestHttpServer untouched(TestHttpServer::Reply(200, "1201"));
  EXPECT_EQ(HttpGet(untouched.Url("/v"), "Gantrix", limits, &cancel).mOutcome, HttpReply::kCancelled);
  EXPECT_TRUE(untouched.Requests().empty());
}

} // namespace
