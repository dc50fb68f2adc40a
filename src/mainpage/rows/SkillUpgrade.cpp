/*
 * Reads a skill's level row, formats its level and price, and carries out the upgrade. Row
 * supplies both the currency and the price, Upgrade checks wallet and top level before touching
 * anything, and the caller's SkillUse is changed in place.
 */
#include "mainpage/rows/SkillUpgrade.h"

#include <algorithm>
#include <functional>

#include "core/BaseEventArgs.h"
#include "core/EventDispatcher.h"
#include "core/Long2.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/SkillMgr.h"
#include "data/tables/UnitConvertMgr.h"
#include "engine/text/Format.h"
#include "ui/UIController.h"
#include "ui/UIPrefabPath.h"
#include "windows/shop/UIGotoShopPopup.h"

std::shared_ptr<SkillConfig> SkillUpgrade::Row(const SkillUse& use) {
  return SkillMgr::Instance()->GetSkillConfig(use.typeId, std::max(use.lv, 1));
}

bool SkillUpgrade::IsMax(const SkillUse& use) {
  return SkillMgr::Instance()->IsMaxLv(use.typeId, use.lv);
}

std::string SkillUpgrade::LevelText(const SkillUse& use) {
  return engine::text::format("Lv.{0}", use.lv);
}

std::string SkillUpgrade::CostText(const SkillConfig& row) {
  return UnitConvertMgr::Instance()->GetFloatValue(Foundation::Long2(row.price), kCostDecimals);
}

bool SkillUpgrade::Upgrade(SkillUse& use, const std::function<void()>& beforePay) {
  auto row = Row(use);
  PlayerMgr* players = PlayerMgr::Instance();
  if (!row || !players || !players->GetPlayer()) return false;
  // The price is that of the level the skill has now, taken before the level rises: going from 3
  // to 4 costs what row 3 says.
  const Foundation::Long2 price(row->price);
  const bool enough = players->IsEnoughCoin(row->coinType, price);
  const bool max = IsMax(use);
  if (enough && !max) {
    // An empty function is allowed here; calling it untested would throw.
    if (beforePay) beforePay();
    players->OnTaskDataChanged(QuestType::UpgradeSkill, 1);
    players->CutCoin(row->coinType, price);
    ++use.lv;
    return true;
  }
  // The top level is tested together with the wallet, so a finished skill never sends a poor
  // player to the shop.
  if (enough || max) return false;
  if (UIController* ui = UIController::Instance())
    if (auto* prompt = ui->OpenPopup<UIGotoShopPopup>(UIPrefabPath::UI_GotoShopPopup))
      prompt->InitData(nullptr, row->coinType);
  return false;
}
