// The shop as a player sees it: its pictures in three languages, the sections and labels its goods give.
#include <filesystem>

#include "ui/Language.h"
#include "ui/LanguageCtrl.h"
#include "windows/shop/ShopFixture.h"

namespace {

TEST_F(ShopFixture, ShopScreensRenderInThreeLanguages) {
  const std::filesystem::path dir = std::filesystem::path(QUARNFELL_SOURCE_DIR) / "build" / "shop-shots";
  std::filesystem::create_directories(dir);
  for (Language language : {Language::English, Language::ChineseSimplified, Language::Thai}) {
    LanguageCtrl::Instance()->SetLanguage(language);
    UIShopPopup* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    game->harness().screenshot(
        (dir / ("shop_" + std::to_string(static_cast<int>(language)) + ".png")).string());
    UIController::Instance()->CloseWindowByType<UIShopPopup>();
    game->harness().runFor(0.5f);
  }
}

}  // namespace
