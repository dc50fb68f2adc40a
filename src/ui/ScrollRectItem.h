#pragma once
// The base of a recycling list's rows: a row knows its list and its data index; setting the index moves
// it to that cell. Subclasses place themselves the same way and then fill the row with that item.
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
  engine::Handle<ScrollRectEx> _scroller;
  int _index = 0;
};
