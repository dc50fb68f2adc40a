#pragma once
// Resamples a texture to a new size with a colour tint, the result rows split over the processor cores.
// The map build scales every layer of a level with it while the player waits, so the row ranges run on
// the engine's worker pool with the calling thread taking its share, the source is read in place and the
// per-pixel work runs on flat arrays, never through texture calls.
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/app/SystemInfo.h"
#include "engine/asset/Texture2D.h"
#include "engine/math/Color.h"

namespace Foundation {

class TextureScaleThread {
 public:
  using Color = engine::Color;
  using Color32 = engine::Color32;
  using Texture2D = engine::Texture2D;

  // One row range of the result: rows start to end - 1, each pixel multiplied by color.
  struct ThreadData {
    int start = 0;
    int end = 0;
    Color color;
  };

  // The input is never changed; the result is a new RGBA32 texture owned by the caller. Null, with an
  // error logged, for a null source, a size outside 1..Texture2D::kMaxSide, or a call made off the main
  // thread or while another scaling runs. Neighbour reads past a side of the source clamp to that side,
  // so sources down to 1 x 1 scale. processorCount is the number of threads to use, the caller included.
  static std::shared_ptr<Texture2D> Bilinear(const std::shared_ptr<Texture2D>& tex, int newWidth,
                                             int newHeight, Color color,
                                             int processorCount = engine::SystemInfo::processorCount());
  // Nearest source pixel, the same tint.
  static std::shared_ptr<Texture2D> Point(const std::shared_ptr<Texture2D>& tex, int newWidth, int newHeight,
                                          Color color,
                                          int processorCount = engine::SystemInfo::processorCount());
  static std::shared_ptr<Texture2D> ThreadedScale(const std::shared_ptr<Texture2D>& tex, int newWidth,
                                                  int newHeight, Color color, bool useBilinear,
                                                  int processorCount = engine::SystemInfo::processorCount());

  // c1 + (c2 - c1) * value per channel, no clamping.
  static Color ColorLerpUnclamped(Color c1, Color c2, float value) {
    return {c1.r + (c2.r - c1.r) * value, c1.g + (c2.g - c1.g) * value, c1.b + (c2.b - c1.b) * value,
            c1.a + (c2.a - c1.a) * value};
  }

  // The split of newHeight rows over min(processorCount, newHeight) threads: equal slices of
  // newHeight / threads rows, the last one (the calling thread's) taking the remainder.
  static std::vector<ThreadData> RowRanges(int newHeight, int processorCount, Color color);

  // Several ranges per thread, so that threads slowed by other work leave theirs to the rest.
  static constexpr int kRangesPerThread = 4;
  // Row ranges finished in the latest scaling: all of its ranges once it has returned.
  static int FinishedRanges() { return finishCount.load(); }

 private:
  static std::shared_ptr<Texture2D> Scale(const Texture2D& tex, int newWidth, int newHeight, Color color,
                                          bool useBilinear, int processorCount);
  static void PrepareBilinear(int newWidth, int newHeight);
  static void PreparePoint(int newWidth, int newHeight);
  static void RunRanges(const std::vector<ThreadData>& ranges, int threads, bool useBilinear);
  static void ClearWorkState();

  // Worker bodies.
  static void BilinearScale(const ThreadData& data);
  static void PointScale(const ThreadData& data);
  static const Color32* SourceRow(int row);
  static Color32* ResultRow(int row);

  // Work state of the one scaling in progress, shared with its workers: written before they start,
  // read-only while they run, except for the disjoint result rows each writes.
  static inline std::span<const Color32> texColors;  // the source pixels
  static inline std::span<Color32> newColors;        // the result texture's pixels, w2 * newHeight
  static inline int w = 0;                           // source width
  static inline int h = 0;                           // source height, for the edge clamp
  static inline float ratioX = 0.0f;
  static inline float ratioY = 0.0f;
  static inline int w2 = 0;  // result width
  // Per result column: the source columns sampled and the bilinear weight between them.
  static inline std::vector<int> columnLeft;
  static inline std::vector<int> columnRight;
  static inline std::vector<float> columnWeight;

  static inline std::atomic<int> finishCount{0};
  static inline std::atomic<bool> scaling{false};
};

}  // namespace Foundation
