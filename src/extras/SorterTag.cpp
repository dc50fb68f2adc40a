/*
 * Reads and sets an object's place among its siblings through the transform's sibling index, and
 * sets its local depth from a whole number, writing straight to the transform.
 */
#include "extras/SorterTag.h"

#include "engine/scene/SceneObject.h"

namespace PelkFramework {

int SorterTag::GetSorter() const {
  return sceneObject().transform().siblingIndex();
}

void SorterTag::SetSorter(int index) {
  engine::Transform& t = sceneObject().transform();
  if (index == -1) {
    t.setAsFirstSibling();
  } else {
    t.setSiblingIndex(index);
  }
}

void SorterTag::SetSpace3D(int z) {
  engine::Transform& t = sceneObject().transform();
  engine::Vector3 p = t.localPosition();
  p.z = static_cast<float>(z);
  t.setLocalPosition(p);
}

}  // namespace PelkFramework
