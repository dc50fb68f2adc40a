/*
 * Checks how the root canvas scales to differently shaped screens, and how UIDepth decides which
 * object takes a tap. The fit test builds its own fixture for each screen size and reads the
 * canvas after one frame. The depth tests lay 400 x 400 cards under UIContent and tap a card's
 * centre, so the returned hit path names whatever is on top there.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/UiSystem.h"
#include "ui/RootCanvas.h"
#include "ui/UIDepth.h"

using namespace quarnfell_test;
using engine::Vector2;

namespace {

engine::testing::HarnessOptions Screen(int width, int height) {
  engine::testing::HarnessOptions options;
  options.screenWidth = width;
  options.screenHeight = height;
  return options;
}

// One screen and the figures it should give. For 1440 x 3120 the width is matched: the fit is 1440
// / 1080 = 1.3333, the canvas is 3120 / 1.3333 = 2340 high, and the background must grow by 2340 /
// 1920 = 1.21875 to cover it.
struct FitCase {
  int width;
  int height;
  float match;       // 0 matches the width, 1 the height
  Vector2 canvas;    // the canvas rect in canvas units
  float fit;         // AdapterFit
  float background;  // BackgroundAdapter's scale
};

// A fixture that can be built as a local variable: the empty TestBody makes the class concrete,
// and the using line opens harness() to the test.
class FittedCanvas : public UiFixture {
 public:
  explicit FittedCanvas(const FitCase& c) : UiFixture(Screen(c.width, c.height)) {}
  void TestBody() override {}
  using UiFixture::harness;
};

TEST(RootCanvasTest, TheCanvasMatchesTheWidthOfTallScreensAndTheHeightOfWideOnes) {
  const FitCase cases[] = {
      {1080, 1920, 0.f, {1080, 1920}, 1.f, 1.f},
      {1080, 2400, 0.f, {1080, 2400}, 1.f, 1.25f},
      {1440, 3120, 0.f, {1080, 2340}, 1440.f / 1080.f, 1.21875f},
      {1536, 2048, 1.f, {1440, 1920}, 2048.f / 1920.f, 1440.f / 1080.f},
      {720, 1280, 0.f, {1080, 1920}, 0.6667f, 1.f},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    // Lives for one pass of the loop, so the singletons must be fetched after it and not kept for
    // the next screen size.
    FittedCanvas fixture(c);
    UIController* ui = UIController::Instance();
    RootCanvas* root = RootCanvas::Instance();
    ASSERT_TRUE(root);
    engine::SceneObject* background = engine::SceneObject::create("Background", ui->UIContent(), true);
    background->addComponent<BackgroundAdapter>();
    // Gives the new adapter a frame to act before its scale is read.
    fixture.harness().step();

    EXPECT_EQ(root->Match(), c.match);
    EXPECT_NEAR(root->AdapterFit(), c.fit, 1e-4f);
    const Vector2 size = ui->GetSizeDelta();
    EXPECT_NEAR(size.x, c.canvas.x, 0.5f);
    EXPECT_NEAR(size.y, c.canvas.y, 0.5f);
    EXPECT_NEAR(background->transform().localScale().x, c.background, 1e-4f);
  }
}

class UIDepthTest : public UiFixture {
 protected:
  // The Image gives the card something to hit; among plain siblings the one created later wins the
  // tap.
  engine::SceneObject* Card(const char* name) {
    engine::SceneObject* card = engine::SceneObject::create(name, ui().UIContent(), true);
    card->rectTransform()->setSizeDelta(Vector2(400, 400));
    card->addComponent<engine::Image>();
    return card;
  }
};

TEST_F(UIDepthTest, ALiftedObjectTakesTapsAboveLaterSiblingsUntilItsLiftIsRemoved) {
  engine::SceneObject* below = Card("below");
  Card("above");
  const Vector2 centre = ScreenPoint(below);
  EXPECT_EQ(TapAt(centre).hitPath, "UICanvas/UIContent/above");

  UIDepth* depth = below->addComponent<UIDepth>();
  // With its own sorting order the card no longer depends on its place among its siblings.
  depth->SetSortingOrder(15);
  EXPECT_EQ(depth->GetCanvas()->sortingOrder(), 15);
  EXPECT_TRUE(depth->GetCanvas()->overrideSorting());
  EXPECT_EQ(TapAt(centre).hitPath, "UICanvas/UIContent/below");

  depth->RemoveAll();
  harness().step();
  EXPECT_EQ(below->getComponent<engine::Canvas>(), nullptr);
  EXPECT_EQ(TapAt(centre).hitPath, "UICanvas/UIContent/above");
}

TEST_F(UIDepthTest, TheLayerDecidesUntilAnOrderIsSetAndRaycastersAreAddedOnce) {
  engine::SceneObject* card = Card("card");
  UIDepth* depth = card->addComponent<UIDepth>();
  depth->SetDepth(UIDepthType::UIPopup);
  EXPECT_EQ(depth->GetCanvas()->sortingOrder(), 30);
  depth->SetSortingOrder(16);
  EXPECT_EQ(depth->GetCanvas()->sortingOrder(), 16);
  // A negative order gives up the card's own order, so the UIPopup layer's 30 counts again.
  depth->SetSortingOrder(-1);
  EXPECT_EQ(depth->GetCanvas()->sortingOrder(), 30);

  depth->SetNeedRaycaster(true);
  depth->SetNeedRaycaster(true);
  EXPECT_EQ(card->getComponents<engine::UiRaycaster>().size(), 1u);
  depth->SetNeedRaycaster(false);
  harness().step();
  EXPECT_TRUE(card->getComponents<engine::UiRaycaster>().empty());
  // What lies under the card (the first page's background) may take the tap; the card may not.
  const std::string hit = TapAt(ScreenPoint(card)).hitPath;
  // rfind from position 0 matches only a prefix, so npos rules out the card and also anything
  // below it.
  EXPECT_EQ(hit.rfind(engine::scenePath(*card), 0), std::string::npos)
      << hit << ": a canvas without a raycaster is not touchable";
}

TEST_F(UIDepthTest, TheBlockerStaysAboveWindowsThatLiftThemselves) {
  engine::SceneObject* window = Card("window");
  window->addComponent<UIDepth>()->SetDepth(UIDepthType::UIWindow);
  ui().ShowBlocker();
  EXPECT_EQ(TapAt(ScreenPoint(window)).hitPath, "UICanvas/UIBlockerRoot/UIBlocker");
}

}  // namespace
