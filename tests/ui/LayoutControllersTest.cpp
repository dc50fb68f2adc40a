// The game's layout helpers: the size that follows the children, the collider that follows the rect, the
// header that sticks to the top of its list, and the letter spacing of localised text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayout.h"
#include "ui/AutoSize.h"
#include "ui/AutoStickToTop.h"
#include "ui/MyText.h"
#include "ui/MyTextSpacing.h"
#include "ui/Rect2DColliderResizer.h"
#include "ui/UIPanel.h"

namespace quarnfell_test {
namespace {

using engine::SceneObject;
using engine::Vector2;

class LayoutControllersTest : public UiFixture {
 protected:
  // Without a parent the object goes under the UI's content root. The size is set as a size delta,
  // which equals the rect's size as long as the anchors are not stretched.
  SceneObject* Make(const std::string& name, engine::Transform* parent = nullptr,
                    Vector2 size = {100.f, 100.f}) {
    SceneObject* o = SceneObject::create(name, parent ? parent : ui().UIContent(), true);
    o->rectTransform()->setSizeDelta(size);
    return o;
  }
  static float Height(const SceneObject& o) { return o.rectTransform()->rect().height; }
};

TEST_F(LayoutControllersTest, AutoSizeSumsTheActiveChildrenWithPaddingAndResizesItsParentToo) {
  SceneObject* outer = Make("Outer", nullptr, {50.f, 50.f});
  // Only the height follows the children here; the width keeps its 50 units.
  outer->addComponent<AutoSize>()->autoHorizontal = false;
  SceneObject* list = Make("List", &outer->transform(), {50.f, 50.f});
  auto* group = list->addComponent<engine::VerticalLayout>();
  group->setPadding({0, 0, 10, 20});
  // The group leaves the rows' heights alone, so the sum is made from the sizes given below.
  group->setChildControlHeight(false);
  list->addComponent<AutoSize>()->autoHorizontal = false;
  for (float height : {40.f, 60.f, 100.f}) Make("Row", &list->transform(), {100.f, height});
  SceneObject* hidden = Make("Hidden", &list->transform(), {100.f, 500.f});
  hidden->setActive(false);
  h->step();
  // 40 + 60 + 100 for the rows plus 10 + 20 of padding make 230. The hidden row's 500 is not
  // counted until it is shown, which then gives 730.
  EXPECT_FLOAT_EQ(Height(*list), 230.f);
  EXPECT_FLOAT_EQ(Height(*outer), 230.f) << "the parent's AutoSize follows";

  hidden->setActive(true);
  // The change has to travel from the row to the list and on to the outer object, so two frames
  // are run.
  h->steps(2);
  EXPECT_FLOAT_EQ(Height(*list), 730.f) << "the layout rebuild that a shown row starts keeps it current";
  EXPECT_FLOAT_EQ(Height(*outer), 730.f);
}

TEST_F(LayoutControllersTest, AutoSizeTakesAChildsPreferredHeightWhenItIsTallerAndSkipsIgnoredOnes) {
  SceneObject* box = Make("Box", nullptr, {10.f, 10.f});
  auto* size = box->addComponent<AutoSize>();
  SceneObject* grows = Make("Grows", &box->transform(), {80.f, 30.f});
  auto* element = grows->addComponent<engine::LayoutElement>();
  // The preferred size wins where it exceeds the rect: 70 over 30 in height and 120 over 80 in
  // width.
  element->setPreferredHeight(70.f);
  element->setPreferredWidth(120.f);
  SceneObject* left = Make("Left", &box->transform(), {40.f, 50.f});
  // If this ignored child were added in, the box would be 120 high or 160 wide.
  left->addComponent<engine::LayoutElement>()->setIgnoreLayout(true);
  h->step();
  EXPECT_FLOAT_EQ(Height(*box), 70.f);
  EXPECT_FLOAT_EQ(box->rectTransform()->rect().width, 120.f);

  SceneObject* empty = Make("Empty", nullptr, {33.f, 44.f});
  empty->addComponent<AutoSize>();
  h->step();
  EXPECT_FLOAT_EQ(Height(*empty), 44.f) << "no children: its own size stays";
  (void)size;
}

// The expected offset is the vector from the pivot to the centre of the rect, (0.5 - pivot) times
// the size, since a collider's offset is measured from the object's position, which lies at the
// pivot.
struct ColliderCase {
  const char* label;
  Vector2 pivot;
  Vector2 offset;
};

TEST_F(LayoutControllersTest, TheBoxColliderCoversTheRectWhateverThePivot) {
  // For the bottom-left pivot, 0.5 * 200 = 100 and 0.5 * 100 = 50. The top-right pivot gives the
  // same lengths with a minus sign.
  const ColliderCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.f, 0.f}},
      {"bottom-left", {0.f, 0.f}, {100.f, 50.f}},
      {"top-right", {1.f, 1.f}, {-100.f, -50.f}},
  };
  for (const ColliderCase& c : cases) {
    SCOPED_TRACE(c.label);
    SceneObject* o = Make("Hit", nullptr, {200.f, 100.f});
    o->rectTransform()->setPivot(c.pivot);
    auto* box = o->addComponent<engine::BoxCollider2D>();
    o->addComponent<Rect2DColliderResizer>();
    h->step();
    EXPECT_EQ(box->size, Vector2(200.f, 100.f));
    EXPECT_EQ(box->offset, c.offset);
  }
  SceneObject* o = Make("Grows", nullptr, {200.f, 100.f});
  o->rectTransform()->setPivot({0.f, 1.f});
  auto* box = o->addComponent<engine::BoxCollider2D>();
  o->addComponent<Rect2DColliderResizer>();
  h->step();
  // The rect changes after the collider was first fitted, so this tests following and not just the
  // set-up. With the pivot at the top left, 0.5 * 300 = 150 and -0.5 * 40 = -20.
  o->rectTransform()->setSizeDelta({300.f, 40.f});
  h->step();
  EXPECT_EQ(box->size, Vector2(300.f, 40.f));
  EXPECT_EQ(box->offset, Vector2(150.f, -20.f));
}

// The header starts as a child of the section and the sticker as a child of the top bar. Sticking
// is observed as a change of the header's parent between the two.
class StickyHeaderTest : public LayoutControllersTest {
 protected:
  void Build(UIPanel* panel) {
    SceneObject* top = Make("Top", nullptr, {400.f, 100.f});
    section = Make("Section", nullptr, {400.f, 600.f});
    header = Make("Header", &section->transform(), {400.f, 80.f});
    SceneObject* holder = SceneObject::create("Sticker", &top->transform(), true);
    // The sticker stays inactive until its target and panel are set, so it finds both when it
    // wakes.
    holder->setActive(false);
    sticky = holder->addComponent<UIFramework::AutoStickToTop>();
    sticky->target = engine::Handle<engine::RectTransform>(header->rectTransform());
    if (panel) sticky->releatePanel = engine::Handle<UIPanel>(panel);
    holder->setActive(true);
  }
  // Only the height changes, in world space, because it is compared with the world height from
  // TopY. The frame afterwards lets the sticker react.
  void MoveSectionTo(float worldY) {
    engine::Vector3 p = section->transform().position();
    section->transform().setPosition({p.x, worldY, p.z});
    h->step();
  }
  SceneObject* section = nullptr;
  SceneObject* header = nullptr;
  UIFramework::AutoStickToTop* sticky = nullptr;
};

TEST_F(StickyHeaderTest, TheHeaderSticksOnceItsSectionRisesToTheTopAndReturnsBelowIt) {
  Build(nullptr);
  EXPECT_FALSE(sticky->IsInitialised());
  h->steps(2);
  ASSERT_TRUE(sticky->IsInitialised()) << "the set-up waited one frame";
  // The threshold is read only after the set-up is confirmed. Sections are then placed just around
  // it: one unit below leaves the header, one above takes it.
  const float top = sticky->TopY();
  MoveSectionTo(top - 1.f);
  EXPECT_EQ(header->transform().parent(), &section->transform());
  MoveSectionTo(top + 1.f);
  EXPECT_TRUE(sticky->IsStuck());
  EXPECT_EQ(header->transform().parent(), &sticky->transform());
  EXPECT_EQ(header->rectTransform()->anchoredPosition(), Vector2(0.f, 0.f));
  // A further rise while stuck must leave the parent as it is.
  MoveSectionTo(top + 5.f);
  EXPECT_EQ(header->transform().parent(), &sticky->transform());
  MoveSectionTo(top - 3.f);
  EXPECT_FALSE(sticky->IsStuck());
  EXPECT_EQ(header->transform().parent(), &section->transform());
  // Back in its section the header has the same anchored position as before, so sticking leaves no
  // offset behind.
  EXPECT_EQ(header->rectTransform()->anchoredPosition(), Vector2(0.f, 0.f));
}

TEST_F(StickyHeaderTest, WithAPanelTheSetUpWaitsForItToOpen) {
  SceneObject* panelObject = Make("Panel");
  auto* panel = panelObject->addComponent<UIPanel>();
  Build(panel);
  // Without a panel two frames are enough, so three frames without set-up show that it waits for
  // the event.
  h->steps(3);
  EXPECT_FALSE(sticky->IsInitialised());
  panel->AfterOpen.invoke();
  // The opening starts the same one-frame wait, so the set-up is not expected inside the event
  // call itself.
  h->steps(2);
  EXPECT_TRUE(sticky->IsInitialised());
  // Immediate destruction removes the sticker before the next line. A listener left on the event
  // would then be called on a destroyed component.
  engine::Object::destroyImmediate(&sticky->sceneObject());
  EXPECT_NO_THROW(panel->AfterOpen.invoke()) << "a destroyed header no longer listens";
}

class TextSpacingTest : public LayoutControllersTest {
 protected:
  // Builds a fresh mesh on each call, so the result reflects the components as they are now. The
  // vertices come in groups of six per character.
  std::vector<float> Xs(engine::Text& text) {
    engine::MeshBuilder mesh;
    text.buildMesh(mesh);
    std::vector<float> xs;
    for (const auto& v : mesh.vertices()) xs.push_back(v.position.x);
    return xs;
  }
};

TEST_F(TextSpacingTest, EachLinesNthCharacterMovesRightBySpacingTimesN) {
  SceneObject* o = Make("Label", nullptr, {300.f, 200.f});
  auto* text = o->addComponent<MyText>();
  // Five characters, the line feed included, at six vertices each give the 30 checked below. One
  // character takes several bytes in UTF-8, so counting bytes instead of characters would break
  // the shifts.
  text->setText("ab\n名d");
  auto* spacing = o->addComponent<UIFramework::MyTextSpacing>();
  // The plain positions are measured with the spacing switched off, on the same text object, so
  // the differences come from the spacing alone.
  spacing->setEnabled(false);
  const std::vector<float> plain = Xs(*text);
  ASSERT_EQ(plain.size(), 30u);
  spacing->setEnabled(true);
  spacing->_textSpacing = 10.f;
  const std::vector<float> spaced = Xs(*text);
  ASSERT_EQ(spaced.size(), plain.size());
  // Per character: a, b, line feed, 名, d.
  const float shift[] = {0.f, 10.f, 0.f, 0.f, 10.f};
  // i / 6 is the character's index. The count restarts on each line: b and d are second on theirs
  // and move by 1 * 10, while a and 名 are first and stay.
  for (size_t i = 0; i < spaced.size(); ++i)
    EXPECT_FLOAT_EQ(spaced[i] - plain[i], shift[i / 6]) << "vertex " << i;
}

TEST_F(TextSpacingTest, WithoutALocalisedTextItLogsAndChangesNothing) {
  SceneObject* o = Make("Plain", nullptr, {300.f, 200.f});
  auto* text = o->addComponent<engine::Text>();
  text->setText("abc");
  const std::vector<float> plain = Xs(*text);
  // The object does have an engine text, but the spacing looks for the localised MyText, so it
  // reports the component as missing and leaves the mesh alone.
  o->addComponent<UIFramework::MyTextSpacing>()->_textSpacing = 10.f;
  EXPECT_EQ(Xs(*text), plain);
  EXPECT_TRUE(engine::Log::contains("Missing Text component", engine::LogLevel::Error));
}

}  // namespace
}  // namespace quarnfell_test
