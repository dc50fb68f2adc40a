/*
 * Checks an address against a policy, fetches it with libcurl on a pooled worker, and hands the
 * outcome back through the main-thread queue. send() asks the policy, transfer() builds a
 * self-contained Outcome on the worker, and finish() copies it into the fields that callers read,
 * so those fields need no lock. Policy, responder, limits and certificate file are shared by all
 * requests and guarded by one mutex. The abort flag is atomic because it is set while a transfer
 * may be running.
 */
#include "engine/net/WebRequest.h"

#include <curl/curl.h>
#include <openssl/crypto.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include <fmt/format.h>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/StaticReset.h"
#include "engine/core/WorkerPool.h"

namespace engine {

namespace {

// Read from workers as well as from the callers of the setters, so hold lock for each access and
// copy out what you need.
struct Settings {
  std::mutex lock;
  WebRequest::Policy policy;
  WebRequest::Responder responder;
  WebRequest::Limits limits;
  std::string caFile;
};

Settings& settings() {
  static Settings s;
  // The comma expression registers the reset callback once, on first use. The lambda needs no
  // capture because s is static; it takes the same lock, as a worker may be reading the settings.
  static const bool registered = (StaticReset::add(&s,
                                                   [] {
                                                     std::scoped_lock lock(s.lock);
                                                     s.policy = {};
                                                     s.responder = {};
                                                     s.limits = {};
                                                     s.caFile.clear();
                                                   }),
                                  true);
  (void)registered;
  return s;
}

void initCurlOnce() {
  static std::once_flag once;
  // Several workers may get here together; call_once makes the others wait until the global setup
  // has finished.
  std::call_once(once, [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    std::atexit(curl_global_cleanup);  // returns what its TLS library holds
  });
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// Whether path (after resolving "..", "." and links) lies inside folder.
bool inside(const std::filesystem::path& path, const std::string& folder) {
  if (folder.empty()) return false;
  std::error_code ec;
  // weakly_canonical accepts a path whose last parts don't exist yet, so a missing file is judged
  // by its location and fails later, in the transfer.
  auto target = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
  if (ec) return false;
  auto root = std::filesystem::weakly_canonical(std::filesystem::absolute(folder, ec), ec);
  if (ec) return false;
  auto t = target.begin();
  // Compares whole path components, not characters: with root /data, /data/a passes and
  // /database/a doesn't. The folder itself counts as inside.
  for (auto r = root.begin(); r != root.end(); ++r, ++t) {
    if (r->empty()) continue;  // a trailing separator
    if (t == target.end() || *t != *r) return false;
  }
  return true;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes once, left to right: "%41" gives 4 * 16 + 1 = 65, 'A', and "%252e" gives "%2e". A
// malformed or cut-off escape is kept as it stands.
std::string percentDecode(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size()) {
      const int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

// libcurl's write callback; user is the sink pair set up in transfer(), body and byte limit.
// Returning fewer bytes than offered makes libcurl stop with CURLE_WRITE_ERROR. With a limit of 10
// and 8 bytes held, a chunk of 3 is refused whole.
size_t collect(char* bytes, size_t size, size_t count, void* user) {
  auto* out = static_cast<std::pair<std::vector<uint8_t>*, size_t>*>(user);
  const size_t n = size * count;
  if (out->first->size() + n > out->second) return 0;  // over the limit: the transfer fails
  out->first->insert(out->first->end(), bytes, bytes + n);
  return n;
}

// Called by libcurl during the transfer; a nonzero return ends it with CURLE_ABORTED_BY_CALLBACK.
int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

}  // namespace

std::shared_ptr<WebRequest> WebRequest::get(std::string url) {
  return std::make_shared<WebRequest>(std::move(url));
}

std::optional<std::string> WebRequest::defaultPolicy(std::string_view url) {
  // libcurl gets the address as a C string and would stop at the NUL, fetching something other
  // than what was checked here.
  if (url.find('\0') != std::string_view::npos) return "the address holds NUL";
  if (startsWithNoCase(url, "https://")) return std::nullopt;
  if (startsWithNoCase(url, "file://")) {
    std::string_view rest = url.substr(7);
    if (!rest.starts_with('/')) return "only local file addresses are read";
    // The check has to see the path as libcurl will open it, after decoding; otherwise "%2e%2e"
    // would hide a "..".
    const std::string decoded = percentDecode(rest);
    if (decoded.find('\0') != std::string::npos) return "the address holds NUL";
    const std::filesystem::path path(decoded);
    if (inside(path, Application::persistentDataPath()) || inside(path, Application::streamingAssetsPath())) {
      return std::nullopt;
    }
    return "a file outside the data and streaming-assets folders";
  }
  return "only https and local file addresses are fetched";
}

void WebRequest::setPolicy(Policy policy) {
  std::scoped_lock lock(settings().lock);
  settings().policy = std::move(policy);
}

void WebRequest::setLimits(Limits limits) {
  std::scoped_lock lock(settings().lock);
  settings().limits = limits;
}

WebRequest::Limits WebRequest::limits() {
  std::scoped_lock lock(settings().lock);
  return settings().limits;
}

void WebRequest::setTrustedCertificates(std::string caFile) {
  std::scoped_lock lock(settings().lock);
  settings().caFile = std::move(caFile);
}

void WebRequest::setResponder(Responder responder) {
  std::scoped_lock lock(settings().lock);
  settings().responder = std::move(responder);
}

std::shared_ptr<WebRequest> WebRequest::send() {
  auto self = shared_from_this();
  // A second call has no effect, so one request object stands for one transfer.
  if (sent_) return self;
  sent_ = true;
  // The policy is copied and called outside the lock: it is caller code, and one that used a
  // setter here would deadlock on the non-recursive mutex.
  Policy policy;
  {
    std::scoped_lock lock(settings().lock);
    policy = settings().policy;
  }
  std::optional<std::string> refusal = policy ? policy(url_) : defaultPolicy(url_);
  if (refusal) {
    Log::warning(fmt::format("web request refused: {}", *refusal), "engine");
    Outcome refused{Result::ConnectionError, "Request refused: " + *refusal, 0, {}};
    // A refusal is posted too, not finished on the spot, so callers see the same sequence as for a
    // real transfer.
    MainThreadQueue::post(
        [self, refused = std::move(refused)]() mutable { self->finish(std::move(refused)); });
    return self;
  }
  // The captured self keeps the request alive until finish() has run, even if the caller drops its
  // pointer.
  WorkerPool::shared().submit([self] {
    Outcome outcome = self->transfer();
    MainThreadQueue::post(
        [self, outcome = std::move(outcome)]() mutable { self->finish(std::move(outcome)); });
  });
  return self;
}

void WebRequest::abort() {
  aborted_.store(true);
}

// Runs on a worker. It reads the request's address, byte limit and abort flag but leaves the
// result fields to finish().
WebRequest::Outcome WebRequest::transfer() {
  Responder responder;
  Limits limit;
  std::string caFile;
  {
    std::scoped_lock lock(settings().lock);
    responder = settings().responder;
    limit = settings().limits;
    caFile = settings().caFile;
  }
  // A request can only tighten the limit: with 16 MiB shared, its own 64 MiB still means 16 MiB.
  if (ownMaxBytes_) limit.maxBytes = std::min(limit.maxBytes, *ownMaxBytes_);
  Outcome out;
  if (responder) {
    if (std::optional<Response> scripted = responder(url_)) {
      out.responseCode = scripted->responseCode;
      // The order of these tests decides the result: an explicit error wins, then size, then
      // status. An oversized 404 is thus a DataProcessingError without a body, while a 404 that
      // fits keeps its body.
      if (!scripted->error.empty()) {
        out.result = Result::ConnectionError;
        out.error = scripted->error;
      } else if (scripted->body.size() > limit.maxBytes) {
        out.result = Result::DataProcessingError;
        out.error = "the response is larger than the limit";
      } else if (scripted->responseCode >= 400) {
        out.result = Result::ProtocolError;
        out.error = fmt::format("HTTP/1.1 {}", scripted->responseCode);
        out.data = std::move(scripted->body);
      } else {
        out.data = std::move(scripted->body);
      }
      return out;
    }
  }
  initCurlOnce();
  CURL* curl = curl_easy_init();
  if (!curl) return {Result::ConnectionError, "libcurl could not start", 0, {}};
  std::pair<std::vector<uint8_t>*, size_t> sink{&out.data, limit.maxBytes};
  curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https,file");
  // Redirects aren't followed, since the new address would not have passed the policy. A 302
  // therefore ends as Success with code 302.
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
  // Keeps libcurl from using signals for timeouts, which doesn't suit a multi-threaded process.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(limit.timeout.count()));
  // Stops early when the size is announced; collect() catches bodies whose size isn't known
  // beforehand.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limit.maxBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  // The progress callback runs only with NOPROGRESS off, and without it abort() would have no
  // effect.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &aborted_);
  const CURLcode code = curl_easy_perform(curl);
  // Must come before the cleanup, which frees the handle. It stays 0 for file addresses.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &out.responseCode);
  curl_easy_cleanup(curl);
  // Workers are pooled threads: release the TLS library's state of this thread now, not at its exit.
  OPENSSL_thread_stop();
  // The failure branches replace the whole outcome, which also discards a partly received body.
  if (code == CURLE_ABORTED_BY_CALLBACK) {
    out = {Result::ConnectionError, "Request aborted", out.responseCode, {}};
  } else if (code == CURLE_WRITE_ERROR || code == CURLE_FILESIZE_EXCEEDED) {
    out = {Result::DataProcessingError, "the response is larger than the limit", out.responseCode, {}};
  } else if (code != CURLE_OK) {
    out = {Result::ConnectionError, curl_easy_strerror(code), out.responseCode, {}};
  } else if (out.responseCode >= 400) {
    out.result = Result::ProtocolError;
    out.error = fmt::format("HTTP/1.1 {}", out.responseCode);
  }
  return out;
}

void WebRequest::finish(Outcome outcome) {
  // Runs from the main-thread queue, so readers there see either none or all of these assignments.
  result_ = outcome.result;
  error_ = std::move(outcome.error);
  responseCode_ = outcome.responseCode;
  data_ = std::move(outcome.data);
  done_ = true;
}

}  // namespace engine
