// The gallery's recycling grid (3 columns of 300 x 100 cells, gaps of 10, a 420-high view) and its page
// view (three pages of 1080), and toggles that recolour graphics.
#include <gtest/gtest.h>

#include <vector>

#include "WidgetFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "ui/CustomScrollRect.h"
#include "ui/PageView.h"
#include "ui/ToggleEx.h"

namespace quarnfell_test {
namespace {

// Covers three widgets, each with its own fixture. The grid tests set an item count, let a frame
// pass for the layout and read the cells back in sibling order, which shows how rows are recycled
// while scrolling. The page tests end drags at chosen positions and check which page the view
// snaps to. The toggle tests build an object by hand and check that colours and paired objects
// follow the toggle's state.
class GridTest : public WidgetFixture {
 protected:
  CustomScrollRect& Grid() { return *Get<CustomScrollRect>("Grid"); }
  engine::RectTransform& Content() { return *Grid().content(); }
  // Cell indices in sibling order, and which of them are active.
  std::vector<int> Indices() {
    std::vector<int> out;
    // Children without a GalleryCell are left out here, whereas Active reports on every child.
    for (engine::Transform* child : Content().children())
      if (auto* cell = child->sceneObject().getComponent<GalleryCell>()) out.push_back(cell->Index());
    return out;
  }
  std::vector<bool> Active() {
    std::vector<bool> out;
    for (engine::Transform* child : Content().children()) out.push_back(child->sceneObject().activeSelf());
    return out;
  }
  // The second argument is a length, not an end: Range(3, 15) gives 3 to 17.
  static std::vector<int> Range(int first, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(first + i);
    return out;
  }
};

TEST_F(GridTest, TenItemsFillFourRowsOfThreeWithTheTwoPaddingCellsInactive) {
  Grid().SetMaxCellCount(10);
  h->step();
  EXPECT_EQ(Grid().RunCellGrid(), engine::Vector2Int(3, 4));
  // The count is rounded up to whole rows: 10 items need 4 rows of 3, hence 12 cells.
  EXPECT_EQ(Grid().MaxItemCount(), 12);
  EXPECT_EQ(Grid().ViewCount(), 12);
  // Equals the rounded item count less the cells in view: 12 - 12 here, and 30 - 18 = 12 in the
  // scrolling test.
  EXPECT_EQ(Grid().MaxEndIndex(), 0);
  EXPECT_EQ(Indices(), Range(0, 12));
  std::vector<bool> active(12, true);
  // The padding cells still exist and carry the indices 10 and 11; they are only switched off.
  active[10] = active[11] = false;
  EXPECT_EQ(Active(), active);
}

TEST_F(GridTest, AnEmptyGridKeepsItsFirstCellForALaterRefill) {
  Grid().SetMaxCellCount(0);
  h->step();
  // One inactive cell remains when there are no items, for the next fill to start from.
  ASSERT_EQ(Content().childCount(), 1);
  EXPECT_FALSE(Content().getChild(0)->sceneObject().activeSelf());

  Grid().SetMaxCellCount(5);
  h->step();
  EXPECT_EQ(Grid().RunCellGrid(), engine::Vector2Int(3, 2));
  EXPECT_EQ(Indices(), Range(0, 6));
  EXPECT_EQ(Active(), std::vector<bool>({true, true, true, true, true, false}));
}

TEST_F(GridTest, ScrollingPastTheBandMovesTheFirstRowToTheEnd) {
  Grid().SetMaxCellCount(30);
  h->step();
  // Six rows of three exist for 30 items, more than the 420-high view can show, so there is a row
  // to spare for recycling.
  ASSERT_EQ(Grid().ViewCount(), 18);
  EXPECT_EQ(Grid().MaxEndIndex(), 12);
  Swipe(PointOf("Grid"), {0.f, 200.f}, 20, 60);
  h->step();
  // Cells 0, 1 and 2 went from the front to the end and now show items 18, 19 and 20; the others
  // kept their indices.
  std::vector<int> expected = Range(3, 15);
  for (int i : {18, 19, 20}) expected.push_back(i);
  EXPECT_EQ(Indices(), expected);
  // Shifted back by one row (100 + 10) so the cells stay where they were on the screen.
  EXPECT_NEAR(Content().anchoredPosition().y, 90.f, 5.f);

  // The opposite swipe has to bring the moved row back to the front.
  Swipe(PointOf("Grid"), {0.f, -200.f}, 20, 60);
  h->step();
  EXPECT_EQ(Indices(), Range(0, 18));
}

class PageViewTest : public WidgetFixture {
 protected:
  PageView& Pages() { return *Get<PageView>("Pages"); }
  engine::ScrollView& View() { return *Get<engine::ScrollView>("Pages"); }
  // Ends a drag that began at `from` with the view at `at`.
  void EndDragAt(float from, float at) {
    engine::PointerEventData e(nullptr);
    // The position is set directly, without pointer events, so the snap depends on these two
    // values alone. OnBeginDrag has to see the starting one, because the travel of the drag can
    // count towards the result.
    View().setHorizontalNormalizedPosition(from);
    Pages().OnBeginDrag(e);
    View().setHorizontalNormalizedPosition(at);
    Pages().OnEndDrag(e);
  }
  std::vector<int> changes;
};

TEST_F(PageViewTest, PagesSitAtEvenStepsAndADragSnapsToTheNearest) {
  // Page i of three sits at i / 2. The hidden width is 3 * 1080 - 1080 = 2160.
  EXPECT_EQ(Pages().posList, std::vector<float>({0.f, 0.5f, 1.f}));
  Pages().OnPageChanged = [this](int page) { changes.push_back(page); };
  // 0.3 of 2160 hidden units is 648 units to the left.
  Swipe(PointOf("Pages"), {-648.f, 0.f}, 20, 10);
  // The page is chosen as soon as the drag ends; the view itself needs the time below to glide
  // there.
  EXPECT_EQ(Pages().currentPageIndex, 1);
  h->runFor(0.5f);
  EXPECT_NEAR(View().horizontalNormalizedPosition(), 0.5f, 1e-4f);
  EXPECT_EQ(changes, std::vector<int>({1}));
}

TEST_F(PageViewTest, TheSnapGoesToTheNearestPageAndTiesToTheLowerOne) {
  struct Case {
    float from, at;
    int page;
  };
  // Each ends 0.2 from the expected page and 0.3 from the next nearest, apart from the last, which
  // ends 0.1 from page 0 and crosses the middle page on the way. The starting point makes no
  // difference here.
  const Case cases[] = {{0.f, 0.3f, 1}, {0.f, 0.2f, 0}, {0.5f, 0.7f, 1}, {0.5f, 0.8f, 2}, {1.f, 0.1f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "from " << c.from << " to " << c.at);
    EndDragAt(c.from, c.at);
    EXPECT_EQ(Pages().currentPageIndex, c.page);
    EXPECT_FLOAT_EQ(Pages().targethorizontal, Pages().posList[static_cast<size_t>(c.page)]);
  }
}

TEST_F(PageViewTest, ADragEndingHalfwayGoesToTheLowerPage) {
  View().setHorizontalNormalizedPosition(0.25f);
  const float at = View().horizontalNormalizedPosition();
  // Pages at 0 and twice the position read back: the distances are exactly equal.
  Pages().posList = {0.f, 2.f * at, 1.f};
  // Beginning and ending at the same place leaves no travel, so nothing shifts the position off
  // the tie.
  EndDragAt(at, at);
  EXPECT_EQ(Pages().currentPageIndex, 0);
}

TEST_F(PageViewTest, SensitivityAddsTheDragsOwnTravel) {
  // The same drag from 0 to 0.2 stays on page 0 in the cases above; the added travel is what
  // carries it over.
  Pages().sensitivity = 1.f;
  EndDragAt(0.f, 0.2f);  // 0.2 + 0.2 = 0.4: nearer the middle page
  EXPECT_EQ(Pages().currentPageIndex, 1);
}

TEST_F(PageViewTest, AMissingPageOnlyWarns) {
  Pages().pageTo(1);
  Pages().pageTo(5);
  // The request for page 5 of three must leave the page as it was.
  EXPECT_EQ(Pages().currentPageIndex, 1);
  bool warned = false;
  for (const engine::LogEntry& e : engine::Log::recorded())
    warned |= e.level == engine::LogLevel::Warning && e.text == "页码不存在";
  EXPECT_TRUE(warned);
}

TEST_F(PageViewTest, ASinglePageSitsAtZero) {
  engine::Transform& pages = *Pages().content.get();
  // The last page goes first, so that index 1 still means the middle one. The removal is immediate
  // because InitPageList counts the pages in the same frame.
  engine::Object::destroyImmediate(&pages.getChild(2)->sceneObject());
  engine::Object::destroyImmediate(&pages.getChild(1)->sceneObject());
  Pages().InitPageList();
  // Even steps over one page would divide by a page count less one, which is zero, so the single
  // page needs a plain 0.
  EXPECT_EQ(Pages().posList, std::vector<float>({0.f}));
  EndDragAt(0.f, 0.f);
  EXPECT_EQ(Pages().currentPageIndex, 0);
  EXPECT_FLOAT_EQ(Pages().targethorizontal, 0.f);
}

class ToggleExTest : public UiFixture {
 protected:
  // A toggle with a recoloured graphic (when `colours`) and an object pair, set up before its creation step.
  ToggleEx& Make(bool colours, bool isOn) {
    engine::SceneObject* o = engine::SceneObject::create("Toggle", ui().UIContent(), true);
    // Kept inactive while the components and lists are put together, so that ToggleEx starts up
    // with its lists filled once the object is switched on.
    o->setActive(false);
    auto* toggle = o->addComponent<engine::Toggle>();
    toggle->setIsOnWithoutNotify(isOn);
    graphic = o->addComponent<engine::Image>();
    on = engine::SceneObject::create("On", &o->transform(), true);
    off = engine::SceneObject::create("Off", &o->transform(), true);
    auto* ex = o->addComponent<ToggleEx>();
    // Without colours this list stays empty while the object pair is still added below.
    if (colours) ex->_colorGraphics.push_back({engine::Handle<engine::Graphic>(graphic), kOn, kOff});
    ex->_goActives.push_back(
        {engine::Handle<engine::SceneObject>(on), engine::Handle<engine::SceneObject>(off)});
    o->setActive(true);
    return *ex;
  }
  static constexpr engine::Color kOn{0.f, 1.f, 0.f, 1.f};
  static constexpr engine::Color kOff{0.5f, 0.5f, 0.5f, 1.f};
  engine::Image* graphic = nullptr;
  engine::SceneObject* on = nullptr;
  engine::SceneObject* off = nullptr;
};

TEST_F(ToggleExTest, FollowsTheToggleFromItsCreation) {
  ToggleEx& ex = Make(true, false);
  // The state is already applied at creation, before the toggle has changed even once.
  EXPECT_EQ(graphic->color(), kOff);
  EXPECT_FALSE(on->activeSelf());
  EXPECT_TRUE(off->activeSelf());
  ex.getComponent<engine::Toggle>()->setIsOn(true);
  EXPECT_EQ(graphic->color(), kOn);
  EXPECT_TRUE(on->activeSelf());
  EXPECT_FALSE(off->activeSelf());
}

TEST_F(ToggleExTest, WithoutColoursTheObjectsAreNeverSwitched) {
  ToggleEx& ex = Make(false, true);
  ex.getComponent<engine::Toggle>()->setIsOn(false);
  // Both objects stay active as they were made, at creation and after the change: with no coloured
  // graphic the pair is not touched.
  EXPECT_TRUE(on->activeSelf());
  EXPECT_TRUE(off->activeSelf());
}

}  // namespace
}  // namespace quarnfell_test
