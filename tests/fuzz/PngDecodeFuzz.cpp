// Arbitrary bytes into the picture decoder, as the image loader and the texture reader meet them: no
// crash, and a picture it takes is within the side limit with one pixel per place. The inputs may be
// small while the header promises much, which is what the inflate limit is for.
// fuzz-options: -max_len=65536
// fuzz-sources: src/engine/asset/StbImplementation.cpp
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/asset/ImageDecoder.h"
#include "engine/asset/Texture2D.h"
#include "engine/core/Log.h"
#include "engine/template/ComponentRegistry.h"
#include "ui/AsyncLoadImage.h"

// The readers instantiate nothing, so the engine's component types are not linked in.
namespace engine {
void registerEngineComponents(ComponentRegistry&) {}
}  // namespace engine

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::setConsoleOutput(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  (void)AsyncLoadImage::PngSize(bytes);
  // A header promising more than the loader's default limit is refused before decoding, as the loader does.
  constexpr std::int64_t kMaxPixels = 2048 * 2048;
  if (const auto side = AsyncLoadImage::PngSize(bytes);
      side && side->first > 0 && side->second > 0 && side->first > kMaxPixels / side->second)
    return 0;
  if (const auto picture = engine::decodeImage(bytes)) {
    if (picture->width > engine::Texture2D::kMaxSide || picture->height > engine::Texture2D::kMaxSide ||
        picture->pixels.size() != static_cast<std::size_t>(picture->width) * picture->height)
      std::abort();
  }
  engine::Log::clearRecorded();
  return 0;
}
