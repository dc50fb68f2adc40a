// The skin window as the main page's skin button opens it: its groups and cells, a skin lent by a
// running event, locked skins, and the interface images that follow the chosen skin.
#include <algorithm>
#include <string>
#include <vector>

#include "data/tables/AssetHelper.h"
#include "data/tables/SkinConfigMgr.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "platform/TipsCtrl.h"
#include "ui/UIPrefabPath.h"
#include "windows/WindowsFixture.h"
#include "windows/shop/UIShopPopup.h"
#include "windows/skins/UISkinImage.h"
#include "windows/skins/UISkinItem.h"
#include "windows/skins/UISkinWindow.h"

namespace {

using windowstest::WindowsFixture;

// Starts the game, opens the skin window and reads it by object paths: the scroll content holds
// one group per kind, and a group's ItemBg holds its cells. Group and Cells pass a missing object
// on as null or as an empty list, so a test checks the size before it relies on a cell. Taps
// change the player's chosen skin, and the tests compare that with the ticks, tips and windows
// that follow. The last test leaves the window aside and puts an image of its own into the UI.
class SkinWindow : public WindowsFixture {
 protected:
  void SetUp() override {
    WindowsFixture::SetUp();
    Start();
  }
  UISkinWindow* Open() {
    UISkinWindow* window = ui().OpenWindow<UISkinWindow>(UIPrefabPath::UI_SkinWindow, {}, true);
    h().runFor(0.5f);
    return window;
  }
  engine::SceneObject* Content(UISkinWindow* window) {
    return Child(window->sceneObject(), "Bg/Scroll/Viewport/Content");
  }
  // Groups are found by their place in the list; an index past the last one gives null.
  engine::SceneObject* Group(UISkinWindow* window, int index) {
    engine::SceneObject* content = Content(window);
    return content && index < content->transform().childCount()
               ? &content->transform().getChild(index)->sceneObject()
               : nullptr;
  }
  // The pointers are those of the moment of the call, so the tests fetch the cells again after
  // changing the tab.
  std::vector<engine::SceneObject*> Cells(engine::SceneObject* group) {
    std::vector<engine::SceneObject*> cells;
    engine::SceneObject* grid = group ? Child(*group, "ItemBg") : nullptr;
    if (!grid) return cells;
    for (int i = 0; i < grid->transform().childCount(); ++i)
      cells.push_back(&grid->transform().getChild(i)->sceneObject());
    return cells;
  }
  void TapTab(UISkinWindow* window, const char* tab) {
    TapOn(window->sceneObject(), std::string("Bg/Tabs/") + tab);
    h().runFor(1.f);  // the list settles
  }
};

TEST_F(SkinWindow, EachCannonKindGetsAGroupWithACellPerSkinAndAPlaceholder) {
  UISkinWindow* window = Open();
  const auto& kinds = SkinConfigMgr::Instance()->BallSkinConfigs().Entries();
  ASSERT_EQ(Content(window)->transform().childCount(), static_cast<int>(kinds.size()));
  const auto& general = kinds.front();
  ASSERT_EQ(general.first, BallType::general) << "the table's first kind comes first";
  std::vector<engine::SceneObject*> cells = Cells(Group(window, 0));
  // The extra cell is the placeholder, which comes last and shows SoonGo in place of HaveGo.
  ASSERT_EQ(cells.size(), general.second.Entries().size() + 1);
  EXPECT_TRUE(Child(*cells.back(), "SoonGo")->activeSelf());
  EXPECT_FALSE(Child(*cells.back(), "HaveGo")->activeSelf());
  EXPECT_EQ(TextOf(*Group(window, 0), "Title/Name"), "Cannon");
}

TEST_F(SkinWindow, ALentInterfaceSkinShowsItsNoteCanBePickedAndStillOffersTheShop) {
  // The rest of the test needs skin 1 to be lent, so it stops here if the data no longer has that
  // event.
  ASSERT_EQ(game->players().CurActivityUISkins, std::vector<int>{1}) << "the event of the shipped data runs";
  // Starts from skin 0, so that the tick has to move from the first cell to the lent one.
  player().curUISkinId = 0;
  UISkinWindow* window = Open();
  TapTab(window, "UIToggle");
  std::vector<engine::SceneObject*> cells = Cells(Group(window, 0));
  ASSERT_EQ(cells.size(), 3u);
  // Cell 1 stands for skin 1: tapping it below makes 1 the player's interface skin.
  engine::SceneObject& lent = *cells[1];
  EXPECT_TRUE(Child(lent, "HaveGo/Desc")->activeSelf());
  EXPECT_TRUE(Child(lent, "HaveGo/GotoShopBtn")->activeSelf());
  EXPECT_FALSE(Child(lent, "HaveGo/Gou")->activeSelf());
  TapOn(lent, "HaveGo", false);
  h().steps(2);
  EXPECT_EQ(player().curUISkinId, 1);
  EXPECT_TRUE(Child(lent, "HaveGo/Gou")->activeSelf()) << "the tick moved";
  EXPECT_FALSE(Child(*cells[0], "HaveGo/Gou")->activeSelf());

  // The skin is chosen by now, yet it is only lent, so the way to the shop must still work.
  TapOn(lent, "HaveGo/GotoShopBtn");
  h().steps(2);
  auto* shop = dynamic_cast<UIShopPopup*>(UIController::Instance()->CurrentPage()->CurrentWindow());
  ASSERT_NE(shop, nullptr) << "the shop opens over the skin window";
  EXPECT_EQ(shop->ContentType(), CoinType::suiPian_skin) << "at the skin goods";
}

TEST_F(SkinWindow, ALockedEventSkinTellsHowToGetItAndAPlainLockedOneDoesNothing) {
  // Emptied before the window opens, so its cells never see the skin as lent.
  game->players().CurActivityUISkins.clear();  // the event's skin is no longer lent
  UISkinWindow* window = Open();
  std::vector<engine::SceneObject*> general = Cells(Group(window, 0));
  ASSERT_GE(general.size(), 2u);
  const auto chosen = player().curBallSkinId;
  // The plain skin is tapped first, because a tip started by the event's skin could still be
  // playing and spoil the check that none is.
  TapOn(*general[1], "HaveGo", false);  // the golden cannon, no event
  h().steps(2);
  EXPECT_FALSE(TipsCtrl::Instance()->IsPlayingTips());
  TapTab(window, "UIToggle");
  std::vector<engine::SceneObject*> ui = Cells(Group(window, 0));
  TapOn(*ui[1], "HaveGo", false);
  h().steps(2);
  EXPECT_TRUE(TipsCtrl::Instance()->IsPlayingTips());
}

TEST_F(SkinWindow, ARevivedWindowShowsItsLastTabAndANewOneTheCannons) {
  UISkinWindow* window = Open();
  TapTab(window, "AutoBallToggle");
  EXPECT_EQ(window->CurrentToggleType(), UISkinToggle::AutoBall);
  ui().CloseWindowByType<UISkinWindow>();
  // After two seconds the closed window is still kept, so opening gives back the same object with
  // its tab unchanged.
  h().runFor(2.f);
  UISkinWindow* revived = Open();
  EXPECT_EQ(revived, window);
  EXPECT_EQ(revived->CurrentToggleType(), UISkinToggle::AutoBall);
  ui().CloseWindowByType<UISkinWindow>();
  // Twelve seconds is longer than a closed window is kept, so the next opening builds a new one,
  // which starts on the first tab.
  h().runFor(12.f);
  EXPECT_EQ(Open()->CurrentToggleType(), UISkinToggle::Ball);
}

TEST_F(SkinWindow, InterfaceImagesFollowSkinsZeroAndOneOnly) {
  engine::SceneObject* object = engine::SceneObject::create("SkinnedImage");
  object->addComponent<engine::Image>();
  engine::SceneObject* content = Child(ui().sceneObject(), "UIContent");
  object->transform().setParent(&content->transform(), false);
  auto first = AssetHelper::GetSkinIconByIcon("uiskin_0");
  ASSERT_NE(first, nullptr);
  // Given before UISkinImage is added, so the component finds this picture on the image and can
  // return to it for skin 0.
  object->getComponent<engine::Image>()->setSprite(first);
  object->addComponent<UISkinImage>();
  // Lets the new component start before its picture is noted below.
  h().steps(2);
  engine::Image& image = *object->getComponent<engine::Image>();
  // Compared with itself after the change to skin 2, since what shows now depends on the skin the
  // player already has.
  const auto before = image.sprite();
  game->players().SetCurUISkinId(2);
  EXPECT_EQ(image.sprite(), before) << "skin 2 keeps whatever the image shows";
  game->players().SetCurUISkinId(0);
  EXPECT_EQ(image.sprite(), first);
  game->players().SetCurUISkinId(1);
  // Skin 1 empties the image when it has no sprite for it and does not leave the picture of skin 0
  // behind.
  EXPECT_EQ(image.sprite(), nullptr) << "no skin-1 sprite was given";
}

}  // namespace
