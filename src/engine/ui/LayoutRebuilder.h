#pragma once
// Dirty marks and rebuilds of layouts. A mark on a rect goes to the top of the unbroken chain of parents
// that control their children (the rebuild root); a root is rebuilt in phase 11, or at once by
// forceRebuildLayoutImmediate. A rebuild runs the horizontal inputs bottom-up, the horizontal controls
// top-down (self-controllers before groups on one object), then both again for the vertical axis.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/RectTransform.h"

namespace engine {

class LayoutSource;
class LayoutController;

class LayoutRebuilder {
 public:
  static void markLayoutForRebuild(RectTransform& rect);
  static void forceRebuildLayoutImmediate(RectTransform& rect);
};

// Size queries over the layout sources of one object (LayoutSource.h has the priority rule).
class LayoutUtility {
 public:
  static float minSize(const RectTransform& rect, int axis);
  // Never below the minimum.
  static float preferredSize(const RectTransform& rect, int axis);
  static float flexibleSize(const RectTransform& rect, int axis);
  // Active, enabled sources and controllers of an object (non-Behaviour components always count).
  static bool isLive(const Component& component);
};

// The per-engine queue behind LayoutRebuilder.
class LayoutQueue {
 public:
  void mark(RectTransform& rect);
  void rebuildNow(RectTransform& rect);
  // Rebuilds every marked root, outer roots first; marks made meanwhile for other roots join.
  void rebuildMarked();
  bool isRebuilding() const { return rebuilding_ != nullptr; }

 private:
  static RectTransform* rootOf(RectTransform& rect);
  void rebuild(RectTransform& root);

  std::vector<Handle<RectTransform>> marked_;
  std::vector<Handle<RectTransform>> batch_;
  const RectTransform* rebuilding_ = nullptr;
};

}  // namespace engine
