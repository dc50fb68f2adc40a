/*
 * Carries a store pack from its table rows to the granted goods. TakeRows loads the goods row and
 * the product it names, after which UpdateCost can show the prices and a tap can start the
 * purchase. The success action sends the buy event, grants through the derived pack's OnShopSuc
 * and then records the player. Amounts set for display are the same ones GrantCurrency pays out.
 */
#include "windows/shop/ShopPurchasePack.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/LogUtility.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/IAPProductMgr.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Decimal.h"
#include "platform/IAPCtrl.h"
#include "windows/shop/ShopGoods.h"

using Foundation::Long2;

namespace {
// Length in bytes of the first UTF-8 character. Continuation bytes have the form 10xxxxxx, so "€4"
// gives 3 and "$4" gives 1.
size_t FirstCodePointBytes(const std::string& text) {
  size_t n = 1;
  while (n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) ++n;
  // An empty text would otherwise report 1 byte.
  return std::min(n, text.size());
}
}  // namespace

void ShopPurchasePack::awake() {
  _selfBtn = engine::Handle<engine::Button>(sceneObject().getComponent<engine::Button>());
  if (engine::Button* button = _selfBtn.get()) {
    // The listener holds a handle, so a click after the pack is gone does nothing.
    button->onClick.addListener([self = engine::Handle<ShopPurchasePack>(this)] {
      if (ShopPurchasePack* pack = self.get()) pack->OnSelfBtnClick();
    });
  }
}

bool ShopPurchasePack::TakeRows(std::shared_ptr<ShopGoodsConfig> goods) {
  _goodsConfig = std::move(goods);
  _productConfig =
      _goodsConfig ? IAPProductMgr::Instance()->GetProductConfigById(_goodsConfig->purchaseId) : nullptr;
  // Cleared along with a missing product, so no id from an earlier row stays behind.
  _productId = _productConfig ? _productConfig->productId : std::string();
  if (!_goodsConfig || !_productConfig) {
    Foundation::LogUtility::LogError("shop: the pack " + sceneObject().name() +
                                     (_goodsConfig ? " names no product" : " has no goods row"));
    return false;
  }
  return true;
}

void ShopPurchasePack::SetMoney(const Long2& money) {
  _money = money;
  ShopGoods::SetText(_moneyText, ShopGoods::Int(_money));
}

void ShopPurchasePack::SetDiamond(const Long2& diamond, bool twoDecimals) {
  _diamond = diamond;
  ShopGoods::SetText(_diamondText, twoDecimals ? ShopGoods::Float(_diamond) : ShopGoods::Int(_diamond));
}

// With a multiplier of 2, a store price "$4.99" and amount "4.99" give "$9.98". A null storeAmount
// selects the table's price instead.
std::string ShopPurchasePack::OldPrice(const std::string& storePrice, const std::string* storeAmount,
                                       const std::string& showMoney, int multiplier) {
  const engine::Decimal times = engine::Decimal::fromInt(multiplier);
  std::string prefix;
  std::optional<engine::Decimal> old;
  if (storeAmount) {
    // Cut in bytes: the currency sign before the first digit may be several bytes of UTF-8 ("€").
    const size_t digit = storePrice.find_first_of("0123456789");
    // A price that starts with a digit, such as "4,99 €", gets no prefix, and its trailing sign is
    // not carried over.
    prefix = storePrice.substr(0, digit == std::string::npos ? 0 : digit);
    if (auto amount = engine::Decimal::parse(*storeAmount)) old = (*amount * times).round(2);
  } else if (!showMoney.empty()) {
    // The table's price is taken to start with a sign of exactly one character, and the rest must
    // parse as a number. "4.99" would lose its 4 and be read as ".99".
    const size_t sign = FirstCodePointBytes(showMoney);
    prefix = showMoney.substr(0, sign);
    if (auto amount = engine::Decimal::parse(showMoney.substr(sign))) old = *amount * times;
  }
  return old ? prefix + old->toString() : std::string();
}

void ShopPurchasePack::UpdateCost() {
  std::shared_ptr<const device::Product> product;
  // The product stays null without a store controller, an id or a known product, and the table's
  // price is shown instead.
  if (IAPCtrl* iap = IAPCtrl::Instance(); iap && !_productId.empty()) product = iap->GetProduct(_productId);
  const std::string showMoney = _productConfig ? _productConfig->showMoney : std::string();
  std::string old;
  if (product) {
    const std::string amount = product->metadata.localizedPrice.toString();
    ShopGoods::SetText(_curCostText, product->metadata.localizedPriceString);
    old = OldPrice(product->metadata.localizedPriceString, &amount, showMoney, PriceMultiplier());
  } else {
    ShopGoods::SetText(_curCostText, showMoney);
    old = OldPrice({}, nullptr, showMoney, PriceMultiplier());
  }
  ShopGoods::SetText(_oldCostText, old);
}

void ShopPurchasePack::GrantCurrency() {
  PlayerMgr* players = ShopGoods::Players();
  if (!players) return;
  // Zero amounts are skipped, so a pack without one of the currencies adds nothing for it.
  if (Long2::zero < _money) players->AddCoin(CoinType::money, _money);
  if (Long2::zero < _diamond) players->AddCoin(CoinType::diamond, _diamond);
}

void ShopPurchasePack::OnSelfBtnClick() {
  if (!_productConfig || !_goodsConfig) return;
  IAPCtrl* iap = IAPCtrl::Instance();
  if (!iap) return;
  const int goodsId = _goodsConfig->id;
  engine::Handle<ShopPurchasePack> self(this);
  // The store may answer after this pack is destroyed, so the action captures the ids by value and
  // the pack by handle.
  iap->OnPurchaseClick(
      _productId,
      [self, goodsId, productId = _productId] {
        ShopGoods::SendBuyEvent(goodsId);
        PlayerMgr* players = ShopGoods::Players();
        if (ShopPurchasePack* pack = self.get()) {
          pack->OnShopSuc();
        } else if (players) {
          // The shop closed before the store answered: the product's own grant pays the same goods.
          players->GrantPurchasedProduct(productId);
        }
        // Comes after either grant, so the record that is saved already holds the goods.
        if (players) players->RecordPlayer();
      },
      {}, ClickPosition());
}
