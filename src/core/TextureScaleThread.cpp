/*
 * Resizes a texture by bilinear or nearest-pixel sampling and multiplies the result by a tint.
 * ThreadedScale checks the request and claims the busy flag; Scale then fills the shared static
 * state, works out the column tables once and cuts the result into row ranges for the worker pool.
 * The workers need no lock, because they only read that state and write to separate rows. The
 * state must be complete before RunRanges starts, and apply has to wait until it returns.
 * ScalingScope empties the state and frees the flag at the end.
 */
#include "core/TextureScaleThread.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "core/ColorLanes.h"
#include "core/LogUtility.h"
#include "engine/core/Cast.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/WorkerPool.h"

namespace Foundation {

namespace {

using engine::Color;
using engine::Color32;

using Lanes = ColorLanes;

// The buffer must already hold width entries, as nothing is appended here.
void LoadRow(const Color32* source, int width, std::vector<Lanes>& into) {
  for (int x = 0; x < width; ++x) into[x] = ToLanes(source[x]);
}

// The pixel loops take everything as arguments: a byte store may alias any object, which would reload
// shared state after every pixel.
void BlendRows(const Lanes* lower, const Lanes* upper, const int* left, const int* right, const float* weight,
               float yWeight, Lanes tint, Color32* out, int count) {
  for (int x = 0; x < count; ++x) {
    const float t = weight[x];
    const Lanes top = LerpUnclamped(lower[left[x]], lower[right[x]], t);
    const Lanes bottom = LerpUnclamped(upper[left[x]], upper[right[x]], t);
    // Columns are blended first, then the two rows, then the tint is applied; converting to
    // Color32 only at the end means the result is rounded to bytes once.
    out[x] = ToColor32(LerpUnclamped(top, bottom, yWeight) * tint);
  }
}

void SampleRow(const Color32* source, const int* column, Lanes tint, Color32* out, int count) {
  for (int x = 0; x < count; ++x) out[x] = ToColor32(ToLanes(source[column[x]]) * tint);
}

// floor(value) as an index no larger than last.
int FloorIndex(float value, int last) {
  // Only the upper end is clamped, so callers must pass a value that is not negative; here it is a
  // row or column number times a ratio of at least 0.
  return std::min(engine::truncToInt32(std::floor(value)), last);
}

// Clears the busy flag and the work arrays however the scaling ends.
class ScalingScope {
 public:
  explicit ScalingScope(std::atomic<bool>& flag, void (*clear)()) : flag_(flag), clear_(clear) {}
  ~ScalingScope() {
    // The state is emptied before the flag is released, so whoever claims the flag next cannot
    // have its own state wiped.
    clear_();
    flag_.store(false);
  }
  // A copy would clear the state and release the flag a second time, possibly while a scaling
  // still runs.
  ScalingScope(const ScalingScope&) = delete;
  ScalingScope& operator=(const ScalingScope&) = delete;

 private:
  std::atomic<bool>& flag_;
  void (*clear_)();
};

}  // namespace

std::shared_ptr<engine::Texture2D> TextureScaleThread::Bilinear(const std::shared_ptr<Texture2D>& tex,
                                                                int newWidth, int newHeight, Color color,
                                                                int processorCount) {
  return ThreadedScale(tex, newWidth, newHeight, color, true, processorCount);
}

std::shared_ptr<engine::Texture2D> TextureScaleThread::Point(const std::shared_ptr<Texture2D>& tex,
                                                             int newWidth, int newHeight, Color color,
                                                             int processorCount) {
  return ThreadedScale(tex, newWidth, newHeight, color, false, processorCount);
}

std::shared_ptr<engine::Texture2D> TextureScaleThread::ThreadedScale(const std::shared_ptr<Texture2D>& tex,
                                                                     int newWidth, int newHeight, Color color,
                                                                     bool useBilinear, int processorCount) {
  if (!tex || tex->width() < 1 || tex->height() < 1) {
    LogUtility::LogError("TextureScaleThread: no source texture to scale");
    return nullptr;
  }
  // Sizes of at least 1 also keep the ratio divisions and the row split below valid.
  if (newWidth < 1 || newHeight < 1 || newWidth > Texture2D::kMaxSide || newHeight > Texture2D::kMaxSide) {
    LogUtility::LogError(fmt::format("TextureScaleThread: cannot scale to {} x {}", newWidth, newHeight));
    return nullptr;
  }
  // The work state is shared by every scaling, and the texture calls belong to the main thread.
  if (!engine::MainThreadQueue::isMainThread()) {
    engine::Log::assertion("TextureScaleThread: scaling is for the main thread only");
    return nullptr;
  }
  // exchange tests and sets the flag in one step. When it was already set, the call leaves before
  // a ScalingScope exists, so the running scaling keeps its flag and state.
  if (scaling.exchange(true)) {
    engine::Log::assertion("TextureScaleThread: a scaling is already running");
    return nullptr;
  }
  ScalingScope scope(scaling, &ClearWorkState);
  return Scale(*tex, newWidth, newHeight, color, useBilinear, processorCount);
}

std::shared_ptr<engine::Texture2D> TextureScaleThread::Scale(const Texture2D& tex, int newWidth,
                                                             int newHeight, Color color, bool useBilinear,
                                                             int processorCount) {
  auto result = std::make_shared<Texture2D>(newWidth, newHeight);
  // Read in place: the source stays untouched while the caller waits for the workers.
  texColors = tex.pixelData();
  newColors = result->pixelData();
  // The Prepare methods read w and h, so these are set first.
  w = tex.width();
  h = tex.height();
  w2 = newWidth;
  if (useBilinear) {
    PrepareBilinear(newWidth, newHeight);
  } else {
    PreparePoint(newWidth, newHeight);
  }
  // Several ranges per thread, so that threads slowed by other work leave theirs to the rest.
  const int threads = std::max(1, processorCount);
  // Four threads get 16 ranges, while a single thread gets one since there is nobody to share
  // with. RowRanges lowers the number again when there are fewer rows.
  const int ranges = threads == 1 ? 1 : threads * kRangesPerThread;
  RunRanges(RowRanges(newHeight, ranges, color), threads, useBilinear);
  result->apply();
  return result;
}

void TextureScaleThread::PrepareBilinear(int newWidth, int newHeight) {
  // This equals (w - 1) / newWidth: going from 5 to 8 columns gives 0.5, so the positions run 0,
  // 0.5, 1 up to 3.5. For a source one pixel wide the inner division yields infinity and the ratio
  // becomes 0, so every column reads pixel 0.
  ratioX = 1.0f / (static_cast<float>(newWidth) / static_cast<float>(w - 1));
  ratioY = 1.0f / (static_cast<float>(newHeight) / static_cast<float>(h - 1));
  columnLeft.resize(newWidth);
  columnRight.resize(newWidth);
  columnWeight.resize(newWidth);
  for (int x = 0; x < newWidth; ++x) {
    const float xLerp = static_cast<float>(x) * ratioX;
    const float xFloor = std::floor(xLerp);
    columnLeft[x] = FloorIndex(xLerp, w - 1);
    // At a ratio of 0.5, column 3 sits at 1.5: left 1, right 2, weight 0.5. The clamp keeps the
    // right neighbour of the last source column inside the row.
    columnRight[x] = std::min(columnLeft[x] + 1, w - 1);
    columnWeight[x] = xLerp - xFloor;
  }
}

// Truncation picks the source pixel at or before the position: 4 to 8 columns gives 0, 0, 1, 1, 2,
// 2, 3, 3, and 8 to 4 gives 0, 2, 4, 6. The right column and weight tables stay empty, as
// PointScale does not read them.
void TextureScaleThread::PreparePoint(int newWidth, int newHeight) {
  ratioX = static_cast<float>(w) / static_cast<float>(newWidth);
  ratioY = static_cast<float>(h) / static_cast<float>(newHeight);
  columnLeft.resize(newWidth);
  for (int x = 0; x < newWidth; ++x) {
    columnLeft[x] = std::min(engine::truncToInt32(ratioX * static_cast<float>(x)), w - 1);
  }
}

std::vector<TextureScaleThread::ThreadData> TextureScaleThread::RowRanges(int newHeight, int processorCount,
                                                                          Color color) {
  // Capping at the row count keeps each slice at one row or more. Ten rows in four parts give a
  // slice of 2 and the ranges 0-2, 2-4, 4-6 and 6-10, ends excluded, with no gap or overlap.
  const int cores = std::max(1, std::min(processorCount, newHeight));
  const int slice = newHeight / cores;
  std::vector<ThreadData> ranges;
  ranges.reserve(cores);
  for (int i = 0; i < cores - 1; ++i) ranges.push_back({i * slice, (i + 1) * slice, color});
  ranges.push_back({(cores - 1) * slice, newHeight, color});
  return ranges;
}

void TextureScaleThread::RunRanges(const std::vector<ThreadData>& ranges, int threads, bool useBilinear) {
  auto* worker = useBilinear ? &BilinearScale : &PointScale;
  // Reset before the workers start; the count is atomic because several threads raise it, each
  // after finishing a range.
  finishCount = 0;
  engine::WorkerPool::shared().runIndices(static_cast<int>(ranges.size()), threads, [&](int i) {
    worker(ranges[static_cast<size_t>(i)]);
    finishCount.fetch_add(1);
  });
}

void TextureScaleThread::ClearWorkState() {
  // The spans do not own their pixels, so they are dropped before the textures behind them can go
  // away. The vectors keep their capacity for the next scaling.
  texColors = {};
  newColors = {};
  columnLeft.clear();
  columnRight.clear();
  columnWeight.clear();
}

void TextureScaleThread::BilinearScale(const ThreadData& data) {
  // The two source rows under the current result row, as floats; consecutive result rows mostly share
  // them, so each source row converts about once.
  std::vector<Lanes> lowerRow(w);
  // The row buffers are local because several ranges may run at once.
  std::vector<Lanes> upperRow(w);
  const Lanes tint = ToLanes(data.color);
  // With -2 the first row can match neither the equal test nor the one-further test, even at
  // source row 0, so both buffers are loaded before use.
  int loadedFloor = -2;
  for (int y = data.start; y < data.end; ++y) {
    const float yLerp = static_cast<float>(y) * ratioY;
    const int yFloor = FloorIndex(yLerp, h - 1);
    const float yWeight = yLerp - std::floor(yLerp);
    if (yFloor != loadedFloor) {
      // One source row further on, the old upper row is the new lower one, so swapping the buffers
      // saves a conversion. Larger steps, as when shrinking, load both rows.
      if (yFloor == loadedFloor + 1) {
        std::swap(lowerRow, upperRow);
      } else {
        LoadRow(SourceRow(yFloor), w, lowerRow);
      }
      LoadRow(SourceRow(std::min(yFloor + 1, h - 1)), w, upperRow);
      loadedFloor = yFloor;
    }
    BlendRows(lowerRow.data(), upperRow.data(), columnLeft.data(), columnRight.data(), columnWeight.data(),
              yWeight, tint, ResultRow(y), w2);
  }
}

void TextureScaleThread::PointScale(const ThreadData& data) {
  const Lanes tint = ToLanes(data.color);
  for (int y = data.start; y < data.end; ++y) {
    // Rows follow the same truncating rule as the columns in PreparePoint, with the clamp guarding
    // the last source row against float rounding.
    const int row = std::min(engine::truncToInt32(ratioY * static_cast<float>(y)), h - 1);
    SampleRow(SourceRow(row), columnLeft.data(), tint, ResultRow(y), w2);
  }
}

const engine::Color32* TextureScaleThread::SourceRow(int row) {
  return texColors.data() + static_cast<size_t>(row) * w;
}

engine::Color32* TextureScaleThread::ResultRow(int row) {
  return newColors.data() + static_cast<size_t>(row) * w2;
}

}  // namespace Foundation
