// The recycling list of the gallery: six rows of 100 with gaps of 5 in a 520-high viewport.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "WidgetFixture.h"
#include "core/Timer.h"
#include "engine/time/Time.h"
#include "ui/ScrollRectEx.h"

namespace quarnfell_test {
namespace {

// Drives the gallery's list and reads back its rows and content. Rows repeat every 105 units, and
// n cells are 100n + 5(n - 1) high, so six cells make 625.
class ScrollRectExTest : public WidgetFixture {
 protected:
  ScrollRectEx& List() { return *Get<ScrollRectEx>("List"); }
  engine::RectTransform& Content() { return *List()._content.get(); }
  float ContentHeight() { return Content().rect().height; }
  float ContentY() { return Content().anchoredPosition().y; }

  std::vector<GalleryRow*> Rows() {
    std::vector<GalleryRow*> rows;
    for (const auto& handle : List().Items()) rows.push_back(static_cast<GalleryRow*>(handle.get()));
    return rows;
  }
  std::vector<int> Indices() {
    std::vector<int> out;
    // An empty handle shows up as -1000, which no expected range contains, so the comparison fails
    // instead of crashing.
    for (GalleryRow* row : Rows()) out.push_back(row ? row->Index() : -1000);
    return out;
  }
  // Recycling changes a row's index but not its slot in Items(), so after a scroll the indices
  // must be sorted before they are compared with a range.
  std::vector<int> SortedIndices() {
    std::vector<int> out = Indices();
    std::sort(out.begin(), out.end());
    return out;
  }
  static std::vector<int> Range(int first, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(first + i);
    return out;
  }
  int ContentChildren() { return Content().childCount(); }
  // One row's travel, dragged slowly and held before release so nothing flings on.
  void DragUp(float units) { Swipe(PointOf("List"), {0.f, units}, 20, 60); }
  // The list's invariants after any step.
  void ExpectConsistent() {
    // The content holds cells only up to the last row in use: at Index 1 that is 7 cells, or 700 +
    // 30 = 730 units. The set drops duplicates, so a smaller set means two rows show the same
    // item.
    const ScrollRectEx& list = List();
    EXPECT_EQ(list.DataCount(), list.Index() + list.viewCount);
    const int cells = list.DataCount();
    EXPECT_FLOAT_EQ(ContentHeight(), static_cast<float>(100 * cells + 5 * (cells - 1)));
    std::vector<int> sorted = SortedIndices();
    EXPECT_EQ(std::set<int>(sorted.begin(), sorted.end()).size(), sorted.size()) << "two rows share an index";
  }
};

TEST_F(ScrollRectExTest, TwentyItemsStartWithSixRowsAndGrowOneCellPerRowScrolled) {
  List().UpdateContne(20);
  EXPECT_EQ(Indices(), Range(0, 6));
  EXPECT_FLOAT_EQ(ContentHeight(), 625.f);
  for (GalleryRow* row : Rows())
    EXPECT_FLOAT_EQ(row->sceneObject().rectTransform()->anchoredPosition().y, -105.f * row->Index());
  h->step();
  EXPECT_EQ(ContentChildren(), 6);

  // 110 units is just over the 105 of one row and its gap, so exactly one row is recycled.
  DragUp(110.f);
  EXPECT_NEAR(ContentY(), 110.f, 5.f);
  EXPECT_EQ(List().Index(), 1);
  EXPECT_FLOAT_EQ(ContentHeight(), 730.f);
  // The row that left the top took the next index and moved below the others.
  EXPECT_EQ(Rows()[0]->Index(), 6);
  // Item 6 sits at -105 x 6 = -630.
  EXPECT_FLOAT_EQ(Rows()[0]->sceneObject().rectTransform()->anchoredPosition().y, -630.f);
  EXPECT_EQ(SortedIndices(), Range(1, 6));
  ExpectConsistent();
}

TEST_F(ScrollRectExTest, AFlingIsCaughtUpOneCellPerFrameAndEndsConsistent) {
  List().UpdateContne(20);
  // Six frames and no hold before release, unlike DragUp, so the list keeps moving by itself.
  Swipe(PointOf("List"), {0.f, 700.f}, 6);
  int largestStep = 0;
  // Taken after the swipe, so only growth in the frames below is measured.
  int lastCells = List().DataCount();
  for (int frame = 0; frame < 240; ++frame) {
    h->step();
    largestStep = std::max(largestStep, std::abs(List().DataCount() - lastCells));
    lastCells = List().DataCount();
    ExpectConsistent();
  }
  EXPECT_LE(largestStep, 1) << "the content grew by more than a cell in one frame";
  // Guards against a fling too weak to test anything: the rows must have moved on by more than
  // three items.
  EXPECT_GT(List().Index(), 3);
  // Past the last full window the rows stay on the last six items.
  EXPECT_EQ(List().Index(), std::min(List().GetPosIndex(), 20 - 6))
      << "the rows have caught up with the view";
  EXPECT_EQ(SortedIndices(), Range(List().Index(), 6));
  // Twenty cells are 2000 + 19 x 5 = 2095 high, the most the content may reach.
  EXPECT_LE(ContentHeight(), 2095.f);
}

TEST_F(ScrollRectExTest, TenThousandItemsKeepSixRows) {
  List().UpdateContne(10000);
  for (int fling = 0; fling < 4; ++fling) {
    Swipe(PointOf("List"), {0.f, 900.f}, 4);
    h->runFor(1.f);
  }
  EXPECT_EQ(ContentChildren(), 6);
  EXPECT_EQ(Rows().size(), 6u);
  // Beyond 6 means that all six starting items have been left behind, so every row has been
  // reused.
  EXPECT_GT(List().Index(), 6);
  EXPECT_EQ(SortedIndices(), Range(List().Index(), 6));
}

TEST_F(ScrollRectExTest, FewerItemsThanRowsMakeOnlyThoseRowsAndIgnoreScrolling) {
  List().UpdateContne(3);
  h->step();
  EXPECT_EQ(Indices(), Range(0, 3));
  EXPECT_EQ(ContentChildren(), 3);
  // The content is never less than six cells high here, even though only three rows exist.
  EXPECT_FLOAT_EQ(ContentHeight(), 625.f);
  DragUp(110.f);
  EXPECT_EQ(SortedIndices(), Range(0, 3));
  EXPECT_FLOAT_EQ(ContentHeight(), 625.f);
}

TEST_F(ScrollRectExTest, NoItemsLeaveTheTemplateRowAsItWas) {
  List().UpdateContne(20);
  DragUp(110.f);
  GalleryRow* templateRow = Rows()[0];
  // The drag has recycled the template row, so it holds 6 rather than its starting 0. That makes
  // an unwanted reset visible below.
  const int staleIndex = templateRow->Index();
  const size_t calls = templateRow->shown.size();
  List().UpdateContne(0);
  h->step();
  EXPECT_TRUE(List().Items().empty());
  // The template object stays in the content although Items() no longer lists it.
  EXPECT_EQ(ContentChildren(), 1);
  EXPECT_EQ(templateRow->Index(), staleIndex);
  EXPECT_EQ(templateRow->shown.size(), calls) << "no row is re-indexed";
  EXPECT_FLOAT_EQ(ContentHeight(), 625.f);
}

TEST_F(ScrollRectExTest, ARebuildDestroysTheOldCopiesAndStartsAgainAtTheTemplate) {
  List().UpdateContne(20);
  // 220 units pass two rows (210), so the rebuild starts from a list that is scrolled and out of
  // order.
  DragUp(220.f);
  engine::SceneObject* templateObject = &Rows()[0]->sceneObject();
  List().UpdateContne(8);
  // The old copies are counted only after a frame, when their destruction has taken effect.
  h->step();
  EXPECT_EQ(ContentChildren(), 6);
  EXPECT_EQ(&Rows()[0]->sceneObject(), templateObject);
  EXPECT_EQ(Indices(), Range(0, 6));
  EXPECT_FLOAT_EQ(ContentY(), 0.f);
}

// A jump and the first item it should show. With 20 items the first row can be at most 20 - 6 =
// 14, so a jump to 18 stops there; a jump to 5 puts the content at 5 x 105 = 525.
struct JumpCase {
  int count;
  int index;
  int first;
  float contentY;  // -1: where the content's end meets the viewport's end
};

TEST_F(ScrollRectExTest, JumpsPlaceRowsAndContent) {
  const JumpCase cases[] = {
      {20, 18, 14, -1.f},
      {20, 5, 5, 525.f},
      {20, 0, 0, 0.f},
      // Fewer items than rows: the jump's rows still start at item 0.
      {3, 1, 0, -1.f},
  };
  for (const JumpCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.count << " items, jump to " << c.index);
    List().UpdateContne(c.count);
    List().SetToIndex(c.index, 0);
    const int rows = std::min(c.count, 6);
    EXPECT_EQ(Indices(), Range(c.first, rows));
    EXPECT_EQ(List().Index(), c.first);
    // The cell count stays at six or more even when there are only three items.
    EXPECT_EQ(List().DataCount(), 6 + c.first);
    // The end position follows from the height: 2095 - 520 = 1575 for the jump to 18, and 625 -
    // 520 = 105 for three items.
    const float expected = c.contentY >= 0.f ? c.contentY : ContentHeight() - 520.f;
    EXPECT_FLOAT_EQ(ContentY(), expected);
    h->step();
  }
}

TEST_F(ScrollRectExTest, AnAnimatedJumpRunsOnUnscaledTimeAndListensAgainAfterwards) {
  List().UpdateContne(20);
  int called = 0;
  // Stops scaled time, so the jump can finish only if it runs on unscaled time.
  engine::Time::setTimeScale(0.f);
  List().SetIndexAnim(
      10, 0, [&] { ++called; }, 0.3f, engine::Ease::Linear);
  // The rows take their new items at once; only the content's travel is animated.
  EXPECT_EQ(SortedIndices(), Range(10, 6));
  // The two waits straddle the 0.3 s duration: no callback at 0.2 s, exactly one by 0.4 s.
  h->runFor(0.2f);
  EXPECT_EQ(called, 0);
  h->runFor(0.2f);
  EXPECT_EQ(called, 1);
  EXPECT_FLOAT_EQ(ContentY(), 1050.f);
  EXPECT_EQ(List().Index(), 10);
  engine::Time::setTimeScale(1.f);
  // From 1050 the drag leads to about 1160, which is past 11 x 105 = 1155, so the index moves on
  // by one only if scrolling is heard again.
  DragUp(110.f);
  EXPECT_EQ(List().Index(), 11) << "the list listens to its scroll view again";
  ExpectConsistent();
}

}  // namespace
}  // namespace quarnfell_test
