/*
 * Checks the arithmetic of transforms and of rectangle layout against values worked out by hand.
 * The first fixture holds a parent that is moved, turned and scaled with a child below it, so that
 * an error in the order of these operations gives a visibly wrong position. The second holds a
 * canvas with a panel whose size and place follow from anchors, pivot and the parent's size. World
 * poses are derived through the parent on demand, and a parent's resize is passed on to children
 * whose own size changes. Computed vectors are compared with a small tolerance.
 */
#include <gtest/gtest.h>

#include "engine/ProbeBehaviour.h"
#include "engine/core/Log.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineHarness.h"

using engine::Quaternion;
using engine::RectTransform;
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using enginetest::Journal;

namespace {

// The tolerance of 1e-4 absorbs the rounding that rotations leave behind; the text names the
// failing check.
void expectNear(Vector3 actual, Vector3 expected, const char* what = "") {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class Transforms : public ::testing::Test {
 protected:
  // Traced for the child: (1, 0, 0) is scaled by 2 to (2, 0, 0), turned 90 degrees about z to (0,
  // 2, 0) and moved by the parent's 10 to (10, 2, 0). The tests below build on this position.
  Transforms() {
    engine::Log::setConsoleOutput(false);
    parent = SceneObject::create("Parent");
    child = SceneObject::create("Child", &parent->transform());
    parent->transform().setLocalPosition({10.f, 0.f, 0.f});
    parent->transform().setLocalEulerAngles({0.f, 0.f, 90.f});
    parent->transform().setLocalScale({2.f, 2.f, 2.f});
    child->transform().setLocalPosition({1.f, 0.f, 0.f});
  }
  Journal journal;
  engine::testing::EngineHarness harness;
  SceneObject* parent;
  SceneObject* child;
};

}  // namespace

TEST_F(Transforms, WorldPoseComposesThroughTheParentAndFollowsAncestorChanges) {
  Transform& c = child->transform();
  expectNear(c.position(), {10.f, 2.f, 0.f});
  expectNear(c.lossyScale(), {2.f, 2.f, 2.f});
  EXPECT_NEAR(c.eulerAngles().z, 90.f, 1e-3f);
  parent->transform().setLocalPosition({0.f, 0.f, 0.f});  // the cached child matrix must follow
  expectNear(c.position(), {0.f, 2.f, 0.f});
  // The way back runs in reverse: (4, 4, 0) is turned by -90 degrees to (4, -4, 0), then halved to
  // (2, -2, 0). The parent was moved to the origin above, so there is no offset to take off.
  c.setPosition({4.f, 4.f, 0.f});
  expectNear(c.localPosition(), {2.f, -2.f, 0.f});
}

TEST_F(Transforms, SetParentKeepsWorldPoseOrLocalValues) {
  SceneObject* loose = SceneObject::create("Loose");
  loose->transform().setLocalPosition({10.f, 2.f, 0.f});
  // By default the world pose is kept and the local values are recomputed: scale 1 / 2 = 0.5, and
  // position (10, 2, 0) becomes (1, 0, 0) below this parent. Passing false keeps the local values
  // and lets the object jump.
  loose->transform().setParent(&parent->transform());
  expectNear(loose->transform().position(), {10.f, 2.f, 0.f}, "world kept");
  expectNear(loose->transform().localScale(), {0.5f, 0.5f, 0.5f}, "world / parent lossy");
  expectNear(loose->transform().localPosition(), {1.f, 0.f, 0.f});

  SceneObject* other = SceneObject::create("Other");
  other->transform().setLocalPosition({1.f, 0.f, 0.f});
  other->transform().setParent(&parent->transform(), false);
  expectNear(other->transform().localPosition(), {1.f, 0.f, 0.f}, "local kept");
  expectNear(other->transform().position(), {10.f, 2.f, 0.f});
}

TEST_F(Transforms, RotateAroundMovesAndTurns) {
  SceneObject* o = SceneObject::create("Orbit");
  o->transform().setPosition({2.f, 0.f, 0.f});
  // The offset from the pivot, (1, 0, 0), turns to (0, 1, 0), which added to the pivot gives (1,
  // 1, 0). The object itself turns by the same angle.
  o->transform().rotateAround({1.f, 0.f, 0.f}, Vector3::forward(), 90.f);
  expectNear(o->transform().position(), {1.f, 1.f, 0.f});
  EXPECT_NEAR(o->transform().eulerAngles().z, 90.f, 1e-3f);
}

// The x and y angles must be exactly zero, not merely close. Pointing straight down is the
// delicate case, since a half turn about x would give the same up vector but flip the object over.
// Angles are reported from 0 upward, so pointing right reads 270 and not -90.
TEST_F(Transforms, SettingUpInThePlaneIsAPureZRotation) {
  struct Case {
    Vector3 up;
    float z;
  };
  SceneObject* o = SceneObject::create("Arrow");
  for (Case c : {Case{{0.f, 1.f, 0.f}, 0.f}, Case{{0.f, -1.f, 0.f}, 180.f}, Case{{-1.f, 0.f, 0.f}, 90.f},
                 Case{{1.f, 0.f, 0.f}, 270.f}}) {
    o->transform().setUp(c.up);
    Vector3 e = o->transform().eulerAngles();
    EXPECT_EQ(e.x, 0.f);
    EXPECT_EQ(e.y, 0.f);
    EXPECT_NEAR(e.z, c.z, 1e-3f) << c.up.x << "," << c.up.y;
    expectNear(o->transform().up(), c.up);
  }
}

TEST_F(Transforms, TranslateDefaultsToSelfSpace) {
  child->transform().setLocalPosition({0.f, 0.f, 0.f});
  Vector3 start = child->transform().position();
  child->transform().translate({1.f, 0.f, 0.f});  // along the child's right, which the parent turned to +y
  // The step has length 1 although the parent scales by 2: self space applies the rotation but not
  // the scale.
  expectNear(child->transform().position() - start, {0.f, 1.f, 0.f});
  child->transform().translate({1.f, 0.f, 0.f}, engine::Space::World);
  expectNear(child->transform().position() - start, {1.f, 1.f, 0.f});
}

TEST_F(Transforms, PointConversionsRoundTrip) {
  Transform& c = child->transform();
  Vector3 p{3.f, -2.f, 1.f};
  expectNear(c.inverseTransformPoint(c.transformPoint(p)), p);
  // A direction is only turned and keeps its length, while a vector is scaled as well, hence 1
  // here and 2 on the next line.
  expectNear(c.transformDirection({1.f, 0.f, 0.f}), {0.f, 1.f, 0.f});
  expectNear(c.transformVector({1.f, 0.f, 0.f}), {0.f, 2.f, 0.f});
}

namespace {

// Counts the notices it receives, so a test can tell one notice from several and from none.
class SizeWatcher : public engine::Behaviour {
 public:
  int changes = 0;

 protected:
  void onRectSizeChanged() override { ++changes; }
};

// A canvas of 1080 by 1920 with a panel below it. The third argument of create asks for an object
// with a rect transform.
class Rects : public ::testing::Test {
 protected:
  Rects() {
    engine::Log::setConsoleOutput(false);
    root = SceneObject::create("Canvas", nullptr, true);
    rootRect()->setSizeDelta({1080.f, 1920.f});
    panel = SceneObject::create("Panel", &root->transform(), true);
  }
  RectTransform* rootRect() { return root->rectTransform(); }
  RectTransform* panelRect() { return panel->rectTransform(); }
  engine::testing::EngineHarness harness;
  SceneObject* root;
  SceneObject* panel;
};

}  // namespace

TEST_F(Rects, OnlyRectObjectsAnswerToRectTransform) {
  SceneObject* plain = SceneObject::create("Plain");
  EXPECT_EQ(plain->getComponent<RectTransform>(), nullptr);
  EXPECT_EQ(plain->rectTransform(), nullptr);
  EXPECT_NE(plain->getComponent<Transform>(), nullptr);
  EXPECT_EQ(panel->getComponent<RectTransform>(), panelRect());
  plain->transform().setLocalPosition({5.f, 6.f, 7.f});
  // Turning a plain transform into a rect must translate its position into the rect's own terms,
  // or the object would move.
  plain->transform().makeRect();
  expectNear(plain->transform().localPosition(), {5.f, 6.f, 7.f}, "kept when the rect rules start");
}

TEST_F(Rects, SizeAndPositionFollowAnchorsPivotAndParentRect) {
  RectTransform& r = *panelRect();
  r.setAnchorMin({0.f, 0.f});
  r.setAnchorMax({1.f, 0.5f});
  r.setPivot({0.f, 1.f});
  r.setSizeDelta({-100.f, 20.f});
  r.setAnchoredPosition({5.f, 6.f});
  // The anchors span the full width and the lower half of the height: 1080 - 100 = 980 and 960 +
  // 20 = 980. With the pivot at the top left, the rect reaches from -980 up to 0.
  EXPECT_EQ(r.size(), (Vector2{980.f, 980.f}));
  EXPECT_EQ(r.rect().position(), (Vector2{0.f, -980.f}));
  // parent min (-540, -960) + size (1080, 1920) * lerp(aMin, aMax, pivot) = (-540, 0)
  expectNear(r.localPosition(), {-535.f, 6.f, 0.f});
  // The size delta is split around the anchored position by the pivot: the lower edge is 6 - 20 =
  // -14 and the right edge 5 - 100 = -95.
  EXPECT_EQ(r.offsetMin(), (Vector2{5.f, -14.f}));
  EXPECT_EQ(r.offsetMax(), (Vector2{-95.f, 6.f}));

  r.setLocalPosition({0.f, 0.f, 3.f});
  // The anchor reference point is (-540, 0), as worked out above, so local x 0 lies 540 to the
  // right of it.
  EXPECT_EQ(r.anchoredPosition(), (Vector2{540.f, 0.f}))
      << "a local position write lands in anchoredPosition";
  EXPECT_EQ(r.anchoredPosition3D().z, 3.f);

  r.setSizeWithCurrentAnchors(engine::RectAxis::Horizontal, 500.f);
  EXPECT_EQ(r.size().x, 500.f);
  // The size delta holds the difference from the anchored width: 500 - 1080 = -580.
  EXPECT_EQ(r.sizeDelta().x, -580.f);
}

TEST_F(Rects, OffsetWritesMoveOneEdge) {
  RectTransform& r = *panelRect();
  r.setSizeDelta({100.f, 100.f});
  // The edges start at -50 and 50. Moving the right one to 100 widens the rect to 150, and the
  // anchored position has to shift with it for the left edge to stay at -50.
  r.setOffsetMax({100.f, 50.f});
  EXPECT_EQ(r.offsetMin(), (Vector2{-50.f, -50.f}));
  EXPECT_EQ(r.offsetMax(), (Vector2{100.f, 50.f}));
  EXPECT_EQ(r.sizeDelta(), (Vector2{150.f, 100.f}));
}

TEST_F(Rects, ParentResizeKeepsAnchoredValuesAndNotifiesChangedSizesOnly) {
  RectTransform& r = *panelRect();
  r.setAnchorMin({0.f, 0.f});
  r.setAnchorMax({1.f, 1.f});  // stretches with the parent
  SceneObject* fixed = SceneObject::create("Fixed", &root->transform(), true);
  fixed->rectTransform()->setSizeDelta({10.f, 10.f});
  auto* stretchWatch = panel->addComponent<SizeWatcher>();
  auto* fixedWatch = fixed->addComponent<SizeWatcher>();
  // Moving the panel must not count as a size change; the total of one after the resize confirms
  // it.
  r.setAnchoredPosition({1.f, 2.f});

  rootRect()->setSizeDelta({800.f, 600.f});
  EXPECT_EQ(stretchWatch->changes, 1);
  // The anchors of this rect do not span the parent, so its size stays 10 by 10 and no notice is
  // due.
  EXPECT_EQ(fixedWatch->changes, 0);
  EXPECT_EQ(r.anchoredPosition(), (Vector2{1.f, 2.f}));
  EXPECT_EQ(r.size(), (Vector2{800.f, 600.f}));
  rootRect()->setSizeDelta({800.f, 600.f});
  EXPECT_EQ(stretchWatch->changes, 1) << "no change, no notice";

  panel->setActive(false);
  rootRect()->setSizeDelta({100.f, 100.f});
  EXPECT_EQ(stretchWatch->changes, 1) << "inactive objects are not told";
}

TEST_F(Rects, WorldCornersGoAroundFromBottomLeft) {
  RectTransform& r = *panelRect();
  r.setSizeDelta({20.f, 10.f});
  r.setAnchoredPosition({100.f, 0.f});
  // Corners run bottom left, top left, top right, bottom right. The centre at (100, 0) with half
  // sizes 10 and 5 gives x from 90 to 110 and y from -5 to 5.
  auto corners = r.getWorldCorners();
  expectNear(corners[0], {90.f, -5.f, 0.f});
  expectNear(corners[1], {90.f, 5.f, 0.f});
  expectNear(corners[2], {110.f, 5.f, 0.f});
  expectNear(corners[3], {110.f, -5.f, 0.f});
}
