// The shop as a player sees it: its pictures in three languages, the sections and labels its goods give.
#include <filesystem>

#include "data/tables/AssetHelper.h"
#include "data/tables/PropConfigMgr.h"
#include "ui/Language.h"
#include "ui/LanguageCtrl.h"
#include "windows/shop/ShopFixture.h"
#include "windows/shop/UIGotoShopPopup.h"
#include "windows/shop/UIShopBoomWindow.h"
#include "windows/shop/UIShopMoneyPopupTip.h"
#include "windows/shop/UIShopPopupTip.h"
#include "windows/shop/UIShopPopup_Min.h"

namespace {

// Opens the shop and the small screens around it in a running game and saves a picture of each
// under build/shop-shots in the source tree. The pictures are compared with nothing; the one
// assertion is that the shop opens. Each screen is closed before the next one opens, so that a
// picture shows one screen at a time.
TEST_F(ShopFixture, ShopScreensRenderInThreeLanguages) {
  const std::filesystem::path dir = std::filesystem::path(QUARNFELL_SOURCE_DIR) / "build" / "shop-shots";
  std::filesystem::create_directories(dir);
  for (Language language : {Language::English, Language::ChineseSimplified, Language::Thai}) {
    LanguageCtrl::Instance()->SetLanguage(language);
    UIShopPopup* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // The number of the language goes into the file name, so the three rounds write three
    // different files.
    game->harness().screenshot(
        (dir / ("shop_" + std::to_string(static_cast<int>(language)) + ".png")).string());
    UIController::Instance()->CloseWindowByType<UIShopPopup>();
    // Lets the closed shop go before the next round opens it in another language.
    game->harness().runFor(0.5f);
  }
}

TEST_F(ShopFixture, SmallShopScreensRender) {
  const std::filesystem::path dir = std::filesystem::path(QUARNFELL_SOURCE_DIR) / "build" / "shop-shots";
  std::filesystem::create_directories(dir);
  UIController& ui = *UIController::Instance();
  // The half second before the picture gives the screen time to finish opening.
  auto shot = [&](const char* name) {
    game->harness().runFor(0.5f);
    game->harness().screenshot((dir / (std::string(name) + ".png")).string());
  };
  ui.OpenPopup<UIGotoShopPopup>(UIPrefabPath::UI_GotoShopPopup)->InitData(nullptr, CoinType::diamond);
  shot("goto_shop");
  ui.CloseWindowByType<UIGotoShopPopup>();
  ui.OpenPopup<UIShopPopup_Min>(UIPrefabPath::UI_ShopPopup_Min);
  shot("small_shop");
  ui.CloseWindowByType<UIShopPopup_Min>();
  // This window takes its prop row at opening, while the popups get their data from InitData
  // afterwards.
  ui.OpenWindow<UIShopBoomWindow>(UIPrefabPath::UI_ShopBoomWindow,
                                  PropConfigMgr::Instance()->GetPropConfigByType(PropType::boom));
  shot("boom_window");
  ui.CloseWindowByType<UIShopBoomWindow>();
  // Offers 5000 gold for 50 diamonds. The callback may be null here because the confirm button is
  // not tapped.
  ui.OpenPopup<UIShopPopupTip>(UIPrefabPath::UI_ShopPopupTip)
      ->InitData(nullptr, AssetHelper::GetCoinTypePic("money"), Foundation::Long2(5000),
                 Foundation::Long2(50));
  shot("gold_tip");
  ui.CloseWindowByType<UIShopPopupTip>();
  ui.OpenPopup<UIShopMoneyPopupTip>(UIPrefabPath::UI_ShopMoneyPopupTip)->InitData(GoodsType::Gold);
  shot("money_tip");
}

}  // namespace
