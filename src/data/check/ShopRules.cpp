// Store products and shop goods: fixed products and rows, prices, contents.
#include "data/check/TableRules.h"

#include <algorithm>
#include <set>
#include <string>

#include "core/EnumTable.h"

namespace datacheck {

namespace {

// What the goods rows name, gathered once.
struct GoodsRefs {
  // The numeric ids of the product rows, which a good's purchaseId refers to; not the text
  // productId.
  std::set<int> productIds;
  // The kinds in IAPSkillConfig as numbers, so that a reward can be matched whether it gives a
  // name or a number.
  std::set<int> storeSkills;
};

// Checks one reward of a pack by its kind: 1 and 2 are plain amounts, 5 is a cannon kind, 8 a
// store skill. Other kinds pass without a check.
void CheckPackItem(DataCheck& c, const GoodsRefs& refs, const std::string& table, int row, int kind,
                   const std::string& value) {
  if ((kind == 1 || kind == 2) && !IsPlainMantissa(value))
    c.Issue(table, row, "content", "\"" + value + "\" is not a plain amount");
  // The value is the number of the cannon kind, and that kind must have a level 1 row.
  if (kind == 5 && c.Loaded(c.Path("Ball", true)) &&
      !(IsInteger(value) && c.HasBallLevel(std::stoi(value), 1)))
    c.Issue(table, row, "content", "cannon kind \"" + value + "\" has no rows");
  if (kind == 8 && c.Loaded(c.Path("IAPSkillConfig"))) {
    auto named = EnumFromName<SkillType>(value);
    // A skill may be given by name or by number, and the name is tried first. Text that is neither
    // becomes -1 and goes to the lookup without being converted.
    const int number = named ? static_cast<int>(*named) : (IsInteger(value) ? std::stoi(value) : -1);
    if (!refs.storeSkills.contains(number))
      c.Issue(table, row, "content", "store skill \"" + value + "\" has no rows");
  }
}

// Checks the price and the product first, whatever the type, then reads the content according to
// the type. Skins and single amounts return early, so only the remaining types are parsed as a
// reward list.
void CheckGood(DataCheck& c, const GoodsRefs& refs, const std::string& table, int row,
               const ShopGoodsConfig& good) {
  c.CheckAmount(table, row, "price", good.price);
  // The purchaseId matters only when the good is bought through the store; for other ways of
  // buying it is ignored.
  if (good.buyWay == static_cast<int>(BuyWay::Purchase) && c.Loaded(c.Path("IAPProductConfig", true)) &&
      !refs.productIds.contains(good.purchaseId))
    c.Issue(table, row, "purchaseId", fmt::format("no product {}", good.purchaseId));
  const auto type = static_cast<GoodsType>(good.type);
  if (type == GoodsType::Skin) {
    // A skin number may come from any of the three tables. If one of them was not read, a number
    // could look missing when it is not, so then only the integer form is checked.
    const bool skinsRead =
        c.AllLoaded({c.Path("UISkinConfig"), c.Path("BallSkinConfig"), c.Path("AutoBallSkinConfig")});
    if (!IsInteger(good.content) || (skinsRead && !c.HasSkinNumber(std::stoi(good.content))))
      c.Issue(table, row, "content", "\"" + good.content + "\" names no skin");
    return;
  }
  if (type == GoodsType::Gold || type == GoodsType::Diamond || type == GoodsType::Boom) {
    c.CheckAmount(table, row, "content", good.content);
    return;
  }
  // An unreadable list comes back empty and must be reported before the loop below uses it.
  auto items = RewardList(good.content);
  if (!items) {
    c.Issue(table, row, "content", "\"" + good.content + "\" is not a reward list");
    return;
  }
  for (const auto& [kind, value] : *items) CheckPackItem(c, refs, table, row, kind, value);
}

}  // namespace

void CheckShop(DataCheck& c) {
  const std::string productTable = c.Path("IAPProductConfig", true);
  c.CheckUnique(productTable, c.products, "id", [](const IAPProductConfig& p) { return p.id; });
  // Products are unique by two keys: the number that goods refer to and the text id that the fixed
  // products below are found by.
  c.CheckUnique(productTable, c.products, "productId", [](const IAPProductConfig& p) { return p.productId; });
  for (const char* fixed :
       {"quarnfell_removeads", "quarnfell_removepopupads", "quarnfell_lv1cannon", "quarnfell_maxcannon"})
    if (c.Loaded(productTable) && std::none_of(c.products.begin(), c.products.end(), [&](const auto& p) {
          // The type has to match as well, so a row with the right id but another type still
          // counts as missing.
          return p->productId == fixed && p->productType == 1;
        }))
      c.Issue(productTable, -1, "productId",
              std::string("the non-consumable product \"") + fixed + "\" is missing");

  const std::string table = c.Path("ShopGoodsConfig", true);
  c.RequireRows(table, c.goods.size(), 2);
  c.CheckUnique(table, c.goods, "id", [](const ShopGoodsConfig& g) { return g.id; });
  // RequireRows reports a table with fewer than two rows; this test keeps the fixed indexes below
  // inside the list.
  if (c.goods.size() >= 2) {
    if (c.goods[0]->type != static_cast<int>(GoodsType::RemoveAllAd))
      c.Issue(table, 0, "type", "row 0 removes all ads");
    if (c.goods[1]->type != static_cast<int>(GoodsType::RemoveAd))
      c.Issue(table, 1, "type", "row 1 removes the forced ads");
  }
  for (int packId : {12, 13}) {
    if (!c.Loaded(table)) break;
    auto it = std::find_if(c.goods.begin(), c.goods.end(), [&](const auto& g) { return g->id == packId; });
    // Rows 0 and 1 are taken by the two ad removal goods, so a pack found there is reported like
    // one that is absent. The end() test comes first, as a distance means nothing for a missing
    // row.
    if (it == c.goods.end() || it - c.goods.begin() < 2)
      c.Issue(table, -1, "id", fmt::format("the cannon pack {} must be a row from row 2 on", packId));
  }
  // The ids are collected before the loop so that CheckGood can look them up without searching the
  // tables for every good.
  GoodsRefs refs;
  for (const auto& p : c.products) refs.productIds.insert(p->id);
  for (const auto& s : c.iapSkills) refs.storeSkills.insert(static_cast<int>(s->type));
  for (std::size_t i = 0; i < c.goods.size(); ++i)
    CheckGood(c, refs, table, static_cast<int>(i), *c.goods[i]);
}

}  // namespace datacheck
