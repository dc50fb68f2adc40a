#pragma once
// Loads a picture from an https address into a texture or a UI image, keeping a copy of every picture it
// fetched in the cache folder ("ImageCache" under the data folder, named by the SHA-256 of the address),
// so that the next load of that address reads the file. Only https addresses of the allowed hosts are
// fetched, never redirected; bodies and pictures over the limits are refused, a picture's size being read
// from its header before it is decoded. Pictures are decoded once, on a worker thread, and refused as soon
// as their image data inflates past what that header needs. The callback always runs, with null on any
// refusal or failure; a runner destroyed mid-load stops the load and calls nothing.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "engine/asset/Texture2D.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"

class AsyncLoadImage : public Foundation::Singleton<AsyncLoadImage> {
 public:
  struct Settings {
    std::vector<std::string> allowedHosts;  // exact, lower case; none by default
    size_t maxBytes = 4 * 1024 * 1024;
    int64_t maxPixels = 2048 * 2048;
  };
  // The loaded texture, or null.
  using Callback = std::function<void(engine::Texture2D*)>;

  static constexpr std::string_view kCacheFolder = "ImageCache";

  void Init() override;
  const std::string& ImageCachePath();
  Settings& GetSettings() { return settings_; }
  // The cache file of an address.
  std::string CacheFileOf(std::string_view url);
  // Why an address is not fetched; empty when it may be.
  std::optional<std::string> Refusal(std::string_view url) const;

  // Loads url into image: on success the image shows the whole texture (pivot at the lower left);
  // otherwise it is left as it was.
  engine::Routine Load(engine::Behaviour& runner, std::string url, engine::Image* image, Callback callback);
  engine::Routine LoadTexture2D(engine::Behaviour& runner, std::string url,
                                std::shared_ptr<engine::Texture2D> tex2d, Callback callback);
  engine::Routine LoadTexture2D(engine::Behaviour& runner, std::vector<uint8_t> data,
                                std::shared_ptr<engine::Texture2D> tex2d, Callback callback);

  // A PNG's width and height from its header, if the bytes start as one.
  static std::optional<std::pair<int64_t, int64_t>> PngSize(std::span<const uint8_t> bytes);

 private:
  friend class Foundation::Singleton<AsyncLoadImage>;
  AsyncLoadImage() = default;

  class PictureDecode;
  std::shared_ptr<PictureDecode> StartDecode(std::vector<uint8_t> bytes) const;
  // Decodes once, off the main thread, into tex2d when the bytes are a PNG within the pixel limit whose
  // image data inflates to no more than its header says; tex2d is untouched otherwise.
  engine::Routine Decode(std::vector<uint8_t> bytes, std::shared_ptr<engine::Texture2D> tex2d,
                         bool& decoded) const;
  void WriteCache(const std::string& file, const engine::Texture2D& tex2d) const;

  std::string _imageCachePath;
  std::string _blurCachePath;
  Settings settings_;
};
