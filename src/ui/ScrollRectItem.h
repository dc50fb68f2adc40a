#pragma once
// The base of a recycling list's rows: a row knows its list and its data index; setting the index moves
// it to that cell. Subclasses place themselves the same way and then fill the row with that item.
#include <utility>

#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/template/Binder.h"

class ScrollRectEx;

class ScrollRectItem : public engine::Behaviour {
 public:
  virtual int Index() const { return _index; }
  virtual void SetIndex(int value);
  virtual void Init() {}
  virtual void CreateItem() {}

  ScrollRectEx* Scroller() const;
  void SetScroller(ScrollRectEx* scroller);

  static void Bind(engine::Binder<ScrollRectItem>& b);

 protected:
  // A list fills the rows of a hidden tab too, before they wake and find their parts: such a row notes
  // its placing (`NotePlaced` in its `SetIndex`) and fills itself when it wakes (`WakesToFill` in its
  // `awake`). Neither flag is a template field, so a clone of a filled row starts without them.
  void NotePlaced() {
    if (!_woken) _placedAsleep = true;
  }
  bool WakesToFill() {
    _woken = true;
    return std::exchange(_placedAsleep, false);
  }

  engine::Handle<ScrollRectEx> _scroller;
  int _index = 0;

 private:
  bool _woken = false;
  bool _placedAsleep = false;
};
