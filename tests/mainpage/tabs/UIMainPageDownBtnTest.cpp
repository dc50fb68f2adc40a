// The main page's bottom tabs, by taps on their buttons: one tab event per change, folding and unfolding,
// and lists that hold no more cells than rows nor more than their template.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "core/EventPayloads.h"
#include "data/tables/BallMgr.h"
#include "mainpage/page/MainPageFixture.h"
#include "ui/ScrollRectEx.h"

namespace mainpagetest {
namespace {

// Every path the tests tap or look up hangs below this node, so a moved or renamed area is
// corrected here alone.
constexpr const char* kArea = "downRect/bottomArea/";

class UIMainPageDownBtnTest : public MainPageFixture {
 protected:
  void SetUp() override {
    MainPageFixture::SetUp();
    StartOnMainPage();
    Play(1.f);  // the slides are home
    // Counting starts only after the start has played out, so tab events raised while the page
    // opens stay out of the numbers the tests compare with.
    tabEvents = 0;
    listener =
        EventDispatcher::Instance()->AddListener(EnumEventType::Event_MainPage_DownBtnClick,
                                                 Listener::lambda([this](BaseEventArgs&) { ++tabEvents; }));
  }
  void TearDown() override {
    // The callback captures this fixture while the dispatcher is a shared instance, so the
    // listener has to leave before the fixture goes. The optional is still empty if SetUp ended
    // before the registration.
    if (listener)
      EventDispatcher::Instance()->RemoveListener(EnumEventType::Event_MainPage_DownBtnClick, *listener);
    MainPageFixture::TearDown();
  }
  void TapArea(const std::string& path) {
    const auto tap = Tap(std::string(kArea) + path);
    // The last path segment must appear in what was clicked: "btnPanel/closePanelBtn" is checked
    // as "closePanelBtn". For "batteryBtn", which has no slash, npos + 1 wraps to 0 and the whole
    // name is used.
    EXPECT_NE(tap.clickedPath.find(path.substr(path.rfind('/') + 1)), std::string::npos)
        << path << " reached " << tap.hitPath;
    Play(0.1f);
  }
  bool PanelShown(const std::string& panel) { return Shown(std::string(kArea) + "btnPanel/" + panel); }
  ScrollRectEx* List(const std::string& list) {
    // Dropping the four letters of "List" gives the panel: "batteryList" is looked up as
    // btnPanel/batteryPanel/batteryList. Names passed in must therefore end in "List".
    const std::string panel = list.substr(0, list.size() - 4) + "Panel/";
    engine::SceneObject* go = Find(std::string(kArea) + "btnPanel/" + panel + list);
    return go ? go->getComponent<ScrollRectEx>() : nullptr;
  }
  int Cells(const std::string& list) { return static_cast<int>(List(list)->Items().size()); }

  int tabEvents = 0;
  std::optional<Listener> listener;
};

TEST_F(UIMainPageDownBtnTest, ATapOpensItsTabOnceAndTheOpenTabsButtonDoesNothing) {
  ASSERT_TRUE(PanelShown("powerPanel"));
  TapArea("batteryBtn");
  EXPECT_EQ(tabEvents, 1);
  EXPECT_TRUE(PanelShown("batteryPanel"));
  EXPECT_FALSE(PanelShown("powerPanel"));
  EXPECT_TRUE(Shown(std::string(kArea) + "batteryBtn/Image")) << "the selection mark";
  EXPECT_FALSE(Shown(std::string(kArea) + "powerBtn/Image"));
  EXPECT_EQ(Page()->DownBtnType(), CurrentBtnType::Battery);

  TapArea("batteryBtn");
  EXPECT_EQ(tabEvents, 1) << "the open tab again raises nothing";
  TapArea("shopTabBtn");
  EXPECT_EQ(tabEvents, 2);
  EXPECT_TRUE(PanelShown("shopTabPanel"));
  EXPECT_EQ(Page()->DownBtnType(), CurrentBtnType::Shop);
}

TEST_F(UIMainPageDownBtnTest, UnfoldingAfterAFoldReopensTheTabThatWasOpen) {
  TapArea("unfoldBtn");
  EXPECT_EQ(tabEvents, 0) << "unfold does nothing while a tab is open";
  TapArea("propBtn");
  TapArea("btnPanel/closePanelBtn");
  EXPECT_FALSE(Shown(std::string(kArea) + "btnPanel"));
  // While folded the type is None, so the tab to reopen has to be remembered apart from it.
  EXPECT_EQ(Page()->DownBtnType(), CurrentBtnType::None);
  TapArea("unfoldBtn");
  EXPECT_TRUE(PanelShown("propPanel"));
  EXPECT_EQ(Page()->DownBtnType(), CurrentBtnType::Prop);
}

TEST_F(UIMainPageDownBtnTest, AFoldRightAfterTheStartUnfoldsTheCannonTab) {
  // The page starts with the power panel shown but the cannon tab as its state.
  TapArea("btnPanel/closePanelBtn");
  // No tab was tapped before the fold, so what comes back is the page's state and not the panel
  // that was on screen.
  TapArea("unfoldBtn");
  EXPECT_TRUE(PanelShown("batteryPanel"));
  EXPECT_EQ(Page()->DownBtnType(), CurrentBtnType::Battery);
}

TEST_F(UIMainPageDownBtnTest, TheFirstTabEventBuiltEveryListWithAllCannonsPastTheGuide) {
  const int kinds = BallMgr::Instance()->GetAllBallTypeCount();
  EXPECT_EQ(List("batteryList")->MaxCount(), kinds);
  EXPECT_EQ(List("powerList")->MaxCount(), static_cast<int>(player().powers.size()));
  EXPECT_EQ(List("propList")->MaxCount(), static_cast<int>(player().props.size()));
  EXPECT_GE(List("shopTabList")->MaxCount(), 1);
  // Cells stop at 6 however many rows there are: 4 kinds would need 4 cells, 9 kinds still 6.
  EXPECT_EQ(Cells("batteryList"), std::min(kinds, 6));
}

// The prop list's template holds 6 cells: 3 rows give 3, then 10 rows give all 6 back.
TEST_F(UIMainPageDownBtnTest, AListThatGrowsBackGetsItsCellsBack) {
  TapArea("propBtn");
  // A copy, so the original rows are still there to draw from after resize() clears the player's
  // own vector.
  auto props = player().props;
  // Refills the props by cycling through the original rows, then raises the event that makes the
  // list rebuild. The prop tab must be open by then, since a hidden list is only marked stale.
  auto resize = [&](size_t n) {
    player().props.clear();
    for (size_t i = 0; i < n; ++i)
      player().props.push_back(props.empty() ? std::make_shared<PropUse>() : props[i % props.size()]);
    PropAddNumArgs added(EnumEventType::Event_Prop_AddNum);
    EventDispatcher::Instance()->TriggerEvent(added);
  };
  resize(3);
  EXPECT_EQ(Cells("propList"), 3);
  resize(10);
  EXPECT_EQ(Cells("propList"), 6);
  EXPECT_EQ(List("propList")->MaxCount(), 10);
}

TEST_F(UIMainPageDownBtnTest, APropAddedWhileItsPanelIsHiddenRebuildsAtTheNextTabEvent) {
  auto props = player().props;
  ASSERT_FALSE(props.empty());
  player().props.push_back(props.front());
  PropAddNumArgs added(EnumEventType::Event_Prop_AddNum);
  EventDispatcher::Instance()->TriggerEvent(added);
  EXPECT_EQ(List("propList")->MaxCount(), static_cast<int>(props.size())) << "hidden: marked stale only";
  // The tap goes to a different tab on purpose: the event of any tab change rebuilds the stale
  // prop list, not just the opening of its own panel.
  TapArea("shopTabBtn");
  EXPECT_EQ(List("propList")->MaxCount(), static_cast<int>(props.size()) + 1);
}

}  // namespace
}  // namespace mainpagetest
