/*
 * Collects the roots of changed layouts and rebuilds them in batches. A mark climbs from the
 * changed rect through the enclosing groups and queues the topmost one once. A rebuild measures
 * bottom-up and places top-down, finishing the horizontal axis before it starts the vertical, so
 * heights can depend on widths already set. The size queries merge what the live sources on one
 * object report.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/detail/ComponentCast.h"

namespace engine {

namespace {

// Bounds the rounds in one rebuildMarked() call, so layouts that keep marking each other cannot
// loop forever.
constexpr int kMaxRounds = 8;

template <class I, class F>
void forEachLive(const SceneObject& o, F&& f) {
  for (int i = 1; i < o.componentCount(); ++i) {
    Component* c = o.componentAt(i);
    if (auto* x = componentCast<I>(c); x && LayoutUtility::isLive(*c)) f(*x, *c);
  }
}

RectTransform* rectOf(Transform* t) {
  return t && t->isRect() ? t->sceneObject().rectTransform() : nullptr;
}

int depthOf(const Transform& t) {
  int depth = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
  return depth;
}

// The live layout components of one object, found in one pass (the passes run for every object of a
// layout, so the casts are the cost to keep down).
struct LayoutParts {
  static constexpr int kMax = 16;  // more layout components on one object than anyone needs
  struct Entry {
    Component* component;
    LayoutSource* source;
    LayoutController* controller;
  };
  Entry entries[kMax];
  int count = 0;
  bool anySource = false;
  bool anyController = false;
  bool anyGroup = false;

  explicit LayoutParts(const SceneObject& o) {
    // Keeps component order and stops once kMax entries are held; components after that take no
    // part in the passes.
    for (int i = 1; i < o.componentCount() && count < kMax; ++i) {
      Component* c = o.componentAt(i);
      auto* source = componentCast<LayoutSource>(c);
      auto* controller = componentCast<LayoutController>(c);
      if ((!source && !controller) || !LayoutUtility::isLive(*c)) continue;
      entries[count++] = {c, source, controller};
      anySource |= source != nullptr;
      anyController |= controller != nullptr;
      anyGroup |= controller && controller->controlsChildren();
    }
  }
};

// Inputs bottom-up: an object's children are measured before its own sources read them.
void calculate(RectTransform& rt, int axis) {
  const SceneObject& o = rt.sceneObject();
  if (!o.activeSelf()) return;
  LayoutParts parts(o);
  // The descent ends at an object with neither a source nor a group, so layouts below it are not
  // measured from this root.
  if (!parts.anySource && !parts.anyGroup) return;
  const auto& children = rt.children();
  // Indexed, with the size read again each turn, so a callback that adds or removes children
  // leaves no stale iterator behind.
  for (size_t i = 0; i < children.size(); ++i) {
    if (RectTransform* child = rectOf(children[i])) calculate(*child, axis);
  }
  for (int k = 0; k < parts.count; ++k) {
    LayoutSource* s = parts.entries[k].source;
    if (!s) continue;
    guarded(parts.entries[k].component,
            axis == 0 ? "calculateLayoutInputHorizontal" : "calculateLayoutInputVertical", [&] {
              if (axis == 0) {
                s->calculateLayoutInputHorizontal();
              } else {
                s->calculateLayoutInputVertical();
              }
            });
  }
}

// Controls top-down: self-controllers, then groups, then the children.
void control(RectTransform& rt, int axis) {
  const SceneObject& o = rt.sceneObject();
  if (!o.activeSelf()) return;
  LayoutParts parts(o);
  // As in calculate(), an object without a controller ends the descent; layouts below it need a
  // root of their own.
  if (!parts.anyController) return;
  // Self-controllers go first because groups share out this object's size, which has to be settled
  // by then.
  for (bool groups : {false, true}) {
    for (int k = 0; k < parts.count; ++k) {
      LayoutController* l = parts.entries[k].controller;
      if (!l || l->controlsChildren() != groups) continue;
      guarded(parts.entries[k].component, axis == 0 ? "setLayoutHorizontal" : "setLayoutVertical", [&] {
        if (axis == 0) {
          l->setLayoutHorizontal();
        } else {
          l->setLayoutVertical();
        }
      });
    }
  }
  const auto& children = rt.children();
  for (size_t i = 0; i < children.size(); ++i) {
    if (RectTransform* child = rectOf(children[i])) control(*child, axis);
  }
}

template <class Get>
float property(const RectTransform& rect, float fallback, Get get) {
  float value = fallback;
  int best = -1000000;
  forEachLive<LayoutSource>(rect.sceneObject(), [&](LayoutSource& s, Component&) {
    int priority = s.layoutPriority();
    if (priority < best) return;
    float v = get(s);
    // A negative value means the source has no say, and the negated test also rejects NaN. If
    // priority 0 reports 100 and priority 1 reports -1, 100 stands; if priority 1 reports 50, 50
    // wins although it is smaller. At equal priority the larger value wins.
    if (!(v >= 0.f)) return;
    if (priority > best) {
      value = v;
      best = priority;
    } else if (v > value) {
      value = v;
    }
  });
  return value;
}

}  // namespace

bool LayoutUtility::isLive(const Component& component) {
  // Behaviours can be disabled on their own; other components count as live whenever their object
  // is active in the hierarchy.
  if (auto* b = componentCast<Behaviour>(&component)) return b->isActiveAndEnabled();
  return component.sceneObject().activeInHierarchy();
}

float LayoutUtility::minSize(const RectTransform& rect, int axis) {
  return axis == 0 ? property(rect, 0.f, [](LayoutSource& s) { return s.minWidth(); })
                   : property(rect, 0.f, [](LayoutSource& s) { return s.minHeight(); });
}

float LayoutUtility::preferredSize(const RectTransform& rect, int axis) {
  float preferred = axis == 0 ? property(rect, 0.f, [](LayoutSource& s) { return s.preferredWidth(); })
                              : property(rect, 0.f, [](LayoutSource& s) { return s.preferredHeight(); });
  // The preferred size never falls below the minimum: a minimum of 80 with a preferred 50 gives
  // 80.
  return std::max(minSize(rect, axis), preferred);
}

float LayoutUtility::flexibleSize(const RectTransform& rect, int axis) {
  return axis == 0 ? property(rect, 0.f, [](LayoutSource& s) { return s.flexibleWidth(); })
                   : property(rect, 0.f, [](LayoutSource& s) { return s.flexibleHeight(); });
}

void LayoutRebuilder::markLayoutForRebuild(RectTransform& rect) {
  if (UiSystem* ui = UiSystem::current()) ui->layout().mark(rect);
}

void LayoutRebuilder::forceRebuildLayoutImmediate(RectTransform& rect) {
  if (UiSystem* ui = UiSystem::current()) ui->layout().rebuildNow(rect);
}

RectTransform* LayoutQueue::rootOf(RectTransform& rect) {
  RectTransform* root = &rect;
  while (RectTransform* parent = rectOf(root->parent())) {
    // Only a live group links a parent to its child's layout; a parent with just a self-controller
    // stops the climb.
    if (!LayoutParts(parent->sceneObject()).anyGroup) break;
    root = parent;
  }
  // No group above places this rect and it controls nothing itself, so there is nothing to
  // rebuild.
  if (root == &rect && !LayoutParts(rect.sceneObject()).anyController) return nullptr;
  return root;
}

void LayoutQueue::mark(RectTransform& rect) {
  RectTransform* root = rootOf(rect);
  // A rebuild's own writes would mark the root it is rebuilding.
  if (!root || root == rebuilding_) return;
  Handle<RectTransform> h(root);
  if (std::find(marked_.begin(), marked_.end(), h) == marked_.end()) marked_.push_back(h);
}

void LayoutQueue::rebuildNow(RectTransform& rect) {
  rebuild(rect);
}

void LayoutQueue::rebuild(RectTransform& root) {
  // Rebuilds can nest through rebuildNow(), so the outer root is kept and restored at the end.
  const RectTransform* outer = rebuilding_;
  rebuilding_ = &root;
  // Layout callbacks may destroy the root, so the handle is checked before each pass that follows
  // one.
  Handle<RectTransform> alive(&root);
  for (int axis = 0; axis < 2 && alive; ++axis) {
    calculate(root, axis);
    if (alive) control(root, axis);
  }
  rebuilding_ = outer;
}

void LayoutQueue::rebuildMarked() {
  for (int round = 0; round < kMaxRounds && !marked_.empty(); ++round) {
    // Marks made during the rebuilds land in the emptied marked_ and wait for the next round,
    // leaving the batch being walked unchanged.
    batch_.swap(marked_);
    std::sort(batch_.begin(), batch_.end(),
              [](const Handle<RectTransform>& a, const Handle<RectTransform>& b) {
                RectTransform* x = a.get();
                RectTransform* y = b.get();
                // Dead handles sort to the end, and two dead ones compare as equal, which keeps
                // the ordering valid for std::sort.
                if (!x || !y) return x != nullptr && y == nullptr;
                // Shallower roots go first, because an outer layout may set the sizes that inner
                // ones work from.
                return depthOf(*x) < depthOf(*y);
              });
    for (const auto& h : batch_) {
      RectTransform* root = h.get();
      // Roots that died or became inactive since they were marked are dropped, not queued again.
      if (root && root->sceneObject().activeInHierarchy()) rebuild(*root);
    }
    batch_.clear();
  }
  // Marks left after the last round stay in marked_ for the next call.
  if (!marked_.empty()) {
    Log::warning("layout: rebuilds keep marking each other; the rest waits for the next frame", "engine");
  }
}

}  // namespace engine
