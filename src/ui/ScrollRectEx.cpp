/*
 * Shows a long list with a small set of rows, renumbering those that leave the window instead of
 * making one row per item. SetMaxCount makes the rows, sizes the content and starts listening to
 * the scroll view. Each scroll event reaches OnValueChange, which compares the first visible item
 * from GetPosIndex with _index and lets Reindex move the rows. SetToIndex and SetIndexAnim jump
 * instead, both through PlanJump, and the animated jump stops listening while it runs. _dataCount
 * is the number of items the content is sized for, which can be less than _maxCount.
 */
#include "ui/ScrollRectEx.h"

#include <algorithm>
#include <cmath>

#include "core/Timer.h"
#include "engine/core/Cast.h"
#include "engine/core/Log.h"
#include "engine/routine/IntervalTimer.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/Template.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/UiTweens.h"

namespace {
// Serves both as the interval between renumberings in an animated jump and as the pause before the
// size fitter is switched back on.
constexpr float kAnimTick = 0.05f;
}

void ScrollRectEx::start() {
  if (isInitStar) SetMaxCount(10);
}

void ScrollRectEx::UpdateContne(int count) {
  // Starts at 1 because row 0 is the content's own first child, the one AddItem clones; it must
  // survive for the rebuild.
  for (size_t i = 1; i < _itemList.size(); ++i) {
    if (ScrollRectItem* row = _itemList[i].get()) engine::Object::destroy(&row->sceneObject());
  }
  _itemList.clear();
  SetMaxCount(count);
}

void ScrollRectEx::SetMaxCount(int value) {
  _maxCount = value;
  AddItem(std::min(viewCount, value));
  // The content first spans viewCount items, not the whole list; scrolling forward lengthens it
  // until it reaches _maxCount.
  _dataCount = viewCount;
  UpdateTotalWidth();
  Init();
}

void ScrollRectEx::SetDataCount(int value) {
  _dataCount = value;
  UpdateTotalWidth();
}

void ScrollRectEx::AddItem(int n) {
  engine::Transform* content = transform().find("Viewport/Content");
  if (!content || content->childCount() == 0) {
    engine::Log::error("ScrollRectEx " + sceneObject().name() + ": no row under Viewport/Content");
    return;
  }
  engine::SceneObject& row = content->getChild(0)->sceneObject();
  for (int i = 0; i < n; ++i) {
    engine::SceneObject* made = &row;
    // The first pass takes the existing row itself and later ones clone it, so n = 5 gives that
    // row and four copies.
    if (i > 0) {
      made = engine::instantiate(row, content, true);
      if (!made) continue;
      made->transform().setLocalScale(engine::Vector3::one());
    }
    _itemList.push_back(engine::Handle<ScrollRectItem>(made->getComponent<ScrollRectItem>()));
  }
}

void ScrollRectEx::AddItem(bool repeat) {
  const int from = std::max(_index, 0);
  if (!(repeat && static_cast<int>(_itemList.size()) >= viewCount)) AddItem(1);
  for (int k = from; k < static_cast<int>(_itemList.size()); ++k) CreateItem(k);
  if (!repeat) DelayContentShow();
}

void ScrollRectEx::DelayContentShow() {
  engine::RectTransform* content = _content.get();
  if (!content) return;
  engine::ContentSizeFitter* fitter = content->sceneObject().getComponent<engine::ContentSizeFitter>();
  if (!fitter) return;
  fitter->setEnabled(false);
  // The fitter may be destroyed before the timer fires, so the callback holds a handle and checks
  // it.
  engine::timerOnce(*this, kAnimTick, [fit = engine::Handle<engine::ContentSizeFitter>(fitter)] {
    if (engine::ContentSizeFitter* f = fit.get()) f->setEnabled(true);
  });
}

void ScrollRectEx::Init() {
  // InitData returns at once when _index is 0, so without this -1 a second Init would not set up
  // the rows.
  _index = -1;
  if (engine::RectTransform* content = _content.get()) content->setAnchoredPosition(engine::Vector2::zero());
  ListenToScroll();
  InitData();
}

void ScrollRectEx::ListenToScroll() {
  engine::ScrollView* scroll = _scrollRect.get();
  if (!scroll) return;
  // Keeps repeated calls from stacking listeners; whatever else listens to this event is dropped
  // as well.
  scroll->onValueChanged.removeAllListeners();
  scroll->onValueChanged.addListener([self = engine::Handle<ScrollRectEx>(this)](engine::Vector2 p) {
    if (ScrollRectEx* list = self.get()) list->OnValueChange(p);
  });
}

void ScrollRectEx::StopListening() {
  if (engine::ScrollView* scroll = _scrollRect.get()) scroll->onValueChanged.removeAllListeners();
}

void ScrollRectEx::InitData() {
  if (_index == 0) return;
  _index = 0;
  for (int k = 0; k < static_cast<int>(_itemList.size()); ++k) CreateItem(k);
}

void ScrollRectEx::CreateItem(int k) {
  if (k < 0 || k >= static_cast<int>(_itemList.size())) return;
  ScrollRectItem* row = _itemList[static_cast<size_t>(k)].get();
  if (!row) return;
  row->Init();
  row->SetScroller(this);
  row->SetIndex(k);
}

void ScrollRectEx::UpdateItem() {
  for (const auto& handle : _itemList)
    if (ScrollRectItem* row = handle.get()) row->CreateItem();
}

engine::Vector3 ScrollRectEx::GetPosition(int i) const {
  switch (_movement) {
    case Arrangement::Vertical:
      // Items run downwards, towards negative y: with height 100 and padding 10, item 3 sits at
      // -330.
      return {0.f, static_cast<float>(-i * (cellHeight + cellPadiding)), 0.f};
    case Arrangement::Horizontal:
      return {static_cast<float>(i * (cellPadiding + cellWidth)), 0.f, 0.f};
    default:
      return engine::Vector3::zero();
  }
}

int ScrollRectEx::GetPosIndex() const {
  const engine::RectTransform* content = _content.get();
  if (!content) return 0;
  switch (_movement) {
    case Arrangement::Vertical:
      // The content moves up as the list scrolls: at y = 250 with a step of 110, floor(2.27) gives
      // item 2. Floor also turns a pull past the start, such as y = -20, into -1, which the
      // callers reject.
      return engine::truncToInt32(
          std::floor(content->anchoredPosition().y / static_cast<float>(cellHeight + cellPadiding)));
    case Arrangement::Horizontal:
      // Scrolling forward moves the content to negative x, so the step is negated to give a
      // positive index.
      return engine::truncToInt32(
          std::floor(content->anchoredPosition().x / static_cast<float>(-(cellPadiding + cellWidth))));
    default:
      return 0;
  }
}

void ScrollRectEx::UpdateTotalWidth() {
  engine::RectTransform* content = _content.get();
  if (!content) return;
  if (_movement == Arrangement::Vertical) {
    // There is one gap fewer than there are items: 5 items of 100 with padding 10 take 540.
    content->setSizeWithCurrentAnchors(
        engine::RectAxis::Vertical,
        static_cast<float>(cellHeight * _dataCount + cellPadiding * (_dataCount - 1)));
  } else if (_movement == Arrangement::Horizontal) {
    content->setSizeWithCurrentAnchors(
        engine::RectAxis::Horizontal,
        static_cast<float>(cellPadiding * (_dataCount - 1) + _dataCount * cellWidth));
  }
}

// Shifts each row outside the window p to p + viewCount - 1 by one window length and leaves the
// others alone. With 5 rows on items 2 to 6 and p = 3, row 2 becomes 7 and the rest stay. A row
// moves at most once per call.
void ScrollRectEx::Reindex(int p) {
  for (size_t k = _itemList.size(); k-- > 0;) {
    ScrollRectItem* row = _itemList[k].get();
    if (!row) continue;
    if (row->Index() < p) {
      row->SetIndex(row->Index() + viewCount);
    } else if (row->Index() >= p + viewCount) {
      row->SetIndex(row->Index() - viewCount);
    }
  }
}

void ScrollRectEx::OnValueChange(engine::Vector2 /*pos*/) {
  const int p = GetPosIndex();
  // A full window must fit: with 20 items and 5 rows, p may be 0 to 15. With fewer items than rows
  // no p passes, and the rows keep their numbers.
  if (p < 0 || p + viewCount > _maxCount || p == _index) return;
  int step = -1;
  if (p > _index) {
    if (_dataCount >= _maxCount) return;
    step = 1;
  }
  _dataCount += step;
  UpdateTotalWidth();
  _index += step;
  Reindex(p);
}

// The timer's step during an animated jump: it only renumbers rows, leaving _index, _dataCount and
// the content size alone, since PlanJump has already set the size for the target.
void ScrollRectEx::SetItemValueData() {
  const int p = GetPosIndex();
  if (p < 0 || p + viewCount > _maxCount || p == _index) return;
  Reindex(p);
}

engine::RectTransform* ScrollRectEx::Viewport() const {
  engine::ScrollView* scroll = _scrollRect.get();
  if (!scroll) return nullptr;
  if (engine::RectTransform* view = scroll->viewport()) return view;
  return &scroll->rectTransform();
}

// Prepares a jump that leaves apartCount items before the target: it renumbers the rows and sizes
// the content, but leaves moving the content and setting _index to the caller. With 20 items, 5
// rows, index 18 and apartCount 1, i is 17; 17 + 5 passes 20, so first is 15, _dataCount is 20 and
// the rows show items 15 to 19.
ScrollRectEx::Jump ScrollRectEx::PlanJump(int index, int apartCount) {
  const int i = index - apartCount;
  int first = i + viewCount < _maxCount ? i : _maxCount - viewCount;
  // Fewer items than rows, or a target before the start: the rows still begin at item 0.
  first = std::max(first, 0);
  _dataCount = viewCount + first;
  UpdateTotalWidth();
  for (int k = 0; k < static_cast<int>(_itemList.size()); ++k)
    if (ScrollRectItem* row = _itemList[static_cast<size_t>(k)].get()) row->SetIndex(first + k);

  engine::Vector3 target = GetPosition(std::max(i, 0));
  const engine::RectTransform* content = _content.get();
  const engine::RectTransform* view = Viewport();
  if (content && view) {
    const engine::Vector2 contentSize = content->rect().size();
    const engine::Vector2 viewSize = view->rect().size();
    if (_movement == Arrangement::Vertical) {
      // Stops the content's end at the view's bottom edge. In the example above, with a step of
      // 110, the content is 2190 high and the target is -1870; in a view of 540 it becomes 540 -
      // 2190 = -1650, the position of item 15.
      if (contentSize.y <= viewSize.y - target.y) target.y = viewSize.y - contentSize.y;
    } else if (_movement == Arrangement::Horizontal) {
      if (contentSize.x <= target.x + viewSize.x) target.x = contentSize.x - viewSize.x;
    }
  }
  // The content moves opposite to the item: to show what lies at y = -1650 it goes to +1650.
  return {first, engine::Vector2(-target.x, -target.y)};
}

void ScrollRectEx::SetToIndex(int index, int apartCount) {
  Jump jump = PlanJump(index, apartCount);
  if (engine::RectTransform* content = _content.get()) content->setAnchoredPosition(jump.position);
  _index = jump.first;
}

void ScrollRectEx::SetIndexAnim(int index, int apartCount, std::function<void()> callback, float animTime,
                                engine::Ease ease) {
  Jump jump = PlanJump(index, apartCount);
  // While listening, OnValueChange would change _index and resize the content on the way to the
  // target.
  StopListening();
  engine::Handle<ScrollRectEx> self(this);
  if (Foundation::Timer* timers = Foundation::Timer::Instance()) {
    // The extra repeat makes the ticks outlast the animation: 0.52 / 0.05 truncates to 10, and 11
    // ticks cover 0.55.
    const int repeats = engine::truncToInt32(animTime / kAnimTick) + 1;
    timers
        ->Register(kAnimTick, repeats,
                   [self](std::vector<std::any>&) {
                     if (ScrollRectEx* list = self.get()) list->SetItemValueData();
                   })
        .AddTo(&sceneObject());
  }
  engine::RectTransform* content = _content.get();
  if (!content) return;
  engine::tween::anchorPos(*content, jump.position, animTime)
      .setEase(ease)
      .setUpdate(true)
      .onComplete([self, first = jump.first, callback = std::move(callback)] {
        // Runs before the handle is read, because the callback may destroy the list; it is called
        // even if the list is already gone.
        if (callback) callback();
        ScrollRectEx* list = self.get();
        if (!list) return;
        list->_index = first;
        // No listener saw the final position, so it is handled once by hand before listening
        // resumes.
        list->OnValueChange(engine::Vector2::zero());
        list->ListenToScroll();
      });
}

// Looks up by item number, not by place in _itemList; an item that no row currently shows gives
// null.
ScrollRectItem* ScrollRectEx::GetScrollItemByIndex(int index) const {
  for (const auto& handle : _itemList) {
    ScrollRectItem* row = handle.get();
    if (row && row->Index() == index) return row;
  }
  return nullptr;
}

void ScrollRectEx::Bind(engine::Binder<ScrollRectEx>& b) {
  b.field("_movement", &ScrollRectEx::_movement)
      .field("isInitStar", &ScrollRectEx::isInitStar)
      .field("cellPadiding", &ScrollRectEx::cellPadiding)
      .field("cellWidth", &ScrollRectEx::cellWidth)
      .field("cellHeight", &ScrollRectEx::cellHeight)
      .field("viewCount", &ScrollRectEx::viewCount)
      .field("_content", &ScrollRectEx::_content)
      .field("_scrollRect", &ScrollRectEx::_scrollRect);
}
