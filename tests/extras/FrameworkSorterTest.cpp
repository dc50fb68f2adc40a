// The framework windows' sorting: canvas orders, sibling places and 3D depth of the panels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ExtrasFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "extras/SorterTag.h"
#include "extras/UIBase.h"
#include "extras/UISorterMgr.h"

namespace {

using PelkFramework::SorterTag;
using PelkFramework::UIBase;
using PelkFramework::UIDepth;
using PelkFramework::UISorterMgr;

// Windows are made through window() and handed to a sorter by the test; the results are read back
// from the canvases and transforms of the panels.
class FrameworkSorterTest : public extras_test::EngineTest {
 protected:
  // A Go window on a new panel under one shared parent, with one canvas per given order.
  UIBase& window(const std::string& name, std::vector<int> canvasOrders = {0},
                 UIDepth depth = UIDepth::Normal) {
    // The parent is made on the first call and reused, so the panels are siblings and their
    // sibling places can be compared.
    if (!parent) parent = engine::SceneObject::create("Windows", nullptr, true);
    engine::SceneObject* panel = engine::SceneObject::create(name, &parent->transform(), true);
    for (size_t i = 0; i < canvasOrders.size(); ++i) {
      // The first order goes to a canvas on the panel itself, later ones to children named after
      // it: "Multi" with three orders gets "Multi1" and "Multi2".
      engine::SceneObject* host =
          i == 0 ? panel : engine::SceneObject::create(name + std::to_string(i), &panel->transform(), true);
      host->addComponent<engine::Canvas>()->setSortingOrder(canvasOrders[i]);
    }
    auto ui = std::make_unique<UIBase>(depth);
    ui->CreateWithGO(panel, PelkFramework::UILevel::Level1);
    // Holding the windows by pointer keeps the returned references valid when the vector grows and
    // moves its elements.
    windows.push_back(std::move(ui));
    return *windows.back();
  }
  static int order(UIBase& ui) { return ui.Panel->getComponent<engine::Canvas>()->sortingOrder(); }

  UISorterMgr sorter{1, 8000};
  engine::SceneObject* parent = nullptr;
  std::vector<std::unique_ptr<UIBase>> windows;
};

TEST_F(FrameworkSorterTest, PanelsAreFourApartAndMovingToTheTopPutsAWindowLastInItsLayer) {
  UIBase& a = window("A");
  UIBase& b = window("B");
  UIBase& c = window("C");
  for (UIBase* ui : {&a, &b, &c}) sorter.AddPanel(ui);
  EXPECT_EQ((std::vector<int>{order(a), order(b), order(c)}), (std::vector<int>{1, 5, 9}));

  sorter.MovePanelToTop(&a);
  // A takes the last place, and B and C each move down one step into the places that became free.
  EXPECT_EQ((std::vector<int>{order(b), order(c), order(a)}), (std::vector<int>{1, 5, 9}));
  // It keeps that place through later sorts.
  sorter.ReSortPanels();
  EXPECT_EQ(order(a), 9);
}

TEST_F(FrameworkSorterTest, DepthLayersOrderBeforeRecency) {
  // The windows are added in the reverse of the expected result, so the order they were added in
  // cannot explain it.
  UIBase& top = window("Top", {0}, UIDepth::Top);
  UIBase& normal = window("Normal");
  UIBase& bottom = window("Bottom", {0}, UIDepth::Bottom);
  for (UIBase* ui : {&top, &normal, &bottom}) sorter.AddPanel(ui);
  EXPECT_EQ(order(bottom), 1);
  EXPECT_EQ(order(normal), 5);
  EXPECT_EQ(order(top), 9);
}

TEST_F(FrameworkSorterTest, CanvasesOfOnePanelKeepTheirRelativeOrderTwoApart) {
  UIBase& multi = window("Multi", {7, 3, 5});
  UIBase& next = window("Next");
  sorter.AddPanel(&multi);
  sorter.AddPanel(&next);
  std::vector<int> orders;
  for (engine::Canvas* c : multi.Panel->getComponentsInChildren<engine::Canvas>(true))
    orders.push_back(c->sortingOrder());
  // The list is in traversal order, not sorted: the panel's own canvas had the highest order, 7,
  // and so comes out highest again.
  EXPECT_EQ(orders, (std::vector<int>{5, 1, 3}));  // 7 -> 5, 3 -> 1, 5 -> 3
  // The gap of four counts from the panel's highest canvas: 5 + 4 = 9.
  EXPECT_EQ(order(next), 9);
}

TEST_F(FrameworkSorterTest, CanvasesOfEqualOrderKeepTraversalOrderOnEverySort) {
  UIBase& panel = window("Same", {4, 4, 4, 4});
  sorter.AddPanel(&panel);
  // The four canvases tie only before the first sort, which spreads them to 1, 3, 5 and 7; the
  // later passes check that sorting again leaves this alone.
  for (int pass = 0; pass < 3; ++pass) {
    std::vector<int> orders;
    for (engine::Canvas* c : panel.Panel->getComponentsInChildren<engine::Canvas>(true))
      orders.push_back(c->sortingOrder());
    EXPECT_EQ(orders, (std::vector<int>{1, 3, 5, 7})) << "pass " << pass;
    sorter.ReSortPanels();
  }
}

TEST_F(FrameworkSorterTest, StartsPastTheMaximumAreCappedThere) {
  UISorterMgr small{1, 10};
  std::vector<UIBase*> added;
  for (int i = 0; i < 5; ++i) {
    UIBase& ui = window("W" + std::to_string(i));
    small.AddPanel(&ui);
    added.push_back(&ui);
  }
  std::vector<int> orders;
  for (UIBase* ui : added) orders.push_back(order(*ui));
  // Steps of four would give 1, 5, 9, 13 and 17; the last two lie past the maximum of 10 and both
  // become 10.
  EXPECT_EQ(orders, (std::vector<int>{1, 5, 9, 10, 10}));
}

TEST_F(FrameworkSorterTest, BadRequestsWarnAndChangeNothing) {
  UIBase& a = window("A");
  UIBase& stranger = window("Stranger");
  sorter.AddPanel(&a);
  // Four bad requests follow: a duplicate, a null, and removing and raising a window that was not
  // added. Each is matched to its own warning below, and the count stays at one.
  sorter.AddPanel(&a);
  sorter.AddPanel(nullptr);
  sorter.RemovePanel(&stranger);
  sorter.MovePanelToTop(&stranger);
  EXPECT_EQ(sorter.Count(), 1);
  for (const char* text :
       {"A已经在uiSortList中添加过了！", "添加到UISortMgr中的ui不能为空！",
        "UISortMgr中不包含 Stranger,移除UI面板失败！", "UISortMgr中不包含 Stranger,MoveToTop-UI面板失败！"}) {
    EXPECT_TRUE(engine::Log::contains(text, engine::LogLevel::Warning)) << text;
  }
}

TEST_F(FrameworkSorterTest, TaggedPanelsTakeSiblingPlacesAndStepTowardsTheViewer) {
  UIBase& near = window("Near");
  UIBase& far = window("Far");
  window("Untagged");  // a sibling that is never sorted
  near.Panel->addComponent<SorterTag>()->Space3D = 10;
  far.Panel->addComponent<SorterTag>()->Space3D = 20;
  // The siblings now stand as Near, Untagged, Far, so Far can reach index 1 only if sorting moves
  // it ahead of the untagged panel.
  far.Panel->transform().setAsLastSibling();
  sorter.AddPanel(&near);
  sorter.AddPanel(&far);
  EXPECT_EQ(near.Panel->transform().siblingIndex(), 0);
  EXPECT_EQ(far.Panel->transform().siblingIndex(), 1);
  EXPECT_FLOAT_EQ(near.Panel->transform().localPosition().z, -10.f);
  // The depth adds up over the panels: Near lies at -10, and Far at -10 - 20 = -30.
  EXPECT_FLOAT_EQ(far.Panel->transform().localPosition().z, -30.f);
}

}  // namespace
