/*
 * Each load runs as a routine that checks its input, tries the cache file and turns to the network
 * only when that file is missing or does not decode. Both paths go through Decode, which gives the
 * bytes to a worker and fills the caller's texture once the routine resumes. A fetched picture is
 * cached only after it has decoded. Load wraps the address overload of LoadTexture2D with a
 * texture of its own and shows the result as a sprite.
 */
#include "ui/AsyncLoadImage.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <system_error>

#include "core/LogUtility.h"
#include "engine/app/Application.h"
#include "engine/asset/ImageDecoder.h"
#include "engine/asset/Sprite.h"
#include "engine/core/Handle.h"
#include "engine/core/WorkerPool.h"
#include "engine/crypto/Crypto.h"
#include "engine/crypto/Digest.h"
#include "engine/net/WebRequest.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHttps = "https://";

// Writes two digits per byte, high half first, so the byte 0x4F becomes "4f" and a 32-byte digest
// gives 64 characters. The result is empty when no digest was produced.
std::string Sha256Hex(std::string_view text) {
  const auto sha =
      engine::crypto::digest("SHA256", std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  if (!sha) return {};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (uint8_t b : *sha) {
    out.push_back(kHex[b >> 4]);
    out.push_back(kHex[b & 0xF]);
  }
  return out;
}

// Nothing is returned only when the file cannot be opened. An empty file gives an empty vector,
// which PngSize later rejects, so the caller treats it like a damaged file.
std::optional<std::vector<uint8_t>> ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  // The stream buffer iterators hand over raw bytes; formatted reading would skip those that look
  // like white space.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void LogLoadError(std::string_view error, std::string_view source) {
  Foundation::LogUtility::LogError("LoadFileError:" + std::string(error) + ", URL:" + std::string(source));
}

// Stops the transfer when the routine ends early (its runner was destroyed or it was stopped).
struct AbortUnlessDone {
  std::shared_ptr<engine::WebRequest> request;
  ~AbortUnlessDone() {
    // A finished request is left alone. The guard shares ownership, so the request still exists
    // when this runs.
    if (request && !request->isDone()) request->abort();
  }
};

}  // namespace

void AsyncLoadImage::Init() {
  std::error_code ec;
  // With an error code the call does not throw, and an existing folder is no error. A failure here
  // goes unreported until WriteCache cannot create its file.
  fs::create_directories(ImageCachePath(), ec);
}

const std::string& AsyncLoadImage::ImageCachePath() {
  // Built on first use and then kept. The trailing slash lets CacheFileOf append the file name
  // directly.
  if (_imageCachePath.empty())
    _imageCachePath = engine::Application::persistentDataPath() + "/" + std::string(kCacheFolder) + "/";
  return _imageCachePath;
}

std::string AsyncLoadImage::CacheFileOf(std::string_view url) {
  return ImageCachePath() + Sha256Hex(url) + ".png";
}

std::optional<std::string> AsyncLoadImage::Refusal(std::string_view url) const {
  if (!url.starts_with(kHttps)) return "only https addresses are loaded";
  std::string_view rest = url.substr(kHttps.size());
  // The authority ends at the first slash, question mark or hash, or at the end of the text if
  // there is none. From "Host:8443/a.png" this keeps "Host:8443", and the steps below reduce it to
  // "host".
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  // Must come before the cut at the colon: in "a:b@c" the part before the colon is a user name,
  // and "a" would be compared instead of the real host "c".
  if (authority.find('@') != std::string_view::npos) return "an address with a user name is not loaded";
  std::string host(authority.substr(0, authority.find(':')));
  std::transform(host.begin(), host.end(), host.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
  // Entries match whole and in lower case, so a subdomain needs its own entry, and an empty list
  // refuses every host.
  if (std::find(settings_.allowedHosts.begin(), settings_.allowedHosts.end(), host) ==
      settings_.allowedHosts.end())
    return "the host " + host + " is not allowed";
  return std::nullopt;
}

std::optional<std::pair<int64_t, int64_t>> AsyncLoadImage::PngSize(std::span<const uint8_t> bytes) {
  static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 24 bytes cover the signature (8), the chunk length (4), the chunk type (4), the width (4) and
  // the height (4), so the reads up to index 23 below stay in range.
  if (bytes.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin()))
    return std::nullopt;
  if (bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' || bytes[15] != 'R') return std::nullopt;
  // Reads four bytes, most significant first: 0, 0, 1, 0 gives 256. Widening to 64 bits before the
  // shift keeps a value with the top bit set positive.
  auto word = [&](size_t at) {
    return (int64_t{bytes[at]} << 24) | (int64_t{bytes[at + 1]} << 16) | (int64_t{bytes[at + 2]} << 8) |
           int64_t{bytes[at + 3]};
  };
  return std::pair{word(16), word(20)};
}

// A decode on a worker thread; the routine polls it once a frame. The worker owns its bytes and writes
// into the future's shared state, so a routine that ends early leaves it nothing dangling.
class AsyncLoadImage::PictureDecode {
 public:
  explicit PictureDecode(std::future<std::optional<engine::DecodedImage>> result)
      : result_(std::move(result)) {}
  // A wait of zero seconds only asks for the state and never blocks the frame.
  bool isDone() const { return result_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
  // May be called once only, since get() empties the future. Before the job is done it would
  // block.
  std::optional<engine::DecodedImage> take() { return result_.get(); }

 private:
  std::future<std::optional<engine::DecodedImage>> result_;
};

std::shared_ptr<AsyncLoadImage::PictureDecode> AsyncLoadImage::StartDecode(std::vector<uint8_t> bytes) const {
  // Has to be read before the bytes are moved into the job below.
  const auto size = PngSize(bytes);
  const bool withinLimit =
      size && size->first > 0 && size->second > 0 && size->first <= settings_.maxPixels / size->second;
  return std::make_shared<PictureDecode>(engine::WorkerPool::shared().submit(
      [bytes = std::move(bytes), withinLimit]() -> std::optional<engine::DecodedImage> {
        if (!withinLimit) return std::nullopt;
        return engine::decodeImage(bytes);
      }));
}

// The texture is held by value, so it outlives the waits. `decoded` is a reference into the
// caller's frame, so the caller must await this routine before that variable goes away.
engine::Routine AsyncLoadImage::Decode(std::vector<uint8_t> bytes, std::shared_ptr<engine::Texture2D> tex2d,
                                       bool& decoded) const {
  decoded = false;
  std::shared_ptr<PictureDecode> job = StartDecode(std::move(bytes));
  co_await job;
  // The worker only produces pixels; the texture itself is touched here, after the wait, in the
  // routine.
  if (std::optional<engine::DecodedImage> picture = job->take())
    decoded = engine::takeDecodedImage(*tex2d, *picture);
}

// Stores the texture encoded again as PNG, not the bytes that were received. A failure is logged
// but does not fail the load.
void AsyncLoadImage::WriteCache(const std::string& file, const engine::Texture2D& tex2d) const {
  const std::vector<uint8_t> png = tex2d.encodeToPNG();
  // The picture is written under a second name and renamed when complete, so ReadAll does not find
  // a half-written file under the final name.
  const std::string temporary = file + ".part";
  {
    // The enclosing block closes the stream, and so flushes it, before the rename. A failed open
    // is noticed after the write, because the stream stays in its failed state.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out) {
      std::error_code ec;
      fs::remove(temporary, ec);
      Foundation::LogUtility::LogError("AsyncLoadImage: the cache file could not be written: " + file);
      return;
    }
  }
  std::error_code ec;
  fs::rename(temporary, file, ec);
  if (ec) {
    fs::remove(temporary, ec);
    Foundation::LogUtility::LogError("AsyncLoadImage: the cache file could not be written: " + file);
  }
}

engine::Routine AsyncLoadImage::LoadTexture2D(engine::Behaviour& /*runner*/, std::string url,
                                              std::shared_ptr<engine::Texture2D> tex2d, Callback callback) {
  // Capturing by reference works because the callback lives in the routine's frame, as this lambda
  // does.
  auto finish = [&](engine::Texture2D* result) {
    if (callback) callback(result);
  };
  // Refusals up to this point and in the next check call back at once, without the frame of delay
  // that later outcomes have.
  if (url.empty() || !tex2d) {
    finish(nullptr);
    co_return;
  }
  if (std::optional<std::string> refused = Refusal(url)) {
    LogLoadError(*refused, url);
    finish(nullptr);
    co_return;
  }
  Init();
  const std::string cacheFile = CacheFileOf(url);
  if (std::optional<std::vector<uint8_t>> cached = ReadAll(cacheFile)) {
    bool decoded = false;
    co_await Decode(std::move(*cached), tex2d, decoded);
    if (decoded) {
      co_await engine::NextFrame{};
      finish(tex2d.get());
      co_return;
    }
    // A damaged cache file: fetched again.
    std::error_code ec;
    // Also reached when the stored picture exceeds the current pixel limit. A failed removal is
    // ignored, since a successful fetch renames a new file over this one.
    fs::remove(cacheFile, ec);
  }
  Foundation::LogUtility::LogInfo("filePath:" + url);
  std::shared_ptr<engine::WebRequest> request = engine::WebRequest::get(url);
  request->setMaxBytes(settings_.maxBytes);
  // Lives in the routine's frame, so destroying the routine while it waits in send() runs the
  // guard.
  AbortUnlessDone guard{request};
  co_await request->send();
  const bool received =
      request->result() == engine::WebRequest::Result::Success && request->responseCode() == 200;
  if (!received) {
    LogLoadError(
        request->error().empty() ? "HTTP " + std::to_string(request->responseCode()) : request->error(), url);
    co_await engine::NextFrame{};
    finish(nullptr);
    co_return;
  }
  bool decoded = false;
  // The body is copied because the decode job takes ownership of its bytes.
  co_await Decode(std::vector<uint8_t>(request->data().begin(), request->data().end()), tex2d, decoded);
  if (!decoded) {
    LogLoadError("not a picture within the limits", url);
    co_await engine::NextFrame{};
    finish(nullptr);
    co_return;
  }
  WriteCache(cacheFile, *tex2d);
  co_await engine::NextFrame{};
  finish(tex2d.get());
}

// Uses neither the address check nor the cache and logs nothing. Empty data or a missing texture
// still waits a frame before the callback gets null.
engine::Routine AsyncLoadImage::LoadTexture2D(engine::Behaviour& /*runner*/, std::vector<uint8_t> data,
                                              std::shared_ptr<engine::Texture2D> tex2d, Callback callback) {
  bool decoded = false;
  if (!data.empty() && tex2d) co_await Decode(std::move(data), tex2d, decoded);
  co_await engine::NextFrame{};
  if (callback) callback(decoded ? tex2d.get() : nullptr);
}

engine::Routine AsyncLoadImage::Load(engine::Behaviour& runner, std::string url, engine::Image* image,
                                     Callback callback) {
  // The image may disappear during the waits, so after them it is reached through this handle and
  // not through the raw pointer.
  engine::Handle<engine::Image> target(image);
  if (url.empty() || !image) {
    if (callback) callback(nullptr);
    co_return;
  }
  auto texture = std::make_shared<engine::Texture2D>(1, 1);
  engine::Texture2D* loaded = nullptr;
  // The inner callback writes to a local of this routine, which stays valid because the inner
  // routine is awaited right here.
  co_await LoadTexture2D(runner, std::move(url), texture, [&loaded](engine::Texture2D* t) { loaded = t; });
  engine::Image* shown = target.get();
  if (loaded && shown) {
    const engine::Rect whole(0.f, 0.f, static_cast<float>(texture->width()),
                             static_cast<float>(texture->height()));
    shown->setSprite(engine::Sprite::create(texture, whole, engine::Vector2(0.f, 0.f)));
    co_await engine::NextFrame{};
  }
  // Checked again after the extra frame: if the image has gone by now, the callback gets null even
  // though the picture loaded.
  if (callback) callback(loaded && target.get() ? texture.get() : nullptr);
}
