#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayout.h"

namespace quarnfell_test {
namespace {

using engine::RectTransform;
using engine::SceneObject;
using engine::Vector2;

class LayoutTest : public UiFixture {
 protected:
  // The child's rect in its parent's space, as (x min, y max) from the parent's top-left corner.
  static Vector2 topLeftOf(const SceneObject& child) {
    const RectTransform& rt = *child.rectTransform();
    engine::Rect parent = rt.parentRect();
    engine::Vector3 local = rt.localPosition();
    engine::Rect own = rt.rect();
    return {local.x + own.xMin() - parent.xMin(), parent.yMax() - (local.y + own.yMax())};
  }
  static Vector2 sizeOf(const SceneObject& o) { return o.rectTransform()->rect().size(); }
};

TEST_F(LayoutTest, HorizontalGroupPlacesChildrenAfterPaddingAndSpacing) {
  SceneObject* row = makeRect("Row", canvas, {}, {500.f, 100.f});
  auto* group = row->addComponent<engine::HorizontalLayout>();
  group->setPadding({10, 0, 5, 0});
  group->setSpacing(20.f);
  group->setChildForceExpandWidth(false);
  group->setChildForceExpandHeight(false);
  SceneObject* a = makeRect("A", row, {}, {50.f, 40.f});
  SceneObject* b = makeRect("B", row, {}, {70.f, 40.f});
  harness->step();
  EXPECT_EQ(topLeftOf(*a), Vector2(10.f, 5.f));
  EXPECT_EQ(topLeftOf(*b), Vector2(80.f, 5.f));
  EXPECT_EQ(sizeOf(*b), Vector2(70.f, 40.f));
}

}  // namespace
}  // namespace quarnfell_test
