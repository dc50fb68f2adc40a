#pragma once
// A list over an engine scroll view that shows any number of items with viewCount row objects, clones of
// the content's first child. Rows leaving one end take the data index of the other end and move there;
// the content grows or shrinks by one cell per scroll step instead of being sized for every item.
#include <functional>
#include <utility>
#include <vector>

#include "engine/animation/Ease.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"
#include "engine/template/Binder.h"
#include "engine/ui/ScrollView.h"
#include "ui/ScrollRectItem.h"

enum class Arrangement : int { Horizontal = 0, Vertical = 1 };

template <>
struct engine::EnumNames<Arrangement> {
  static constexpr std::pair<Arrangement, std::string_view> entries[] = {
      {Arrangement::Horizontal, "Horizontal"}, {Arrangement::Vertical, "Vertical"}};
};

class ScrollRectEx : public engine::Behaviour {
 public:
  Arrangement _movement = Arrangement::Vertical;
  bool isInitStar = false;
  int cellPadiding = 5;
  int cellWidth = 500;
  int cellHeight = 100;
  int viewCount = 6;
  engine::Handle<engine::RectTransform> _content;
  engine::Handle<engine::ScrollView> _scrollRect;
  std::function<void(int)> GetIndex;

  // Rebuilds the list for count items and shows the first.
  void UpdateContne(int count);
  int MaxCount() const { return _maxCount; }
  void SetMaxCount(int value);
  void AddMaxCount(int value) { _maxCount += value; }
  int DataCount() const { return _dataCount; }
  void SetDataCount(int value);
  int Index() const { return _index; }
  const std::vector<engine::Handle<ScrollRectItem>>& Items() const { return _itemList; }

  void Init();
  void InitData();
  void CreateItem(int index);
  void AddItem(int min);
  void AddItem(bool repeat);
  void UpdateItem();
  void OnValueChange(engine::Vector2 pos);
  int GetPosIndex() const;
  engine::Vector3 GetPosition(int i) const;
  void UpdateTotalWidth();
  void SetToIndex(int index, int apartCount);
  void SetIndexAnim(int index, int apartCount, std::function<void()> callback, float animTime,
                    engine::Ease ease);
  void SetItemValueData();
  ScrollRectItem* GetScrollItemByIndex(int index) const;
  void DelayContentShow();

  static void Bind(engine::Binder<ScrollRectEx>& b);

 protected:
  void start() override;

 private:
  // The first index of a jump and the content position that shows it.
  struct Jump {
    int first = 0;
    engine::Vector2 position;
  };
  Jump PlanJump(int index, int apartCount);
  engine::RectTransform* Viewport() const;
  // Rows below p or past the window move one viewCount step to the other end.
  void Reindex(int p);
  void ListenToScroll();
  void StopListening();

  int _index = -1;
  std::vector<engine::Handle<ScrollRectItem>> _itemList;
  int _dataCount = 0;
  int _maxCount = 10;
};
