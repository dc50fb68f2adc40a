// The map build's layer resampling on a 1024 x 1024 RGBA layer, beside stb's resize of the same image in
// the same run. Arguments: result side, then threads (the caller included) for the resampler.
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb_image_resize.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/TextureScaleThread.h"
#include "engine/app/SystemInfo.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

namespace {

// Two resamplers scale the same square layer to a square result, so that their times can be set
// side by side. Layer builds the image and hands it to both: Resampler calls Bilinear with a tint
// and a thread count, while Stb calls the library with a filter fixed at compile time. Both report
// result pixels as items, which keeps rates comparable between the enlargement to 1536 and the
// reduction to 512.
constexpr int kSourceSide = 1024;

// Soft gradients with a transparent surround, like a map layer.
const std::shared_ptr<engine::Texture2D>& Layer() {
  // The static is filled on the first call and then kept; both benchmarks call Layer before their
  // timing loop, so building the image is not measured.
  static const std::shared_ptr<engine::Texture2D> layer = [] {
    auto texture = std::make_shared<engine::Texture2D>(kSourceSide, kSourceSide);
    auto pixels = texture->pixelData();
    for (int y = 0; y < kSourceSide; ++y) {
      for (int x = 0; x < kSourceSide; ++x) {
        const int dx = x - kSourceSide / 2;
        const int dy = y - kSourceSide / 2;
        const bool inside = dx * dx + dy * dy < (kSourceSide / 2) * (kSourceSide / 2);
        pixels[static_cast<size_t>(y) * kSourceSide + x] = {
            static_cast<uint8_t>(x / 4), static_cast<uint8_t>(y / 4), static_cast<uint8_t>((x ^ y) & 0xff),
            static_cast<uint8_t>(inside ? 255 : 0)};
      }
    }
    return texture;
  }();
  return layer;
}

void Resampler(benchmark::State& state) {
  engine::Log::setConsoleOutput(false);
  engine::MainThreadQueue::markMainThread();
  const int side = static_cast<int>(state.range(0));
  const int threads = static_cast<int>(state.range(1));
  const auto& layer = Layer();
  const engine::Color tint{1.0f, 0.9f, 0.8f, 1.0f};
  for (auto _ : state) {
    auto result = Foundation::TextureScaleThread::Bilinear(layer, side, side, tint, threads);
    benchmark::DoNotOptimize(result->pixelData().data());
  }
  state.SetItemsProcessed(state.iterations() * side * side);
}

template <stbir_filter Filter>
void Stb(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  const auto source = Layer()->pixelData();
  std::vector<uint8_t> out(static_cast<size_t>(side) * side * 4);
  for (auto _ : state) {
    // Zero strides mean tightly packed rows. With no alpha channel named, alpha is filtered like
    // the colours and nothing is premultiplied; the linear colour space skips sRGB conversion.
    stbir_resize_uint8_generic(reinterpret_cast<const unsigned char*>(source.data()), kSourceSide,
                               kSourceSide, 0, out.data(), side, side, 0, 4, STBIR_ALPHA_CHANNEL_NONE, 0,
                               STBIR_EDGE_CLAMP, Filter, STBIR_COLORSPACE_LINEAR, nullptr);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * side * side);
}

void ResamplerArguments(benchmark::internal::Benchmark* bench) {
  const int all = engine::SystemInfo::processorCount();
  for (int side : {1536, 512}) {
    for (int threads : {1, 2, 4, 8}) {
      if (threads <= all) bench->Args({side, threads});
    }
    // Adds a run on all processors, so a machine with 6 gets 1, 2, 4 and 6 threads for each side.
    bench->Args({side, all});
  }
}

// Real time is needed because the default CPU time covers only the benchmark's own thread and
// would miss work done on others.
BENCHMARK(Resampler)->Apply(ResamplerArguments)->Unit(benchmark::kMillisecond)->UseRealTime();
// stb's default filter (Catmull-Rom up, Mitchell down) and its triangle filter, the bilinear equivalent.
BENCHMARK(Stb<STBIR_FILTER_DEFAULT>)->Arg(1536)->Arg(512)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Stb<STBIR_FILTER_TRIANGLE>)->Arg(1536)->Arg(512)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
