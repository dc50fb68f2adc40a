#pragma once
// A web GET on a worker thread (libcurl), finished on the main thread: isDone() turns true at the frame
// begin after the transfer ends, so a routine can await it. A policy decides which addresses may be
// fetched: by default https, and file:// inside the data and streaming-assets folders. Bodies over the
// size limit and transfers over the time limit fail.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class WebRequest : public std::enable_shared_from_this<WebRequest> {
 public:
  enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

  struct Limits {
    size_t maxBytes = 16 * 1024 * 1024;
    std::chrono::milliseconds timeout = std::chrono::seconds(30);
  };
  // A scripted answer (tests): the transfer never reaches the network. An empty error with a code of 400
  // or more is a protocol error, as from a server.
  struct Response {
    long responseCode = 200;
    std::vector<uint8_t> body;
    std::string error;  // non-empty: a connection error with this text
  };
  // Empty when the address may be fetched, else why not.
  using Policy = std::function<std::optional<std::string>(std::string_view url)>;
  // Answers a request instead of the network, or passes (nullopt).
  using Responder = std::function<std::optional<Response>(std::string_view url)>;

  static std::shared_ptr<WebRequest> get(std::string url);

  // This request's own byte limit, below the shared one (set before send).
  void setMaxBytes(size_t maxBytes) { ownMaxBytes_ = maxBytes; }

  // Starts the transfer once; returns this request, to await in a routine.
  std::shared_ptr<WebRequest> send();
  // Stops a transfer in progress; it finishes as a connection error "Request aborted".
  void abort();

  // Main thread. Valid once isDone().
  bool isDone() const { return done_; }
  Result result() const { return result_; }
  const std::string& error() const { return error_; }
  long responseCode() const { return responseCode_; }
  const std::vector<uint8_t>& data() const { return data_; }
  std::string text() const { return std::string(data_.begin(), data_.end()); }
  const std::string& url() const { return url_; }

  static void setPolicy(Policy policy);  // empty restores the default
  static std::optional<std::string> defaultPolicy(std::string_view url);
  static void setLimits(Limits limits);
  static Limits limits();
  static void setResponder(Responder responder);  // empty: the network
  // Certificates are always verified; a file of trusted certificates replaces the system's (empty
  // restores them). Tests trust their own loopback server this way.
  static void setTrustedCertificates(std::string caFile);

  explicit WebRequest(std::string url) : url_(std::move(url)) {}

 private:
  struct Outcome {
    Result result = Result::Success;
    std::string error;
    long responseCode = 0;
    std::vector<uint8_t> data;
  };
  Outcome transfer();
  void finish(Outcome outcome);

  std::string url_;
  std::optional<size_t> ownMaxBytes_;
  bool sent_ = false;
  bool done_ = false;
  std::atomic<bool> aborted_{false};
  Result result_ = Result::InProgress;
  std::string error_;
  long responseCode_ = 0;
  std::vector<uint8_t> data_;
};

}  // namespace engine
