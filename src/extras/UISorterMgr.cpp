/*
 * Turns the list of windows into canvas orders, sibling places and 3D depths. Adding, removing or
 * raising a window edits the list and then runs ReSortPanels, which sorts it and carries one
 * running value of each kind from panel to panel. Each setter takes the value to start from and
 * returns the one the next panel continues with. The list holds plain pointers that the sort reads
 * through, so a window has to be removed before it is deleted.
 */
#include "extras/UISorterMgr.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "extras/SorterTag.h"
#include "extras/UIBase.h"

namespace PelkFramework {

namespace {

const char* const kMissingPanel = "参与排序的ui不能为空！";

}  // namespace

bool UISorterMgr::IsContainSorter(const UIBase* ui, int& index) const {
  for (size_t i = 0; i < uiSortList.size(); ++i) {
    if (uiSortList[i].ui == ui) {
      index = static_cast<int>(i);
      return true;
    }
  }
  index = -1;
  return false;
}

void UISorterMgr::AddPanel(UIBase* ui) {
  if (!ui) {
    engine::Log::warning("添加到UISortMgr中的ui不能为空！");
    return;
  }
  int index = -1;
  if (IsContainSorter(ui, index)) {
    engine::Log::warning(ui->Name + "已经在uiSortList中添加过了！");
    return;
  }
  uiSortList.push_back(UISorter{ui, 0, 0});
  ReSortPanels();
}

void UISorterMgr::RemovePanel(UIBase* ui) {
  if (!ui) {
    engine::Log::warning("UISortMgr中待移除的ui不能为空！");
    return;
  }
  int index = -1;
  if (!IsContainSorter(ui, index)) {
    engine::Log::warning("UISortMgr中不包含 " + ui->Name + ",移除UI面板失败！");
    return;
  }
  uiSortList.erase(uiSortList.begin() + index);
  ReSortPanels();
}

void UISorterMgr::MovePanelToTop(UIBase* ui) {
  int index = -1;
  if (!ui || !IsContainSorter(ui, index)) {
    engine::Log::warning("UISortMgr中不包含 " + (ui ? ui->Name : std::string()) + ",MoveToTop-UI面板失败！");
    return;
  }
  // The mark lasts for one sort: ReSortPanels lifts the window to the end of its depth layer and
  // clears it, and the new position then counts as its index.
  uiSortList[static_cast<size_t>(index)].moveTop = 1;
  ReSortPanels();
}

void UISorterMgr::ReSortPanels() {
  // The present position is the last sort key, which keeps the order of equals although std::sort
  // is not stable. In one layer, A, B, C with A raised becomes B, C, A.
  for (size_t i = 0; i < uiSortList.size(); ++i) uiSortList[i].index = static_cast<int>(i);
  std::sort(uiSortList.begin(), uiSortList.end(), [](const UISorter& a, const UISorter& b) {
    if (a.ui->uiDepthLayer != b.ui->uiDepthLayer) return a.ui->uiDepthLayer < b.ui->uiDepthLayer;
    if (a.moveTop != b.moveTop) return a.moveTop < b.moveTop;
    return a.index < b.index;
  });
  int sortIndex = minSortIndex;
  int sibling = -1;
  int depth = 0;
  for (UISorter& entry : uiSortList) {
    entry.moveTop = 0;
    engine::SceneObject* panel = entry.ui->Panel.get();
    // The cap applies to a panel's starting number, not to each canvas: with a maximum of 8000, a
    // panel with two canvases can get 8000 and 8002.
    sortIndex = std::min(sortIndex, maxSortIndex);
    // Starting from 1, a panel with two canvases uses 1 and 3, and the next panel starts at 7.
    sortIndex = SortIndexSetter(panel, sortIndex);
    sibling = SortTagIndexSetter(panel, sibling);
    if (is3DHigher) depth = SortTag3DSetter(panel, depth, true);
  }
  if (!is3DHigher) {
    // Here the walk runs from the topmost window down, so the top one is placed at depth 0.
    for (auto it = uiSortList.rbegin(); it != uiSortList.rend(); ++it) {
      depth = SortTag3DSetter(it->ui->Panel.get(), depth, false);
    }
  }
}

int UISorterMgr::SortIndexSetter(engine::SceneObject* panel, int sortIndex) {
  if (!panel) {
    engine::Log::warning(kMissingPanel);
    return 0;
  }
  canvasSortList = panel->getComponentsInChildren<engine::Canvas>(true);
  // Stable: canvases of equal order keep their traversal order, so repeated sorts give the same result.
  std::stable_sort(
      canvasSortList.begin(), canvasSortList.end(),
      [](const engine::Canvas* a, const engine::Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  for (engine::Canvas* canvas : canvasSortList) {
    canvas->setSortingOrder(sortIndex);
    sortIndex += 2;
  }
  canvasSortList.clear();
  return sortIndex + 2;
}

int UISorterMgr::SortTagIndexSetter(engine::SceneObject* panel, int sortIndex) {
  if (!panel) {
    engine::Log::warning(kMissingPanel);
    return 0;
  }
  SorterTag* tag = panel->getComponent<SorterTag>();
  // Untagged panels use up no sibling number. The count starts at -1, so the first tagged panel is
  // given 0.
  if (!tag) return sortIndex;
  tag->SetSorter(sortIndex + 1);
  return tag->GetSorter();
}

int UISorterMgr::SortTag3DSetter(engine::SceneObject* model, int z, bool isHigher) {
  if (!model) return 0;
  SorterTag* tag = model->getComponent<SorterTag>();
  // Panels that are hidden or have no tag take no depth and pass z on unchanged.
  if (!model->activeInHierarchy() || !tag) return z;
  int space = tag->Space3D;
  if (!isHigher) {
    tag->SetSpace3D(z);
    return z + space;
  }
  // Space is subtracted before placing, so spaces of 100 and 200 put the panels at -100 and -300.
  // Until some depth is used, a panel without space is left untouched.
  if (z == 0 && space <= 0) return 0;
  z -= space;
  tag->SetSpace3D(z);
  return z;
}

}  // namespace PelkFramework
