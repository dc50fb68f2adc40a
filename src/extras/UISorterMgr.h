#pragma once
// Keeps the framework windows in one order (depth layer, then recency) and renumbers them on every
// change: the canvases inside each panel, the sibling place of tagged panels and their 3D depth.
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace PelkFramework {

class UIBase;

struct UISorter {
  UIBase* ui = nullptr;
  int moveTop = 0;
  int index = 0;
};

class ISorter {
 public:
  virtual ~ISorter() = default;
  virtual int SortIndexSetter(engine::SceneObject* panel, int sortIndex) = 0;
  virtual int SortTagIndexSetter(engine::SceneObject* panel, int sortIndex) = 0;
  virtual int SortTag3DSetter(engine::SceneObject* model, int z, bool isHigher) = 0;
  virtual void MovePanelToTop(UIBase* ui) = 0;
  virtual void ReSortPanels() = 0;
  virtual void AddPanel(UIBase* ui) = 0;
  virtual void RemovePanel(UIBase* ui) = 0;
};

class UISorterMgr : public ISorter {
 public:
  UISorterMgr(int minIndex, int maxIndex) : minSortIndex(minIndex), maxSortIndex(maxIndex) {}

  // The panel's canvases (its own and inactive ones included) by their current order, equal orders in
  // traversal order, get sortIndex, +2, +4...; returns sortIndex + 2n + 2.
  int SortIndexSetter(engine::SceneObject* panel, int sortIndex) override;
  int SortTagIndexSetter(engine::SceneObject* panel, int sortIndex) override;
  int SortTag3DSetter(engine::SceneObject* model, int z, bool isHigher) override;
  void MovePanelToTop(UIBase* ui) override;
  void ReSortPanels() override;
  void AddPanel(UIBase* ui) override;
  void RemovePanel(UIBase* ui) override;
  bool IsContainSorter(const UIBase* ui, int& index) const;

  int Count() const { return static_cast<int>(uiSortList.size()); }
  bool is3DHigher = true;

 private:
  int minSortIndex;
  int maxSortIndex;
  std::vector<UISorter> uiSortList;
  std::vector<engine::Canvas*> canvasSortList;
};

}  // namespace PelkFramework
