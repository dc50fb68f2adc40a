// The five small screens around the shop, each opened as its opener opens it and worked by taps.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/BaseEventArgs.h"
#include "core/EventDispatcher.h"
#include "core/Listener.h"
#include "data/tables/AssetHelper.h"
#include "data/tables/PropConfigMgr.h"
#include "data/tables/WexCommonUtilMgr.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UIPage.h"
#include "windows/shop/ShopFixture.h"
#include "windows/shop/UIGotoShopPopup.h"
#include "windows/shop/UIShopBoomWindow.h"
#include "windows/shop/UIShopMoneyPopupTip.h"
#include "windows/shop/UIShopPopupTip.h"
#include "windows/shop/UIShopPopup_Min.h"

namespace {

using Foundation::Long2;

// Opens the small screens through UIController, taps their buttons by object path and then checks
// the player's balances, the events sent and which windows are still open. The cases of a test run
// one after another in the same game, so each sets the player fields it depends on and closes its
// window before the next begins. Run gives a screen half a second to open or close, and IsOpen
// tells a window that is really open from one on its way out. The path below leads to the shop's
// sections.
const std::string kContent = "bg/scroll/Viewport/Content/";

class SmallShopScreens : public ShopFixture {
 public:
  void SetUp() override {
    ShopFixture::SetUp();
    // Gets past the first hint before a test opens anything, since the hint's arrival would close
    // an open window.
    game->untilTheFirstHint();
  }
  // Looks the window up by its type on the current page. One that is still playing its closing
  // counts as not open, so a test can ask right after the tap that closes it. Without a current
  // page the answer is false.
  template <class T>
  bool IsOpen() {
    UIPage* page = UIController::Instance()->CurrentPage();
    auto* window = page ? dynamic_cast<UIPanel*>(page->GetWindowByType(std::type_index(typeid(T)))) : nullptr;
    return window && window->IsActive() && !window->IsClosing();
  }
  void Run() { game->harness().runFor(0.5f); }
};

TEST_F(SmallShopScreens, TheGoToShopPromptNamesTheShortCurrencyAndOpensItsSection) {
  struct Case {
    CoinType coinType;
    std::string title;
    std::string pulsing;  // the section that pulses once the shop is open; none when empty
  };
  // Coin type iap shares its title with diamond, so the pulsing section is what tells the two
  // apart. The fragments prompt leads to no section, and the shop must then stay at the top.
  const Case cases[] = {{CoinType::money, "Get coins", "moneyPanel"},
                        {CoinType::diamond, "Get diamonds", "diamondPanel"},
                        {CoinType::suiPian, "Get fragments", ""},
                        {CoinType::iap, "Get diamonds", "cannonPanel"}};
  const std::string sections[] = {"moneyPanel", "diamondPanel", "skinPanel", "cannonPanel", "skillPanel"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    auto* prompt = UIController::Instance()->OpenPopup<UIGotoShopPopup>(UIPrefabPath::UI_GotoShopPopup);
    ASSERT_NE(prompt, nullptr);
    prompt->InitData(nullptr, c.coinType);
    Run();
    auto* title = prompt->transform().find("bg/titleText")->sceneObject().getComponent<engine::Text>();
    EXPECT_EQ(title->text(), c.title);
    auto* desc = prompt->transform().find("bg/descText")->sceneObject().getComponent<engine::Text>();
    EXPECT_NE(desc->text().find('\n'), std::string::npos) << "the table's \\n is a line break";
    EXPECT_EQ(desc->text().find("\\n"), std::string::npos);
    Tap(*prompt, "bg/ConfirmBtn");
    auto* shop = dynamic_cast<UIShopPopup*>(UIController::Instance()->CurrentPage()->CurrentWindow());
    ASSERT_NE(shop, nullptr);
    // The first map holds the largest scale of each section in the first 0.3 seconds, the second
    // the largest over the whole two seconds.
    std::map<std::string, float> beforeOpen;
    std::map<std::string, float> largest;
    // Goes frame by frame because a pulse grows and falls back to 1; a look at the end alone would
    // miss it.
    for (float t = 0.f; t < 2.f; t += 1.f / 60.f) {
      game->harness().step(1.f / 60.f);
      for (const std::string& name : sections) {
        const float scale = shop->transform().find(kContent + name)->localScale().x;
        // A section not seen yet starts at 0 in the map, so the first frame's scale always
        // replaces it.
        largest[name] = std::max(largest[name], scale);
        if (t < 0.3f) beforeOpen[name] = std::max(beforeOpen[name], scale);
      }
    }
    for (const std::string& name : sections) {
      EXPECT_FLOAT_EQ(beforeOpen[name], 1.f) << name << " pulses only once the shop has faded in";
      // Checks both ways: the named section must pass 1.05 and the others must not. An empty name
      // matches no section, so for fragments none may pulse.
      EXPECT_EQ(largest[name] > 1.05f, name == c.pulsing) << name;
      EXPECT_FLOAT_EQ(shop->transform().find(kContent + name)->localScale().x, 1.f) << name << " settles";
    }
    if (c.pulsing.empty()) {
      auto* content =
          dynamic_cast<engine::RectTransform*>(shop->transform().find("bg/scroll/Viewport/Content"));
      ASSERT_NE(content, nullptr);
      EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.f) << "the shop stays at its top";
    }
    EXPECT_FALSE(IsOpen<UIGotoShopPopup>());
    EXPECT_TRUE(IsOpen<UIShopPopup>());
    UIController::Instance()->CloseWindowByType<UIShopPopup>();
    Run();
  }
}

TEST_F(SmallShopScreens, TheBombWindowUsesTheBombAtOnceAndNeverStocksIt) {
  auto boom = PropConfigMgr::Instance()->GetPropConfigByType(PropType::boom);
  ASSERT_NE(boom, nullptr);
  std::vector<PropType> started;
  // Records which props were started. The listener holds a reference to the local vector, so it
  // has to be removed before the test returns.
  const Listener onStart = Listener::lambda([&](BaseEventArgs& args) {
    if (auto* typed = dynamic_cast<EventArgsOne<PropType>*>(&args)) started.push_back(typed->param1);
  });
  EventDispatcher::Instance()->AddListener(EnumEventType::Event_Prop_Start, onStart);
  struct Case {
    const char* name;
    Long2 diamonds;
    const char* button;
    int used;
    Long2 spent;
  };
  // Read from the table so that the expected charge follows the data. The first case needs it to
  // be no more than 100.
  const Long2 price(WexCommonUtilMgr::Instance()->CommonUtil()->boomDiamondNum);
  // With 100 diamonds the first case ends at 100 less the price; the second has none, so nothing
  // is used or charged; the third pays with a video and its balance stays at 0.
  const Case cases[] = {
      {"diamonds enough", Long2(100), "bg/DiamondBtn", 1, price},
      {"diamonds short", Long2(0), "bg/DiamondBtn", 0, Long2::zero},
      {"a video", Long2(0), "bg/VedioBtn", 1, Long2::zero},
  };
  // Makes the rewarded video succeed, which the third case needs to get its bomb.
  java->rewardDefault.outcome = device::AdOutcome::Success;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each case, so the count below is of this case's taps alone.
    started.clear();
    player().diamond = c.diamonds;
    // The stock must be the same afterwards: the bomb goes straight into use and does not pass
    // through the player's count.
    const int stock = game->players().BoomCount();
    auto* window =
        UIController::Instance()->OpenWindow<UIShopBoomWindow>(UIPrefabPath::UI_ShopBoomWindow, boom);
    ASSERT_NE(window, nullptr);
    Run();
    Tap(*window, c.button);
    Tap(*window, c.button);  // a second tap on the closing window
    Settle();
    EXPECT_EQ(static_cast<int>(started.size()), c.used);
    EXPECT_EQ(player().diamond, c.diamonds - c.spent);
    EXPECT_EQ(game->players().BoomCount(), stock);
    // The window closes once a bomb is used and stays open after a refusal, where both taps
    // reached it and neither did anything.
    EXPECT_EQ(IsOpen<UIShopBoomWindow>(), c.used == 0);
    UIController::Instance()->CloseWindowByType<UIShopBoomWindow>();
    Run();
  }
  EventDispatcher::Instance()->RemoveListener(EnumEventType::Event_Prop_Start, onStart);
}

TEST_F(SmallShopScreens, TheGoldConfirmationRunsItsCallbackFirstAndPaysOnlyWhatThePlayerHas) {
  // One balance on each side of the price of 10: 100 diamonds become 90 and bring 500 gold, while
  // 5 stay 5 and bring none.
  for (const Long2 diamonds : {Long2(100), Long2(5)}) {
    player().diamond = diamonds;
    const Long2 money = player().money;
    auto* tip = UIController::Instance()->OpenPopup<UIShopPopupTip>(UIPrefabPath::UI_ShopPopupTip);
    ASSERT_NE(tip, nullptr);
    Long2 diamondsAtCallback;
    int calls = 0;
    tip->InitData(
        [&] {
          ++calls;
          diamondsAtCallback = player().diamond;
        },
        AssetHelper::GetCoinTypePic("money"), Long2(500), Long2(10));
    Run();
    Tap(*tip, "bg/ConfirmBtn");
    // One call in both rounds: the callback runs even when the player cannot pay.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(diamondsAtCallback, diamonds) << "the callback runs before the charge";
    const bool enough = diamonds >= Long2(10);
    EXPECT_EQ(player().diamond, enough ? diamonds - Long2(10) : diamonds);
    EXPECT_EQ(player().money, enough ? money + Long2(500) : money);
    // A refused purchase leaves the tip open, which is why it is closed by hand below.
    EXPECT_EQ(IsOpen<UIShopPopupTip>(), !enough);
    UIController::Instance()->CloseWindowByType<UIShopPopupTip>();
    Run();
  }
}

TEST_F(SmallShopScreens, TheFreeCurrencyPopupStaysInertWithoutAWatchAdGoodsRow) {
  // The video is set to succeed, so an unchanged balance cannot be put down to a failed one.
  java->rewardDefault.outcome = device::AdOutcome::Success;
  const Long2 money = player().money;
  auto* tip = UIController::Instance()->OpenPopup<UIShopMoneyPopupTip>(UIPrefabPath::UI_ShopMoneyPopupTip);
  ASSERT_NE(tip, nullptr);
  tip->InitData(GoodsType::Gold);
  Run();
  Tap(*tip, "bg/VedioBtn");
  Settle();
  EXPECT_EQ(player().money, money);
  // The tap must not even ask for a video, which the balance alone would not show.
  EXPECT_TRUE(java->callsTo("showTreskRewardAd").empty());
}

TEST_F(SmallShopScreens, TheSmallShopShowsOnlyTheAdRemovalsThePlayerHasNotBought) {
  // The first three flags are what the player has bought; the last three say whether the gift
  // block and its two offers should show.
  struct Case {
    const char* name;
    bool noAds, noAllAds, gunMaxAll;
    bool block, allAds, popupAds;
  };
  // Removing the interstitials hides only the popup offer. With everything bought the whole block
  // goes.
  const Case cases[] = {
      {"nothing bought", false, false, false, true, true, true},
      {"interstitials removed", true, false, false, true, true, false},
      {"all ads removed and the max pack", true, true, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player().noAds = c.noAds;
    player().noAllAds = c.noAllAds;
    player().gunMaxAll = c.gunMaxAll;
    auto* shop = UIController::Instance()->OpenPopup<UIShopPopup_Min>(UIPrefabPath::UI_ShopPopup_Min);
    ASSERT_NE(shop, nullptr);
    Run();
    auto shown = [&](const char* path) { return shop->transform().find(path)->sceneObject().activeSelf(); };
    EXPECT_EQ(shown("bg/giftGo"), c.block);
    // The offers sit inside the block, so their own flags matter only while the block itself
    // shows.
    if (c.block) {
      EXPECT_EQ(shown("bg/giftGo/removeAllAdsGo"), c.allAds);
      EXPECT_EQ(shown("bg/giftGo/removePopupAdsGo"), c.popupAds);
    }
    Tap(*shop, "bg/CloseBtn");
    Run();
    EXPECT_FALSE(IsOpen<UIShopPopup_Min>());
  }
}

}  // namespace
