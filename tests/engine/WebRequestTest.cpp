/*
 * Drives web requests through a stepped test engine and checks how each one ends. An address first
 * meets the policy, and a refused one ends there; an allowed one is answered by the scripted
 * responder when one is set, or by a real transfer or file read. The responder and the limits are
 * set through static calls, so each test puts them in place before it sends. Requests finish on
 * worker threads, so every result is read only after frames have been stepped until the request
 * reports done.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/testing/EngineHarness.h"

using engine::WebRequest;
using Result = engine::WebRequest::Result;

namespace {

class WebRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clearing the log first means a warning a test later looks for was raised by that test.
    engine::Log::resetForTests();
    engine::Log::setConsoleOutput(false);
    harness = std::make_unique<engine::testing::EngineHarness>();
  }
  // Steps frames (workers run on wall time) until the request is done.
  void finish(const std::shared_ptr<WebRequest>& request) {
    // The 1 ms sleep gives the workers wall time between frames. With 20000 rounds the wait lasts
    // at least 20 s before giving up, so a time limit under test has to be well below that.
    for (int i = 0; i < 20000 && !request->isDone(); ++i) {
      harness->step();
      if (!request->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A fatal assertion leaves only this helper, so the calling test goes on and its own checks
    // run against the unfinished request.
    ASSERT_TRUE(request->isDone());
  }
  std::string dataFile(const std::string& name, const std::string& content) {
    // The name may hold subfolders, which are created first. The temporary stream closes at the
    // end of its statement, so the content is on disk before the path is returned.
    std::filesystem::path p = std::filesystem::path(harness->dataPath()) / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
    return p.string();
  }
  std::unique_ptr<engine::testing::EngineHarness> harness;
};

TEST_F(WebRequestTest, TheDefaultPolicyAllowsHttpsAndFilesOfTheTwoFolders) {
  const std::string data = harness->dataPath();
  const std::vector<std::pair<std::string, bool>> cases = {
      {"https://example.invalid/a", true},
      {"HTTPS://example.invalid/a", true},
      {"http://example.invalid/a", false},
      {"ftp://example.invalid/a", false},
      {"file://" + data + "/x.txt", true},
      {"file://" + data + "/../x.txt", false},
      {"file://" + data + "/%2e%2e/x.txt", false},
      {"file:///etc/passwd", false},
      {"file://" + std::filesystem::absolute(engine::Application::streamingAssetsPath()).string() + "/a.txt",
       true},
      {"file:relative.txt", false},
  };
  // The policy returns something that tests as false when the address is allowed, hence the
  // negation.
  for (const auto& [url, allowed] : cases) EXPECT_EQ(!WebRequest::defaultPolicy(url), allowed) << url;
}

TEST_F(WebRequestTest, AFileInsideTheDataFolderIsReadAndCompletesOnTheNextFrame) {
  const std::string path = dataFile("notes/a.txt", "hello\nworld");
  auto request = WebRequest::get("file://" + path)->send();
  // Even a local file is not delivered inside send(); the request needs a later frame to complete.
  EXPECT_FALSE(request->isDone());
  finish(request);
  EXPECT_EQ(request->result(), Result::Success);
  EXPECT_EQ(request->text(), "hello\nworld");

  auto missing = WebRequest::get("file://" + harness->dataPath() + "/none.txt")->send();
  finish(missing);
  EXPECT_EQ(missing->result(), Result::ConnectionError);
  EXPECT_FALSE(missing->error().empty());
}

TEST_F(WebRequestTest, RefusedAddressesFailWithoutATransfer) {
  int asked = 0;
  // This would answer any address, so a count that stays at 0 shows the policy is applied before
  // the responder is asked.
  WebRequest::setResponder([&](std::string_view) -> std::optional<WebRequest::Response> {
    ++asked;
    return WebRequest::Response{};
  });
  auto request = WebRequest::get("file:///etc/passwd")->send();
  finish(request);
  EXPECT_EQ(request->result(), Result::ConnectionError);
  EXPECT_TRUE(request->data().empty());
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(engine::Log::contains("web request refused", engine::LogLevel::Warning));
}

TEST_F(WebRequestTest, ScriptedResponsesAndTheSizeLimit) {
  WebRequest::setResponder([](std::string_view url) -> std::optional<WebRequest::Response> {
    // The suffix picks the outcome: a 404 is a protocol error, while status 0 with an error text
    // is a connection error. Anything else gets 64 bytes, over the 32 byte limit, and keeps its
    // status 200.
    if (url.ends_with("/ok")) return WebRequest::Response{200, {'o', 'k'}, ""};
    if (url.ends_with("/missing")) return WebRequest::Response{404, {}, ""};
    if (url.ends_with("/down")) return WebRequest::Response{0, {}, "Cannot connect to destination host"};
    return WebRequest::Response{200, std::vector<uint8_t>(64, 'x'), ""};
  });
  WebRequest::setLimits({32, std::chrono::seconds(30)});
  struct Case {
    std::string url;
    Result result;
    long code;
  };
  for (const Case& c :
       {Case{"https://h/ok", Result::Success, 200}, Case{"https://h/missing", Result::ProtocolError, 404},
        Case{"https://h/down", Result::ConnectionError, 0},
        Case{"https://h/big", Result::DataProcessingError, 200}}) {
    auto request = WebRequest::get(c.url)->send();
    finish(request);
    EXPECT_EQ(request->result(), c.result) << c.url;
    EXPECT_EQ(request->responseCode(), c.code) << c.url;
  }
  // Without a responder the next request reads the real file. The 32 byte limit still applies, so
  // its 100 bytes are refused too.
  WebRequest::setResponder({});
  const std::string path = dataFile("big.bin", std::string(100, 'b'));
  auto big = WebRequest::get("file://" + path)->send();
  finish(big);
  EXPECT_EQ(big->result(), Result::DataProcessingError);
}

TEST_F(WebRequestTest, ASilentServerRunsIntoTheTimeLimit) {
  int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // The zeroed port lets the system pick a free one, which getsockname reads back for the address.
  // Nothing accepts: the backlog completes the connection, and the client then waits for a TLS
  // answer that does not come.
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(::listen(listener, 4), 0);
  socklen_t len = sizeof a;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
  WebRequest::setLimits({1024, std::chrono::milliseconds(300)});
  auto request = WebRequest::get("https://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/")->send();
  finish(request);
  EXPECT_EQ(request->result(), Result::ConnectionError);
  // Leaving out the first letter matches both "Timeout" and "timeout".
  EXPECT_NE(request->error().find("imeout"), std::string::npos) << request->error();
  ::close(listener);
}

}  // namespace
