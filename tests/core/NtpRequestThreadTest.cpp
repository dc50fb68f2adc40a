/*
 * Runs real NTP exchanges over the loopback address against a scripted server, covering one
 * answered request and the ways an exchange can fail. Most tests take the same path: start the
 * exchange on its own thread, wait until the server has the request, let the server act, then
 * collect the result. The wait in the middle matters, because a matching reply is built from the
 * request received. The last test needs no server and puts a stalled name lookup in its place.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <stop_token>
#include <string>

#include "core/NtpRequest.h"
#include "support/ScriptedNtpServer.h"

using namespace std::chrono_literals;
using Foundation::NtpExchangeResult;
using Foundation::NtpRequest;
using Outcome = Foundation::NtpExchangeResult::Outcome;
using testing_support::ScriptedNtpServer;

namespace {

// The exchange blocks on the socket, so it runs beside the test, which plays the server.
class NtpRequestThreadTest : public ::testing::Test {
 protected:
  // The async policy forces a new thread; a deferred call would start only in get(), after the
  // test had already waited for the request. The lambda reads server and stop through this, so the
  // exchange must end before the fixture does.
  std::future<NtpExchangeResult> exchange(std::chrono::milliseconds receiveTimeout = 2000ms) {
    return std::async(std::launch::async, [this, receiveTimeout] {
      return NtpRequest::Exchange("127.0.0.1", server.port(), receiveTimeout, stop.get_token());
    });
  }
  // The five-second wait only reports a late exchange, and get() then blocks until it really ends.
  // get() also empties the future, so finish can be used once per exchange.
  static NtpExchangeResult finish(std::future<NtpExchangeResult>& pending) {
    EXPECT_EQ(pending.wait_for(5s), std::future_status::ready);
    return pending.get();
  }

  ScriptedNtpServer server;
  std::stop_source stop;
};

}  // namespace

TEST_F(NtpRequestThreadTest, SendsTheRequestAndReturnsTheServersReply) {
  auto pending = exchange();
  ASSERT_TRUE(server.awaitRequest());
  EXPECT_EQ(server.lastRequest().size(), 48u);
  // In NTP's first byte 0x23 is binary 00 100 011: no leap warning, version 4, client mode.
  EXPECT_EQ(server.lastRequest()[0], 0x23);
  auto reply = server.answerAt(3913056000u);
  server.reply(reply);
  auto result = finish(pending);
  EXPECT_EQ(result.outcome, Outcome::Answered) << result.error;
  EXPECT_EQ(result.reply, reply);
}

TEST_F(NtpRequestThreadTest, AStrangersDatagramIsIgnored) {
  auto pending = exchange();
  ASSERT_TRUE(server.awaitRequest());
  // Each sender reports a different time, so comparing the whole reply shows whose datagram was
  // accepted.
  server.replyAsStranger(server.answerAt(4000000000u));
  ASSERT_TRUE(server.replyFromOtherAddress(server.answerAt(4000000001u)));
  auto genuine = server.answerAt(3913056000u);
  server.reply(genuine);
  auto result = finish(pending);
  EXPECT_EQ(result.outcome, Outcome::Answered) << result.error;
  EXPECT_EQ(result.reply, genuine);
}

TEST_F(NtpRequestThreadTest, FailuresEndTheExchangeWithAReason) {
  struct Case {
    const char* name;
    bool replyShort;
    bool strangerOnly;
    bool stopEarly;
    const char* reason;
  };
  // A reason of "-" stands for the one message too long for the table and also triggers the
  // unsolicited reply. A row with no flag and another reason leaves the server silent.
  const Case cases[] = {
      {"short reply", true, false, false, "reply of 20 bytes is shorter than 48"},
      {"a reply to no request of ours", false, false, false, "-"},
      {"only a stranger answers", false, true, false, "no reply within 300 ms"},
      {"silent server", false, false, false, "no reply within 300 ms"},
      {"closed while waiting", false, false, true, "the socket was closed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A stop source stays stopped once asked, so each case needs a fresh one.
    stop = std::stop_source();
    // A stop must end the wait well before the time-out would.
    auto pending = exchange(c.stopEarly ? 60000ms : 300ms);
    ASSERT_TRUE(server.awaitRequest());
    if (c.replyShort) server.reply(std::vector<uint8_t>(20, 0x11));
    if (std::string(c.reason) == "-") server.reply(ScriptedNtpServer::replyAt(3913056000u));
    if (c.strangerOnly) server.replyAsStranger(server.answerAt(3913056000u));
    if (c.stopEarly) stop.request_stop();
    auto result = finish(pending);
    EXPECT_EQ(result.outcome, Outcome::ExchangeFailed);
    EXPECT_EQ(result.error,
              std::string(c.reason) == "-"
                  ? "the reply does not answer our request (its originate timestamp is not ours)"
                  : c.reason);
    EXPECT_TRUE(result.reply.empty());
  }
}

TEST_F(NtpRequestThreadTest, ALookupThatNeverAnswersEndsAtTheTimeOut) {
  auto release = std::make_shared<std::promise<void>>();
  std::shared_future<void> released = release->get_future().share();
  auto silent = [released](const std::string&, uint16_t, sockaddr_in&) {
    // Ten seconds outlasts the five that finish allows, so an exchange that waited for its lookup
    // would be reported. The lambda holds its own copy of the shared future, because the lookup
    // may still be running after the exchange has given up.
    released.wait_for(10s);
    return std::string("late");
  };
  auto pending = std::async(std::launch::async, [&] {
    return NtpRequest::Exchange("ntp.example.test", 123, 200ms, stop.get_token(), silent);
  });
  auto result = finish(pending);
  release->set_value();
  EXPECT_EQ(result.outcome, Outcome::ExchangeFailed);
  EXPECT_EQ(result.error, "no answer from the name lookup of ntp.example.test");
}
