#pragma once
// Marks a framework window's panel for sibling ordering, and says how much local depth its 3D content
// needs.
#include "engine/scene/Behaviour.h"
#include "engine/template/Binder.h"

namespace PelkFramework {

class SorterTag : public engine::Behaviour {
 public:
  static void Bind(engine::Binder<SorterTag>& b) { b.field("Space3D", &SorterTag::Space3D); }

  int GetSorter() const;
  // -1 makes the object the first sibling.
  void SetSorter(int index);
  // Local z only; x and y stay.
  void SetSpace3D(int z);

  int Space3D = 0;
};

}  // namespace PelkFramework
