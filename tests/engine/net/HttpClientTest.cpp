/*
 * Exercises the HTTP client against a real loopback server in the same process. Each test posts
 * with a completion that notes what happened in the test's locals, then polls, because completions
 * are delivered by poll and never from inside post. The server's handlers run on its worker
 * threads, so a value shared between a completion and a handler is atomic, while the other locals
 * stay with the test's thread. A server is declared before the client that uses it, so the client
 * is destroyed first and the server then joins its threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <optional>
#include <thread>

#include "LoopbackServer.h"
#include "engine/net/HttpClient.h"

using engine::HttpClient;
using engine::HttpResponse;
using testing_net::LoopbackServer;

namespace {

// Polls like the frame loop does until `done` holds or a minute passes.
template <typename Done>
bool pollUntil(HttpClient& client, Done done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // The condition is tested before the first poll, so one that already holds returns true without
  // polling at all.
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    client.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

LoopbackServer::Reply echo(const LoopbackServer::Request& request) {
  LoopbackServer::Reply reply;
  reply.body = "echo:" + request.body;
  return reply;
}

}  // namespace

// The request counts as pending from post until its completion has run, so the count goes from 1
// back to 0.
TEST(HttpClientTest, PostsTheBodyAsItIsAndCompletesInALaterPoll) {
  LoopbackServer server(echo);
  HttpClient client;
  std::optional<HttpResponse> got;
  const std::string body = "CgoAAAAAAQAAAAAAAADpAyAgICAgICAgICAgICAgICAgICA=";
  client.post(server.url(), body, [&](const HttpResponse& r) { got = r; });
  EXPECT_FALSE(got) << "a completion never runs inside post";
  EXPECT_EQ(client.pendingCount(), 1);

  ASSERT_TRUE(pollUntil(client, [&] { return got.has_value(); }));
  EXPECT_EQ(got->status, 200);
  EXPECT_EQ(got->statusText, "OK");
  EXPECT_EQ(got->body, "echo:" + body);
  EXPECT_EQ(client.pendingCount(), 0);

  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].body, body);
  // rfind with position 0 can match only at the very start, which makes this a prefix test on the
  // request line.
  EXPECT_EQ(requests[0].head.rfind("POST /newMorv HTTP/1.1\r\n", 0), 0u);
  for (const char* header : {"Expect:", "Content-Type:", "Accept:"}) {
    EXPECT_EQ(requests[0].head.find(header), std::string::npos) << header << " in\n" << requests[0].head;
  }
}

// Needs all three requests in flight at once. "0" is answered immediately and its completion
// raises completed to 1, which frees "1"; that one raises it to 2, which frees "2". Replies
// therefore arrive in the reverse of the posting order, and a client sending one request at a time
// would stall on "2".
TEST(HttpClientTest, SeveralOutstandingCompleteInWhateverOrderTheyFinish) {
  // The server holds the answer to "2" until the client has the one to "1", and that one
  // until the client has the one to "0".
  std::atomic<int> completed{0};
  LoopbackServer server([&](const LoopbackServer::Request& request) {
    LoopbackServer::Reply reply;
    reply.body = request.body;
    const int after = std::stoi(request.body);
    // The handler has its own deadline, so a failed test cannot leave the server's destructor
    // joining this worker forever.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (completed < after && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return reply;
  });
  HttpClient client;
  std::vector<std::string> order;
  std::map<std::string, std::string> bodies;
  for (const std::string held : {"2", "1", "0"}) {
    // held is copied because the loop variable is gone by the time the completion runs; the
    // captures by reference outlive the client's polling.
    client.post(server.url(), held, [&, held](const HttpResponse& r) {
      order.push_back(held);
      bodies[held] = r.body;
      ++completed;
    });
  }
  EXPECT_EQ(client.pendingCount(), 3);
  ASSERT_TRUE(pollUntil(client, [&] { return order.size() == 3; }));
  EXPECT_EQ(order, (std::vector<std::string>{"0", "1", "2"}));
  for (const auto& [held, body] : bodies) EXPECT_EQ(body, held) << "each reply reaches its own completion";
}

TEST(HttpClientTest, AnHttpErrorKeepsItsStatusReasonAndBody) {
  LoopbackServer server([](const LoopbackServer::Request&) {
    // The 0 is delayMs; claimedLength keeps its default of -1, so the body's true length is
    // announced.
    return LoopbackServer::Reply{404, "Not Found", "nothing here", 0};
  });
  HttpClient client;
  std::optional<HttpResponse> got;
  client.post(server.url(), "x", [&](const HttpResponse& r) { got = r; });
  ASSERT_TRUE(pollUntil(client, [&] { return got.has_value(); }));
  EXPECT_EQ(got->status, 404);
  EXPECT_EQ(got->statusText, "Not Found");
  EXPECT_EQ(got->body, "nothing here");
}

// Both failures must come the same way as a reply: nothing during post, even when the request
// cannot start, then a completion from poll with status 0 and an explanation in statusText.
TEST(HttpClientTest, TransportFailuresCompleteLaterWithStatusZeroAndAText) {
  const std::string urls[] = {
      "http://127.0.0.1:" + std::to_string(LoopbackServer::deadPort()) + "/newMorv",  // refused
      "nohttp://127.0.0.1/",                                                             // cannot start
  };
  for (const auto& url : urls) {
    HttpClient client;
    std::optional<HttpResponse> got;
    client.post(url, "x", [&](const HttpResponse& r) { got = r; });
    EXPECT_FALSE(got) << url;
    ASSERT_TRUE(pollUntil(client, [&] { return got.has_value(); })) << url;
    EXPECT_EQ(got->status, 0) << url;
    EXPECT_FALSE(got->statusText.empty()) << url;
  }
}

// The server announces 100 bytes, sends 4 and closes. The 200 of the status line has arrived by
// then, so the client must wait for the end of the transfer before it reports success.
TEST(HttpClientTest, AReplyCutShortAfterItsStatusLineIsNoSuccess) {
  LoopbackServer server([](const LoopbackServer::Request&) {
    LoopbackServer::Reply reply;
    reply.body = "AAAA";
    reply.claimedLength = 100;
    return reply;
  });
  HttpClient client;
  std::optional<HttpResponse> got;
  client.post(server.url(), "x", [&](const HttpResponse& r) { got = r; });
  ASSERT_TRUE(pollUntil(client, [&] { return got.has_value(); }));
  EXPECT_NE(got->status, 200);
  EXPECT_FALSE(got->statusText.empty());
}

TEST(HttpClientTest, TimeOutCompletesWithStatusZero) {
  LoopbackServer server([](const LoopbackServer::Request&) {
    LoopbackServer::Reply reply;
    // Ten minutes outlasts the minute of pollUntil, so only the client's own timeout can complete
    // the request in time.
    reply.delayMs = 600'000;  // cut short when the server stops
    return reply;
  });
  HttpClient client;
  EXPECT_DOUBLE_EQ(client.timeoutSeconds(), 30.0) << "the platform's default";
  client.setTimeoutSeconds(0.3);
  std::optional<HttpResponse> got;
  client.post(server.url(), "x", [&](const HttpResponse& r) { got = r; });
  ASSERT_TRUE(pollUntil(client, [&] { return got.has_value(); }));
  EXPECT_EQ(got->status, 0);
  EXPECT_FALSE(got->statusText.empty());
}

TEST(HttpClientTest, ACompletionMayPostAgainOrCancelEverything) {
  // The slow request is answered once the client has the answer to the second one.
  std::atomic<int> secondAt{-1};
  // secondAt is written by a completion on the test's thread and read here on a worker, hence the
  // atomic; -1 means not answered yet.
  LoopbackServer server([&](const LoopbackServer::Request& request) {
    LoopbackServer::Reply reply;
    reply.body = request.body;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (request.body == "slow" && secondAt < 0 && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return reply;
  });
  HttpClient client;
  // Counts runs of the condition below, one before each poll. A completion run inside post would
  // record 0, and a second one delivered in the same poll as the first would record an equal
  // number.
  int polls = 0;
  int firstAt = -1;
  bool slowCalled = false;
  client.post(server.url(), "slow", [&](const HttpResponse&) { slowCalled = true; });
  client.post(server.url(), "first", [&](const HttpResponse&) {
    firstAt = polls;
    client.post(server.url(), "second", [&](const HttpResponse& r) {
      secondAt = polls;
      EXPECT_EQ(r.body, "second");
      client.cancelAll();
    });
  });
  std::optional<std::chrono::steady_clock::time_point> slowAnswered;
  ASSERT_TRUE(pollUntil(client, [&] {
    ++polls;
    if (secondAt >= 0 && !slowAnswered)
      slowAnswered = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    // On past the slow answer, which would be delivered had it not been cancelled.
    return slowAnswered && std::chrono::steady_clock::now() > *slowAnswered;
  }));
  ASSERT_GE(firstAt, 1);
  ASSERT_GT(secondAt, firstAt) << "a request posted by a completion completes in a later poll";
  EXPECT_FALSE(slowCalled) << "cancelAll drops the outstanding request without its completion";
  EXPECT_EQ(client.pendingCount(), 0);
}

// None of the three requests can start, so their completions may all be due in one poll. The first
// to run cancels the others, even those already lined up; a count of 3 would mean the batch went
// on regardless.
TEST(HttpClientTest, CancelAllStopsTheRestOfABatchBeingDelivered) {
  HttpClient client;
  int calls = 0;
  for (int i = 0; i < 3; ++i) {
    client.post("nohttp://127.0.0.1/", "x", [&](const HttpResponse&) {
      ++calls;
      client.cancelAll();
    });
  }
  // A fixed number of polls, because the point is that no further call comes, which leaves no
  // condition to wait for.
  for (int i = 0; i < 20; ++i) client.poll();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(client.pendingCount(), 0);
}
