// Groups, grids and fitters, the dirty marks that bring them up to date, and the rebuild passes.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/asset/Sprite.h"
#include "engine/asset/Texture2D.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayout.h"

namespace quarnfell_test {
namespace {

using engine::HorizontalLayout;
using engine::LayoutElement;
using engine::RectTransform;
using engine::SceneObject;
using engine::TextAnchor;
using engine::Vector2;

// These tests build small trees of rects under the canvas, let a step run the layout, and compare
// where the children ended up and how large they are. Positions are measured from the parent's
// top-left corner with y downward, so expected values read like a page whatever the pivots.
// Setters and tree changes mark a layout as out of date, and results are read after the next step,
// except where a rebuild is forced or the delay itself is tested. The last tests put components of
// their own into the passes.
class LayoutTest : public UiFixture {
 protected:
  // The child's rect from its parent's top-left corner: (left edge, top edge downward).
  static Vector2 topLeftOf(const SceneObject& child) {
    const RectTransform& rt = *child.rectTransform();
    engine::Rect parent = rt.parentRect();
    engine::Vector3 local = rt.localPosition();
    engine::Rect own = rt.rect();
    // Local y grows upward, so the distance down is the parent's top edge less the child's. With a
    // parent top at 300 and a child at local y 260 whose own top is 20 above its pivot, the result
    // is 300 - 280 = 20.
    return {local.x + own.xMin() - parent.xMin(), parent.yMax() - (local.y + own.yMax())};
  }
  static Vector2 sizeOf(const SceneObject& o) { return o.rectTransform()->rect().size(); }
  // Gives an object a preferred size that differs from its rect, so a test can tell which of the
  // two a group used. The element is returned for tests that switch it off later.
  static LayoutElement* prefer(SceneObject* o, float width, float height, float minWidth = -1.f) {
    auto* e = o->addComponent<LayoutElement>();
    e->setPreferredWidth(width);
    e->setPreferredHeight(height);
    e->setMinWidth(minWidth);
    return e;
  }
};

// The control and expand flags are applied to both axes alike, so a case that expands also shows
// its effect on the height of the 100 high row.
struct RowCase {
  const char* label;
  bool control;
  bool expand;
  TextAnchor alignment;
  bool reverse;
  float rowWidth;
  Vector2 a, b;          // top-left corners
  Vector2 sizeA, sizeB;  // sizes after the layout
};

class RowTest : public LayoutTest, public ::testing::WithParamInterface<RowCase> {};

// In the narrow row the preferred widths need 100 + 50 = 150 and the minimums 50 + 50 = 100, but
// 125 is there. Half of the missing 50 can be given, so A gets 50 + 0.5 x 50 = 75, and B, whose
// minimum equals its preferred width, stays at 50.
TEST_P(RowTest, HorizontalGroupPlacesItsChildren) {
  const RowCase& c = GetParam();
  SceneObject* row = makeRect("Row", canvas, {}, {c.rowWidth, 100.f});
  auto* group = row->addComponent<HorizontalLayout>();
  group->setChildControlWidth(c.control);
  group->setChildControlHeight(c.control);
  group->setChildForceExpandWidth(c.expand);
  group->setChildForceExpandHeight(c.expand);
  group->setChildAlignment(c.alignment);
  group->setReverseArrangement(c.reverse);
  // Own sizes are 50 and 70 wide and 40 high, preferred ones 100 and 50 wide and 30 high. No child
  // has the same width in both, so the sizes alone show whether the group took control.
  SceneObject* a = makeRect("A", row, {}, {50.f, 40.f});
  SceneObject* b = makeRect("B", row, {}, {70.f, 40.f});
  prefer(a, 100.f, 30.f, 50.f);
  prefer(b, 50.f, 30.f, 50.f);
  harness->step();
  EXPECT_EQ(topLeftOf(*a), c.a) << c.label;
  EXPECT_EQ(topLeftOf(*b), c.b) << c.label;
  EXPECT_EQ(sizeOf(*a), c.sizeA) << c.label;
  EXPECT_EQ(sizeOf(*b), c.sizeB) << c.label;
}

// Own widths sum to 120. Centred, the pair starts at (500 - 120) / 2 = 190 and (100 - 40) / 2 =
// 30. Expanded, the spare 380 is split into 190 each, making cells 240 and 260 wide: B's cell
// starts at 240, and centring puts A at (240 - 50) / 2 = 95 and B at 240 + (260 - 70) / 2 = 335.
// With control as well, the spare 350 over the preferred widths adds 175 to each, giving 275 and
// 225. Reversed, B comes first and A follows at 50.
INSTANTIATE_TEST_SUITE_P(Cases, RowTest,
                         ::testing::Values(RowCase{"own sizes, packed",
                                                   false,
                                                   false,
                                                   TextAnchor::UpperLeft,
                                                   false,
                                                   500.f,
                                                   {0, 0},
                                                   {50, 0},
                                                   {50, 40},
                                                   {70, 40}},
                                           RowCase{"own sizes, centred",
                                                   false,
                                                   false,
                                                   TextAnchor::MiddleCenter,
                                                   false,
                                                   500.f,
                                                   {190, 30},
                                                   {240, 30},
                                                   {50, 40},
                                                   {70, 40}},
                                           RowCase{"own sizes in expanded cells",
                                                   false,
                                                   true,
                                                   TextAnchor::UpperLeft,
                                                   false,
                                                   500.f,
                                                   {0, 0},
                                                   {240, 0},
                                                   {50, 40},
                                                   {70, 40}},
                                           RowCase{"centred in expanded cells",
                                                   false,
                                                   true,
                                                   TextAnchor::MiddleCenter,
                                                   false,
                                                   500.f,
                                                   {95, 30},
                                                   {335, 30},
                                                   {50, 40},
                                                   {70, 40}},
                                           RowCase{"preferred sizes",
                                                   true,
                                                   false,
                                                   TextAnchor::UpperLeft,
                                                   false,
                                                   500.f,
                                                   {0, 0},
                                                   {100, 0},
                                                   {100, 30},
                                                   {50, 30}},
                                           RowCase{"preferred plus equal shares",
                                                   true,
                                                   true,
                                                   TextAnchor::UpperLeft,
                                                   false,
                                                   500.f,
                                                   {0, 0},
                                                   {275, 0},
                                                   {275, 100},
                                                   {225, 100}},
                                           RowCase{"short of room: between min and preferred",
                                                   true,
                                                   false,
                                                   TextAnchor::UpperLeft,
                                                   false,
                                                   125.f,
                                                   {0, 0},
                                                   {75, 0},
                                                   {75, 30},
                                                   {50, 30}},
                                           RowCase{"reversed",
                                                   true,
                                                   false,
                                                   TextAnchor::UpperLeft,
                                                   true,
                                                   500.f,
                                                   {50, 0},
                                                   {0, 0},
                                                   {100, 30},
                                                   {50, 30}}));

TEST_F(LayoutTest, PaddingSpacingAndLeftOutChildren) {
  SceneObject* column = makeRect("Column", canvas, {}, {200.f, 600.f});
  auto* group = column->addComponent<engine::VerticalLayout>();
  // The first number is the left inset and the third the top one, which puts A at (10, 20).
  group->setPadding({10, 0, 20, 0});
  group->setSpacing(5.f);
  group->setChildForceExpandHeight(false);
  group->setChildForceExpandWidth(false);
  SceneObject* a = makeRect("A", column, {}, {50.f, 40.f});
  SceneObject* ignored = makeRect("Ignored", column, {300.f, 300.f}, {50.f, 40.f});
  // An ignored child keeps its place among the siblings but gets no slot, so the group must
  // neither move it nor leave a gap for it.
  ignored->addComponent<LayoutElement>()->setIgnoreLayout(true);
  // An inactive child takes no height and no spacing either. B's top is therefore 20 + 40 + 5 =
  // 65; with slots for both left-out children it would be 20 + 3 x 45 = 155.
  makeRect("Hidden", column, {}, {50.f, 40.f})->setActive(false);
  SceneObject* b = makeRect("B", column, {}, {50.f, 40.f});
  harness->step();
  EXPECT_EQ(topLeftOf(*a), Vector2(10.f, 20.f));
  EXPECT_EQ(topLeftOf(*b), Vector2(10.f, 65.f));
  EXPECT_EQ(ignored->rectTransform()->anchoredPosition(), Vector2(300.f, 300.f)) << "left where it was";
}

// Corners are listed in child order, not in reading order on the grid, so the first entry shows
// where filling starts. The count has no effect in the flexible cases: it is 2 there, yet three
// columns come out.
struct GridCase {
  const char* label;
  engine::GridCorner corner;
  engine::GridAxis axis;
  engine::GridConstraint constraint;
  int count;
  std::vector<Vector2> cells;  // top-left corners of the five children
};

class GridTest : public LayoutTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridTest, GridFillsFromItsCornerAlongItsAxis) {
  const GridCase& c = GetParam();
  // The cells are 100 wide by default with gaps of 10, so three need 320 and fit into 340, while a
  // fourth would need 430.
  SceneObject* grid = makeRect("Grid", canvas, {}, {340.f, 340.f});
  auto* layout = grid->addComponent<engine::GridLayout>();
  layout->setSpacing({10.f, 10.f});
  layout->setStartCorner(c.corner);
  layout->setStartAxis(c.axis);
  layout->setConstraint(c.constraint);
  layout->setConstraintCount(c.count);
  std::vector<SceneObject*> cells;
  // The children start at 1 x 1, so the 100 x 100 checked below can only come from the grid.
  for (int i = 0; i < 5; ++i) cells.push_back(makeRect("Cell" + std::to_string(i), grid, {}, {1.f, 1.f}));
  harness->step();
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(topLeftOf(*cells[i]), c.cells[i]) << c.label << " cell " << i;
    EXPECT_EQ(sizeOf(*cells[i]), Vector2(100.f, 100.f));
  }
}

using engine::GridAxis;
using engine::GridConstraint;
using engine::GridCorner;
// The start corner mirrors the order inside the block of cells, not the block's place. Three
// columns take 320, so from the right the first cell is at 2 x 110 = 220 and not flush with the
// grid's edge at 340. Two rows from below put the first row at 110 and the remaining two cells at
// 0. Five children in two columns make three rows, so going down first the fourth starts the
// second column. A fixed single row runs on past the edge, with its last cell at 440.
INSTANTIATE_TEST_SUITE_P(Cases, GridTest,
                         ::testing::Values(GridCase{"three fit across",
                                                    GridCorner::UpperLeft,
                                                    GridAxis::Horizontal,
                                                    GridConstraint::Flexible,
                                                    2,
                                                    {{0, 0}, {110, 0}, {220, 0}, {0, 110}, {110, 110}}},
                                           GridCase{"from the upper right",
                                                    GridCorner::UpperRight,
                                                    GridAxis::Horizontal,
                                                    GridConstraint::Flexible,
                                                    2,
                                                    {{220, 0}, {110, 0}, {0, 0}, {220, 110}, {110, 110}}},
                                           GridCase{"from the lower left",
                                                    GridCorner::LowerLeft,
                                                    GridAxis::Horizontal,
                                                    GridConstraint::Flexible,
                                                    2,
                                                    {{0, 110}, {110, 110}, {220, 110}, {0, 0}, {110, 0}}},
                                           GridCase{"two columns, down first",
                                                    GridCorner::UpperLeft,
                                                    GridAxis::Vertical,
                                                    GridConstraint::FixedColumnCount,
                                                    2,
                                                    {{0, 0}, {0, 110}, {0, 220}, {110, 0}, {110, 110}}},
                                           GridCase{"one row",
                                                    GridCorner::UpperLeft,
                                                    GridAxis::Horizontal,
                                                    GridConstraint::FixedRowCount,
                                                    1,
                                                    {{0, 0}, {110, 0}, {220, 0}, {330, 0}, {440, 0}}}));

TEST_F(LayoutTest, CellsOfNoWidthAllFitInOneCentredRow) {
  SceneObject* grid = makeRect("Grid", canvas, {}, {300.f, 300.f});
  auto* layout = grid->addComponent<engine::GridLayout>();
  // With no width and no gap, any number of cells fits across, a case in which dividing the room
  // by the cell's step would divide by zero.
  layout->setCellSize({0.f, 100.f});
  layout->setChildAlignment(TextAnchor::MiddleCenter);
  std::vector<SceneObject*> cells;
  for (int i = 0; i < 3; ++i) cells.push_back(makeRect("Cell" + std::to_string(i), grid));
  harness->step();
  for (SceneObject* cell : cells) {
    // All three cells share the middle, x 300 / 2 = 150 and y (300 - 100) / 2 = 100. One cell to a
    // row would instead have filled the height with tops at 0, 100 and 200.
    EXPECT_EQ(topLeftOf(*cell), Vector2(150.f, 100.f));
    EXPECT_EQ(sizeOf(*cell), Vector2(0.f, 100.f));
  }
}

TEST_F(LayoutTest, AFitterTakesItsGridsOrItsTextsPreferredSize) {
  // Both fitted objects start at 10 x 10, far from their expected sizes, so a fitter that did
  // nothing would be noticed.
  SceneObject* grid = makeRect("Grid", canvas, {}, {10.f, 10.f});
  auto* layout = grid->addComponent<engine::GridLayout>();
  layout->setSpacing({10.f, 10.f});
  layout->setConstraint(GridConstraint::FixedColumnCount);
  layout->setConstraintCount(2);
  auto* fitter = grid->addComponent<engine::ContentSizeFitter>();
  fitter->setHorizontalFit(engine::FitMode::PreferredSize);
  fitter->setVerticalFit(engine::FitMode::PreferredSize);
  for (int i = 0; i < 5; ++i) makeRect("Cell" + std::to_string(i), grid);
  SceneObject* label = makeRect("Label", canvas, {}, {10.f, 10.f});
  auto* text = label->addComponent<engine::Text>();
  text->setFontSize(20);
  text->setText("Hello");
  auto* labelFit = label->addComponent<engine::ContentSizeFitter>();
  labelFit->setHorizontalFit(engine::FitMode::PreferredSize);
  labelFit->setVerticalFit(engine::FitMode::PreferredSize);
  harness->step();
  // Two columns are 2 x 100 + 10 = 210 wide, and five cells need three rows, 3 x 100 + 2 x 10 =
  // 320 high.
  EXPECT_EQ(sizeOf(*grid), Vector2(210.f, 320.f));
  EXPECT_EQ(sizeOf(*label), Vector2(5 * 0.55f * 20.f, 1.15f * 20.f));
  text->setText("Hello\nthere");
  EXPECT_EQ(sizeOf(*label), Vector2(5 * 0.55f * 20.f, 1.15f * 20.f)) << "the rebuild waits for phase 11";
  harness->step();
  // Both lines have five characters, so the width stays at 55 and only the height doubles, to 46.
  EXPECT_EQ(sizeOf(*label), Vector2(5 * 0.55f * 20.f, 2 * 1.15f * 20.f));
  // The text has a minimum width of 0, so fitting to the minimum collapses the label although its
  // text is unchanged.
  labelFit->setHorizontalFit(engine::FitMode::MinSize);
  harness->step();
  EXPECT_EQ(sizeOf(*label).x, 0.f);
}

TEST_F(LayoutTest, ChangesToTheChildrenMarkTheGroup) {
  SceneObject* column = makeRect("Column", canvas, {}, {200.f, 600.f});
  auto* group = column->addComponent<engine::VerticalLayout>();
  // With expansion on, the spare height of the 600 high column would be shared out between the
  // children, and the tops would no longer be plain sums of 40.
  group->setChildForceExpandHeight(false);
  SceneObject* a = makeRect("A", column, {}, {50.f, 40.f});
  SceneObject* b = makeRect("B", column, {}, {50.f, 40.f});
  harness->step();
  EXPECT_EQ(topLeftOf(*b).y, 40.f);

  SceneObject* c = makeRect("C", column, {}, {50.f, 40.f});
  harness->step();
  EXPECT_EQ(topLeftOf(*c).y, 80.f) << "a child added";
  // A stays inactive from here to the end of the test, so B and C are the only children placed in
  // the later checks.
  a->setActive(false);
  harness->step();
  EXPECT_EQ(topLeftOf(*b).y, 0.f) << "a child deactivated";
  // The order becomes C, A, B, and with A left out B follows directly after C at 40.
  c->transform().setAsFirstSibling();
  harness->step();
  EXPECT_EQ(topLeftOf(*c).y, 0.f) << "a sibling moved";
  EXPECT_EQ(topLeftOf(*b).y, 40.f);
  group->setSpacing(10.f);
  harness->step();
  EXPECT_EQ(topLeftOf(*b).y, 50.f) << "the spacing changed";
  // The group that loses the child must be marked, not just the new parent. B is then the only
  // active child left and moves up to the top.
  c->transform().setParent(&canvas->transform());
  harness->step();
  EXPECT_EQ(topLeftOf(*b).y, 0.f) << "a child moved away";
}

TEST_F(LayoutTest, ADeepChangeRebuildsFromTheTopOfTheChain) {
  // Column (vertical, fitted) > Row (horizontal) > Label (text): the label's text drives the column's size.
  SceneObject* column = makeRect("Column", canvas, {}, {10.f, 10.f});
  auto* vertical = column->addComponent<engine::VerticalLayout>();
  // Control is on in both groups so that the label's preferred size is what counts on the way up
  // and what is handed out on the way down. Without it, children keep their own rect sizes, as in
  // the first row cases.
  vertical->setChildControlWidth(true);
  vertical->setChildControlHeight(true);
  auto* fit = column->addComponent<engine::ContentSizeFitter>();
  fit->setHorizontalFit(engine::FitMode::PreferredSize);
  fit->setVerticalFit(engine::FitMode::PreferredSize);
  SceneObject* row = makeRect("Row", column);
  auto* horizontal = row->addComponent<HorizontalLayout>();
  horizontal->setChildControlWidth(true);
  horizontal->setChildControlHeight(true);
  auto* text = makeRect("Label", row)->addComponent<engine::Text>();
  text->setFontSize(10);
  text->setHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
  text->setText("ab");
  harness->step();
  // Two characters at size 10 are 2 x 0.55 x 10 = 11 wide; the four below make 22. The float
  // comparison allows for rounding in these products.
  EXPECT_FLOAT_EQ(sizeOf(*column).x, 11.f);
  text->setText("abcd");
  // No step comes between the new text and the checks, so the forced call alone must measure the
  // label and then size column, row and label.
  engine::LayoutRebuilder::forceRebuildLayoutImmediate(*column->rectTransform());
  EXPECT_FLOAT_EQ(sizeOf(*column).x, 22.f) << "at once when forced";
  EXPECT_FLOAT_EQ(sizeOf(*row).x, 22.f);
  EXPECT_FLOAT_EQ(sizeOf(text->sceneObject()).x, 22.f);
}

// At 50 pixels per unit each pixel counts double, so 64 x 32 becomes 128 x 64. The borders are
// added in pairs, 4 + 6 across and 2 + 8 upward, and doubled too, which gives 20 both ways.
TEST_F(LayoutTest, AnImageIsNativeSizedFromItsSpriteAndPrefersThatSize) {
  auto texture = std::make_shared<engine::Texture2D>(64, 32);
  auto* image = makeRect("Icon", canvas)->addComponent<engine::Image>();
  image->setSprite(
      engine::Sprite::create(texture, {0.f, 0.f, 64.f, 32.f}, {0.5f, 0.5f}, 50.f, {4.f, 2.f, 6.f, 8.f}));
  // The native size is written directly, so it can be read without a step.
  image->setNativeSize();
  EXPECT_EQ(image->rectTransform().sizeDelta(), Vector2(128.f, 64.f)) << "pixels x 100 / pixels per unit";
  EXPECT_EQ(image->preferredWidth(), 128.f);
  image->setType(engine::ImageType::Sliced);
  EXPECT_EQ(image->preferredWidth(), 20.f) << "a sliced image prefers its borders";
  EXPECT_EQ(image->preferredHeight(), 20.f);
  image->setSprite(nullptr);
  // Without a sprite there is no size to take, so the rect keeps its last one, while the preferred
  // width does fall to 0.
  image->setNativeSize();
  EXPECT_EQ(image->rectTransform().sizeDelta(), Vector2(128.f, 64.f)) << "nothing without a sprite";
  EXPECT_EQ(image->preferredWidth(), 0.f);
}

// A game component taking part in the passes through the interfaces alone.
class FixedWidth : public engine::Behaviour, public engine::LayoutSource {
 public:
  // The one value this source supplies; the rest of the interface is left to its defaults.
  float preferredWidth() const override { return 123.f; }
};

TEST_F(LayoutTest, GameComponentsJoinThePasses) {
  SceneObject* row = makeRect("Row", canvas, {}, {500.f, 100.f});
  auto* group = row->addComponent<HorizontalLayout>();
  group->setChildControlWidth(true);
  // Otherwise the single child would be stretched over the whole 500 and its preferred width could
  // not be read from the result.
  group->setChildForceExpandWidth(false);
  SceneObject* a = makeRect("A", row);
  a->addComponent<FixedWidth>();
  harness->step();
  EXPECT_EQ(sizeOf(*a).x, 123.f);
  // 60 is smaller than 123, so a group that took the largest value of all sources would fail here.
  auto* element = prefer(a, 60.f, -1.f);
  harness->step();
  EXPECT_EQ(sizeOf(*a).x, 60.f) << "a layout element has the higher priority";
  // A disabled element drops out of the choice, and switching it off must also mark the row, since
  // nothing else changes before the step.
  element->setEnabled(false);
  harness->step();
  EXPECT_EQ(sizeOf(*a).x, 123.f);
}

// Marks another root from its own pass, so two of them would rebuild each other forever.
class MarksOther : public engine::UiBehaviour, public engine::LayoutController {
 public:
  // May stay null, in which case the pass is counted but marks nothing.
  RectTransform* other = nullptr;
  int runs = 0;
  void setLayoutHorizontal() override {
    ++runs;
    // This mark is made while a pass is running, so the other root becomes due again before the
    // work is finished.
    if (other) engine::LayoutRebuilder::markLayoutForRebuild(*other);
  }
  void setLayoutVertical() override {}
  // The component leaves its children alone and is there for its own pass.
  bool controlsChildren() const override { return false; }
};

TEST_F(LayoutTest, RootsThatKeepMarkingEachOtherAreCutOff) {
  auto* first = makeRect("First", canvas)->addComponent<MarksOther>();
  auto* second = makeRect("Second", canvas)->addComponent<MarksOther>();
  // The pointers form a ring: the first root's pass marks the second, whose pass marks the first
  // again. One mark from outside is enough to start it.
  first->other = &second->rectTransform();
  second->other = &first->rectTransform();
  engine::LayoutRebuilder::markLayoutForRebuild(first->rectTransform());
  harness->step();
  // The upper bound on the runs would also hold if no pass had run at all, so the warning is what
  // shows that the ring was entered and then cut.
  EXPECT_TRUE(engine::Log::contains("keep marking each other", engine::LogLevel::Warning));
  EXPECT_LE(first->runs + second->runs, 9);
}

}  // namespace
}  // namespace quarnfell_test
