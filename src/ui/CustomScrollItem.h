#pragma once
// The base of a recycling grid's cells: setting the index refills the cell.
#include "engine/scene/Behaviour.h"
#include "engine/template/Binder.h"

class CustomScrollItem : public engine::Behaviour {
 public:
  int Index() const { return m_index; }
  void SetIndex(int value) {
    m_index = value;
    InitData();
  }
  virtual void InitData() {}

  static void Bind(engine::Binder<CustomScrollItem>& b) { b.field("m_index", &CustomScrollItem::m_index); }

 protected:
  int m_index = 0;
};
