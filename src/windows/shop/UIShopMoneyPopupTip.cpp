/*
 * Offers one free coin reward for a rewarded video: InitData picks the watch-ad goods row and
 * works out the amount, and the tap handler shows the video and pays that amount when it reports
 * success. InitData has to run first, since without a row a tap does nothing. The day's count is
 * kept on the player, so it outlives this popup, and a paid reward closes the popup by its type.
 */
#include "windows/shop/UIShopMoneyPopupTip.h"

#include "core/LogUtility.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/MapMgr.h"
#include "data/tables/ShopGoodsMgr.h"
#include "platform/IAAMgr.h"
#include "ui/UIController.h"
#include "windows/shop/ShopGoods.h"

void UIShopMoneyPopupTip::InitData(GoodsType goodsType) {
  _goodsConfig = ShopGoodsMgr::Instance()->GetWatchAdsGoodsConfig(goodsType);
  if (!_goodsConfig) return;
  ShopGoods::SetText(transform(), "bg/numText",
                     "+" + ShopGoods::Float(ShopGoods::Amount(_goodsConfig->content)));
  if (goodsType == GoodsType::Diamond) _diamond = ShopGoods::Amount(_goodsConfig->content);
  // Only gold goes on from here: its amount comes from the row of the player's current level and
  // replaces the text set above.
  if (goodsType != GoodsType::Gold) return;
  PlayerMgr* players = ShopGoods::Players();
  auto level = players ? MapMgr::Instance()->GetMapById(players->player().pveLv) : nullptr;
  if (level) _money = ShopGoods::Amount(level->shopAdsMoney);
  ShopGoods::SetText(transform(), "bg/numText", ShopGoods::Int(_money));
}

void UIShopMoneyPopupTip::OnVedioBtnClick() {
  if (IsClosing() || !IsActive()) return;  // a second tap on a closing or closed screen
  if (!_goodsConfig) return;
  const auto type = static_cast<GoodsType>(_goodsConfig->type);
  if (type != GoodsType::Gold && type != GoodsType::Diamond) return;
  IAAMgr* ads = IAAMgr::Instance();
  if (ads->IsRewardLoaded()) {
    // Copied so that the reply, which may come after the popup is gone, knows what to pay without
    // touching this object.
    const Foundation::Long2 money = _money;
    const Foundation::Long2 diamond = _diamond;
    ads->ShowRewardedVideo("ShopItem", [type, money, diamond](bool result) {
      PlayerMgr* players = ShopGoods::Players();
      if (!result || !players) return;
      int& watched = type == GoodsType::Gold ? players->player().watchAdsCount_money
                                             : players->player().watchAdsCount_diamond;
      // Tested when the video ends, before anything is paid: counts of 0, 1 and 2 pay, 3 is
      // refused.
      if (watched >= kWatchesPerDay) {
        Foundation::LogUtility::LogWarning("shop: the day's free videos are used up; reward refused");
        return;
      }
      if (!players->GetIAPNoAllAd())
        ShopGoods::SendAdShowEvent(type == GoodsType::Gold ? "freegold" : "freediamond");
      watched += 1;
      players->AddCoin(type == GoodsType::Gold ? CoinType::money : CoinType::diamond,
                       type == GoodsType::Gold ? money : diamond);
      if (UIController* ui = UIController::Instance()) ui->CloseWindowByType<UIShopMoneyPopupTip>();
    });
  }
  // Runs for a tap with no video ready as well.
  ads->TrackRewardButtonClick("ShopItem");
}

void UIShopMoneyPopupTip::OnCloseBtnClick() {
  if (UIController* ui = UIController::Instance()) ui->CloseWindowByType<UIShopMoneyPopupTip>();
}

void UIShopMoneyPopupTip::Bind(engine::Binder<UIShopMoneyPopupTip>& b) {
  b.field("_freeImg", &UIShopMoneyPopupTip::_freeImg)
      .method("OnVedioBtnClick", &UIShopMoneyPopupTip::OnVedioBtnClick)
      .method("OnCloseBtnClick", &UIShopMoneyPopupTip::OnCloseBtnClick);
}
