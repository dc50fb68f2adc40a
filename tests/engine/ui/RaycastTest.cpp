// What a touch hits: nested canvases and sorting overrides, raycasters, masks and rect clips, canvas
// groups, alpha thresholds, blockers and the sort order of raycastAll.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/TempAssets.h"
#include "engine/asset/Sprite.h"
#include "engine/asset/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectClip.h"
#include "engine/ui/UiSystem.h"

namespace quarnfell_test {
namespace {

using engine::Canvas;
using engine::CanvasGroup;
using engine::SceneObject;
using engine::Vector2;

class RaycastTest : public UiFixture {
 protected:
  // This is a real tap, not a query: whatever lies under the point also gets its pointer events.
  // The result is the path of the object hit, or an empty string when nothing is.
  std::string hitAt(Vector2 anchored) { return harness->tapAt(screenAt(anchored)).hitPath; }
};

struct NestedCase {
  const char* label;
  // Decides whether order has any effect. The first case sets order 9 without the override and
  // still expects Outer.
  bool overrideSorting;
  int order;
  bool raycaster;
  // Switched off in the last case, so that nothing else lies under the point and an untouchable
  // Inner shows up as an empty path.
  bool outerActive;
  const char* expected;
};

class NestedCanvasTest : public RaycastTest, public ::testing::WithParamInterface<NestedCase> {};

TEST_P(NestedCanvasTest, OrderAndRaycasterDecideTheHit) {
  const NestedCase& c = GetParam();
  // The nested canvas comes first in sibling order, so without an override the later Outer is on top.
  SceneObject* nested = makeRect("Nested", canvas, {}, {400.f, 400.f});
  auto* nestedCanvas = nested->addComponent<Canvas>();
  nestedCanvas->setOverrideSorting(c.overrideSorting);
  nestedCanvas->setSortingOrder(c.order);
  // The raycaster of the root does not reach into a nested canvas. Without one of its own, Inner
  // cannot be hit, whatever its sorting order.
  if (c.raycaster) nested->addComponent<engine::UiRaycaster>();
  makeTarget("Inner", nested);
  makeTarget("Outer", canvas)->setActive(c.outerActive);
  harness->step();
  EXPECT_EQ(hitAt({0.f, 0.f}), c.expected) << c.label;
}

// Orders 1 and -1 put the nested canvas on either side of the root. The fourth case lifts Inner
// above Outer yet leaves out the raycaster, so the touch passes through to Outer.
INSTANTIATE_TEST_SUITE_P(
    Cases, NestedCanvasTest,
    ::testing::Values(NestedCase{"no override: draw order", false, 9, true, true, "Canvas/Outer"},
                      NestedCase{"override above the root", true, 1, true, true, "Canvas/Nested/Inner"},
                      NestedCase{"override below the root", true, -1, true, true, "Canvas/Outer"},
                      NestedCase{"above, but no raycaster", true, 1, false, true, "Canvas/Outer"},
                      NestedCase{"no raycaster: untouchable", false, 0, false, false, ""}));

// Depth is the place of a graphic in a walk that visits a parent before its children. A, B and C
// get 0, 1 and 2. Lifted and Plain have no graphic and use up no number. D starts again at 0 under
// the overriding canvas, and E carries on with 3.
TEST_F(RaycastTest, DepthCountsDrawnGraphicsInPreOrderPerSortingCanvas) {
  auto* a = makeTarget("A", canvas)->getComponent<engine::Image>();
  SceneObject* b = makeTarget("B", canvas);
  auto* c = makeTarget("C", b)->getComponent<engine::Image>();
  SceneObject* lifted = makeRect("Lifted", canvas);
  lifted->addComponent<Canvas>()->setOverrideSorting(true);
  auto* d = makeTarget("D", lifted)->getComponent<engine::Image>();
  SceneObject* plain = makeRect("Plain", canvas);
  plain->addComponent<Canvas>();  // no override: its graphics count in the root's order
  auto* e = makeTarget("E", plain)->getComponent<engine::Image>();
  auto* hidden = makeTarget("Hidden", canvas)->getComponent<engine::Image>();
  // An inactive graphic reads -1 and leaves no hole in the numbering of the others.
  hidden->sceneObject().setActive(false);
  EXPECT_EQ(a->depth(), 0);
  EXPECT_EQ(b->getComponent<engine::Image>()->depth(), 1);
  EXPECT_EQ(c->depth(), 2);
  EXPECT_EQ(d->depth(), 0);
  EXPECT_EQ(e->depth(), 3);
  EXPECT_EQ(hidden->depth(), -1);
  // With B last, the walk goes A, E, B, C, so E drops to 1 and C, which moves along with its
  // parent, rises to 3. No step lies between the move and the checks, so the new numbers must be
  // there at once.
  b->transform().setAsLastSibling();
  EXPECT_EQ(a->depth(), 0);
  EXPECT_EQ(e->depth(), 1);
  EXPECT_EQ(c->depth(), 3) << "a sibling move renumbers";
}

struct ClipCase {
  const char* label;
  // Chooses which of the two clipping components the frame gets: a Mask when true, a RectClip when
  // false.
  bool useMask;
  bool clipEnabled;
  Vector2 at;
  const char* expected;
};

class ClipTest : public RaycastTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(ClipTest, HitsOutsideAClippingAncestorFallThrough) {
  const ClipCase& c = GetParam();
  makeTarget("Under", canvas, {}, {600.f, 600.f});
  SceneObject* frame = makeRect("Frame", canvas, {}, {100.f, 100.f});
  engine::Behaviour* clip = nullptr;
  if (c.useMask) {
    // The mask gets an Image beside it, which would itself lie under the point. Taken out of
    // raycasts, it cannot be the hit, so the result is either Wide or Under.
    frame->addComponent<engine::Image>()->setRaycastTarget(false);
    clip = frame->addComponent<engine::Mask>();
  } else {
    clip = frame->addComponent<engine::RectClip>();
  }
  clip->setEnabled(c.clipEnabled);
  // Holder is larger than the frame and has no graphic. It puts one level between the clipping
  // object and the target, so the clip has to be found further up than the direct parent.
  SceneObject* holder = makeRect("Holder", frame, {}, {400.f, 400.f});
  // Wide reaches from -200 to 200 across, the frame only from -50 to 50. A point at 150 is on Wide
  // but outside the frame, so it hits Wide only while the clip is off; -40 is inside both.
  makeTarget("Wide", holder, {}, {400.f, 100.f});
  harness->step();
  EXPECT_EQ(hitAt(c.at), c.expected) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClipTest,
    ::testing::Values(ClipCase{"mask, inside", true, true, {0.f, 0.f}, "Canvas/Frame/Holder/Wide"},
                      ClipCase{"mask, outside", true, true, {150.f, 0.f}, "Canvas/Under"},
                      ClipCase{"mask off", true, false, {150.f, 0.f}, "Canvas/Frame/Holder/Wide"},
                      ClipCase{"clip, inside", false, true, {-40.f, 0.f}, "Canvas/Frame/Holder/Wide"},
                      ClipCase{"clip, outside", false, true, {-150.f, 0.f}, "Canvas/Under"},
                      ClipCase{"clip off", false, false, {-150.f, 0.f}, "Canvas/Frame/Holder/Wide"}));

struct GroupCase {
  const char* label;
  bool parentBlocks;
  // A disabled group has no say: with parentBlocks false and the group off, Front is still hit.
  bool parentEnabled;
  bool childGroup;
  bool childIgnoresParents;
  const char* expected;
};

class GroupHitTest : public RaycastTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GroupHitTest, BlocksRaycastsUpToAnIgnoringGroup) {
  const GroupCase& c = GetParam();
  makeTarget("Back", canvas);
  SceneObject* panel = makeRect("Panel", canvas);
  auto* group = panel->addComponent<CanvasGroup>();
  group->setBlocksRaycasts(c.parentBlocks);
  group->setEnabled(c.parentEnabled);
  SceneObject* front = makeTarget("Front", panel);
  // The child group leaves its own blocking at the default. Merely having it changes nothing,
  // since the parent's setting still applies; only ignoring the parent groups brings Front back.
  if (c.childGroup) front->addComponent<CanvasGroup>()->setIgnoreParentGroups(c.childIgnoresParents);
  harness->step();
  EXPECT_EQ(hitAt({0.f, 0.f}), c.expected) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GroupHitTest,
    ::testing::Values(GroupCase{"blocking", true, true, false, false, "Canvas/Panel/Front"},
                      GroupCase{"not blocking", false, true, false, false, "Canvas/Back"},
                      GroupCase{"disabled group", false, false, false, false, "Canvas/Panel/Front"},
                      GroupCase{"child group keeps the chain", false, true, true, false, "Canvas/Back"},
                      GroupCase{"child group ignores its parents", false, true, true, true,
                                "Canvas/Panel/Front"}));

struct AlphaCase {
  const char* label;
  // At 0 the alpha is not tested, so a clear texel is hit as well. Above 1 no texel can pass,
  // which the case with 1.5 shows.
  float threshold;
  bool preserveAspect;
  Vector2 at;
  const char* expected;
};

class AlphaHitTest : public RaycastTest, public ::testing::WithParamInterface<AlphaCase> {};

TEST_P(AlphaHitTest, TheTexelUnderThePointDecides) {
  const AlphaCase& c = GetParam();
  makeTarget("Under", canvas, {}, {600.f, 600.f});
  // A 4 x 4 sprite: the left half clear, the right half opaque.
  auto texture = std::make_shared<engine::Texture2D>(4, 4);
  // Columns 0 and 1 get alpha 0, columns 2 and 3 alpha 1, the same in each row, so only the
  // horizontal position matters.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) texture->setPixel(x, y, engine::Color(1.f, 1.f, 1.f, x < 2 ? 0.f : 1.f));
  // Stretched over 200, each column is 50 wide. The point at -50 falls on the clear half and 50 on
  // the opaque half.
  auto* image = makeTarget("Icon", canvas, {}, {200.f, 100.f})->getComponent<engine::Image>();
  image->setSprite(engine::Sprite::whole(texture));
  image->setAlphaHitThreshold(c.threshold);
  // Keeping the aspect draws the square sprite as 100 x 100 in the middle, from -50 to 50. The
  // point at 30 is then (30 + 50) / 100 = 0.8 of the way across, in opaque column 3. The point at
  // 80 is inside the rect but off the drawn sprite, so the touch goes to Under.
  image->setPreserveAspect(c.preserveAspect);
  harness->step();
  EXPECT_EQ(hitAt(c.at), c.expected) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AlphaHitTest,
    ::testing::Values(AlphaCase{"no threshold, clear texel", 0.f, false, {-50.f, 0.f}, "Canvas/Icon"},
                      AlphaCase{"clear texel", 0.5f, false, {-50.f, 0.f}, "Canvas/Under"},
                      AlphaCase{"opaque texel", 0.5f, false, {50.f, 0.f}, "Canvas/Icon"},
                      AlphaCase{"opaque, inside the kept aspect", 0.5f, true, {30.f, 0.f}, "Canvas/Icon"},
                      AlphaCase{"outside the kept aspect", 0.5f, true, {80.f, 0.f}, "Canvas/Under"},
                      AlphaCase{"above every alpha", 1.5f, false, {50.f, 0.f}, "Canvas/Under"}));

TEST_F(RaycastTest, AFullScreenBlockerSwallowsEveryTouch) {
  SceneObject* buttonObject = makeTarget("Button", canvas);
  auto* button = buttonObject->addComponent<engine::Button>();
  int clicks = 0;
  button->onClick.addListener([&] { ++clicks; });
  // Made after the button under the same parent, so it is drawn on top and is met first by a
  // touch.
  SceneObject* blocker = makeRect("Blocker", canvas);
  // Anchors at opposite corners with a size delta of zero make the rect as large as its parent,
  // whatever size that is.
  blocker->rectTransform()->setAnchorMin({0.f, 0.f});
  blocker->rectTransform()->setAnchorMax({1.f, 1.f});
  blocker->rectTransform()->setSizeDelta({0.f, 0.f});
  // A fully clear colour does not take the image out of raycasts; it still stops the touch.
  blocker->addComponent<engine::Image>()->setColor(engine::Color::clear());
  harness->step();

  auto covered = harness->tap("Canvas/Button");
  // Swallowed here means that something was hit but nothing handles the press: the hit path names
  // the blocker, while the handler path is empty.
  EXPECT_TRUE(covered.swallowed);
  EXPECT_EQ(covered.hitPath, "Canvas/Blocker");
  EXPECT_EQ(covered.handlerPath, "");
  EXPECT_EQ(clicks, 0);
  // These are plain screen pixels, with no screenAt, close to two opposite corners, to show that
  // the blocker covers more than the middle.
  for (Vector2 corner : {Vector2(1.f, 1.f), Vector2(1079.f, 1919.f)}) {
    auto atCorner = harness->tapAt(corner);
    EXPECT_TRUE(atCorner.swallowed);
    EXPECT_EQ(atCorner.hitPath, "Canvas/Blocker");
  }

  blocker->setActive(false);
  auto open = harness->tap("Canvas/Button");
  EXPECT_FALSE(open.swallowed);
  EXPECT_EQ(open.clickedPath, "Canvas/Button");
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(events.back() == "Button:exit");
}

TEST_F(RaycastTest, TappingAMissingOrInactiveTargetReportsIt) {
  makeTarget("Hidden", canvas)->setActive(false);
  for (const char* path : {"Canvas/Nowhere", "Canvas/Hidden"}) {
    // Cleared for each path, since otherwise the error from the first tap would satisfy the check
    // for the second.
    engine::Log::clearRecorded();
    auto result = harness->tap(path);
    // A tap that never finds its target also counts as swallowed. The empty hit path tells it
    // apart from one that a blocker took.
    EXPECT_TRUE(result.swallowed) << path;
    EXPECT_EQ(result.hitPath, "") << path;
    EXPECT_TRUE(engine::Log::contains("is missing or inactive", engine::LogLevel::Error)) << path;
  }
  EXPECT_TRUE(events.empty());
}

class SortingLayerTest : public RaycastTest {
 protected:
  // Writes the layer list and then hands over its folder as the assets root. It uses the files
  // member, so it can only be called once the fixture is fully constructed.
  engine::testing::HarnessOptions options() const override {
    // The position in this list is the rank of the layer: Default is 0 and Top is 2, the number
    // checked on the first result.
    files.write("SortingLayers.json", R"(["Default", "Effects", "Top"])");
    engine::testing::HarnessOptions o;
    o.assetsRoot = files.root();
    return o;
  }
  TempAssets files;
};

TEST_F(SortingLayerTest, ResultsSortByLayerThenOrderThenDepth) {
  struct Root {
    const char* name;
    const char* layer;
    int order;
  };
  // Layered has the lowest order, -3, but comes first because its layer outranks Default. The
  // layer of Unknown is not in the list, and it sorts as Default: its order 1 puts it between High
  // with 5 and Low with 0.
  for (Root r : {Root{"Low", "Default", 0}, Root{"High", "Default", 5}, Root{"Layered", "Top", -3},
                 Root{"Unknown", "Nonesuch", 1}}) {
    SceneObject* root = makeCanvas(r.name);
    root->getComponent<Canvas>()->setSortingLayerName(r.layer);
    root->getComponent<Canvas>()->setSortingOrder(r.order);
    SceneObject* back = makeTarget("Back", root);
    // Front is a child of Back and so has the greater depth, which puts it ahead of Back within
    // each canvas.
    makeTarget("Front", back);
  }
  harness->step();
  std::vector<engine::RaycastResult> results;
  engine::PointerEventData data(eventSystem);
  data.position = screenAt({0.f, 0.f});
  // Asked directly, as a tap reports only the one object it hit. The targets of all four canvases
  // lie under this point, so eight results are expected.
  eventSystem->raycastAll(data, results);
  std::vector<std::string> order;
  for (const auto& r : results) order.push_back(engine::scenePath(*r.gameObject()));
  EXPECT_EQ(order,
            (std::vector<std::string>{"Layered/Back/Front", "Layered/Back", "High/Back/Front", "High/Back",
                                      "Unknown/Back/Front", "Unknown/Back", "Low/Back/Front", "Low/Back"}));
  EXPECT_EQ(results.front().layer, 2);
  EXPECT_EQ(results.front().order, -3);
  EXPECT_TRUE(results.front().module);
}

}  // namespace
}  // namespace quarnfell_test
