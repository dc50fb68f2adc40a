/*
 * Walks the loaded goods rows and reports, under the row's index and the icon column, each picture
 * file that is absent.
 */
#include "windows/shop/ShopIconRules.h"

#include <string>
#include <system_error>

#include "data/tables/GameEnums.h"

void ShopIconRules::Check(datacheck::DataCheck& c) {
  const std::string table = c.Path("ShopGoodsConfig", true);
  // The error_code overloads return false for a path that cannot be read instead of throwing, so
  // the check carries on.
  std::error_code ignored;
  // Data folders without the shop's pictures (table-only test sets) have nothing to check.
  if (!c.Loaded(table) || !std::filesystem::is_directory(c.Root() / "Textures/shopIcon", ignored)) return;
  for (size_t i = 0; i < c.goods.size(); ++i) {
    const ShopGoodsConfig& good = *c.goods[i];
    const bool skin = good.type == static_cast<int>(GoodsType::Skin);
    const std::string picture = (skin ? "Textures/SkinWindow/" : "Textures/shopIcon/") + good.icon + ".png";
    if (!std::filesystem::is_regular_file(c.Root() / picture, ignored))
      c.Issue(table, static_cast<int>(i), "icon", "no picture " + picture);
  }
}
