/*
 * Snaps a horizontal scroll view to pages whose resting places are kept in posList as normalised
 * positions. InitPageList fills that list and has to run before dragging or pageTo can have an
 * effect. When a drag ends, the nearest page becomes the target and update eases towards it, while
 * pageTo jumps there at once. Both report the page through SetPageIndex.
 */
#include "ui/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"

void PageView::start() {
  if (!rect.get()) rect = engine::Handle<engine::ScrollView>(getComponent<engine::ScrollView>());
  InitPageList();
}

void PageView::InitPageList() {
  engine::RectTransform* own = sceneObject().rectTransform();
  engine::RectTransform* pages = content.get();
  if (!own || !pages) return;
  const float w = own->rect().width;
  const int n = pages->childCount();
  pages->setSizeWithCurrentAnchors(engine::RectAxis::Horizontal, w * static_cast<float>(n));
  pages->setSizeWithCurrentAnchors(engine::RectAxis::Vertical, own->rect().height);
  posList.clear();
  const float hidden = pages->rect().width - w;
  // Positions are fractions of the hidden width: four pages 300 wide make 1200, of which 900 is
  // hidden, so they rest at 0, 1/3, 2/3 and 1.
  for (int i = 0; i < n; ++i) {
    // A single page (no hidden width) sits at 0.
    posList.push_back(hidden > 0.f ? w * static_cast<float>(i) / hidden : 0.f);
  }
}

void PageView::update() {
  engine::ScrollView* view = rect.get();
  if (!view) return;
  if (!isDrag && !stopMove) {
    startTime += engine::Time::deltaTime();
    const float t = startTime * smooting;
    const float p = view->horizontalNormalizedPosition();
    // The blend starts from the current position each frame with a growing share, so the movement
    // speeds up towards its end. With smooting at 4 the share reaches 1 after 0.25 seconds, and
    // that last step lands on the target.
    view->setHorizontalNormalizedPosition(p + std::clamp(t, 0.f, 1.f) * (targethorizontal - p));
    if (t >= 1.f) stopMove = true;
  }
  engine::Log::info(engine::text::format("{0}", view->horizontalNormalizedPosition()));
}

int PageView::NearestPage(float position) const {
  int best = 0;
  for (int i = 1; i < static_cast<int>(posList.size()); ++i) {
    if (std::fabs(posList[static_cast<size_t>(i)] - position) <
        std::fabs(posList[static_cast<size_t>(best)] - position))
      best = i;
  }
  return best;
}

void PageView::OnBeginDrag(engine::PointerEventData&) {
  isDrag = true;
  if (engine::ScrollView* view = rect.get()) startDragHorizontal = view->horizontalNormalizedPosition();
}

void PageView::OnEndDrag(engine::PointerEventData&) {
  engine::ScrollView* view = rect.get();
  isDrag = false;
  if (!view || posList.empty()) return;
  const float current = view->horizontalNormalizedPosition();
  // sensitivity carries the drag on past its release point: from 0.2 to 0.3 with a sensitivity of
  // 2 gives 0.5. At 0 the release point alone decides.
  const float p = std::clamp(current + (current - startDragHorizontal) * sensitivity, 0.f, 1.f);
  const int page = NearestPage(p);
  SetPageIndex(page);
  targethorizontal = posList[static_cast<size_t>(page)];
  // The time restarts so that the blend begins from a small share again; clearing stopMove then
  // lets update run it.
  startTime = 0.f;
  stopMove = false;
}

void PageView::pageTo(int index) {
  if (index < 0 || index >= static_cast<int>(posList.size())) {
    engine::Log::warning("页码不存在");
    return;
  }
  if (engine::ScrollView* view = rect.get())
    view->setHorizontalNormalizedPosition(posList[static_cast<size_t>(index)]);
  SetPageIndex(index);
}

void PageView::SetPageIndex(int index) {
  // A drag that returns to the same page reports nothing. The index starts at -1, so the first
  // page chosen is reported even when it is page 0.
  if (index == currentPageIndex) return;
  currentPageIndex = index;
  if (OnPageChanged) OnPageChanged(index);
}

void PageView::Bind(engine::Binder<PageView>& b) {
  b.field("rect", &PageView::rect)
      .field("content", &PageView::content)
      .field("smooting", &PageView::smooting)
      .field("sensitivity", &PageView::sensitivity);
}
