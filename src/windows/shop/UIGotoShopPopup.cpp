/*
 * Prompts the player about a short currency and leads on to the shop. InitData stores the callback
 * and the currency, then picks the texts and the icon from the currency. Confirming closes the
 * prompt, runs the callback and opens the shop at that currency's section, while the close button
 * skips the callback.
 */
#include "windows/shop/UIGotoShopPopup.h"

#include <utility>

#include "data/tables/AssetHelper.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "ui/MyText.h"
#include "ui/UIController.h"
#include "ui/UIPrefabPath.h"
#include "windows/shop/ShopGoods.h"
#include "windows/shop/UIShopPopup.h"

namespace {
// Turns the two characters backslash and n, as a table text may hold them, into one real line
// break.
std::string WithLineBreaks(std::string text) {
  for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
    text.replace(at, 2, "\n");
  return text;
}
}  // namespace

void UIGotoShopPopup::InitData(std::function<void()> confirmCB, CoinType coinType) {
  _confirmCB = std::move(confirmCB);
  _coinType = coinType;
  // These defaults serve diamonds and any currency without its own case.
  int description = 171;
  int button = 135;
  const char* icon = nullptr;
  switch (coinType) {
    case CoinType::money:
      description = 173;
      icon = "money";
      break;
    case CoinType::diamond:
      icon = "diamond";
      break;
    case CoinType::suiPian:
      description = 204;
      button = 205;
      icon = "suiPian";
      break;
    default:
      break;
  }
  // A currency without an icon name leaves the picture as it was.
  if (icon) {
    if (auto* image = ShopGoods::Find<engine::Image>(transform(), "bg/icon"))
      image->setSprite(AssetHelper::GetCoinTypePic(icon));
  }
  // The title row sits just before the description row: money uses 172 and 173, suiPian 203 and
  // 204.
  if (auto* title = ShopGoods::Find<MyText>(transform(), "bg/titleText")) title->SetText(description - 1);
  if (auto* desc = ShopGoods::Find<MyText>(transform(), "bg/descText")) {
    engine::Handle<MyText> label(desc);
    // Set as a font action and not as a plain row id, because the text needs its line breaks
    // converted each time it is fetched.
    desc->SetFontAction([label, description] {
      if (MyText* t = label.get()) t->setText(WithLineBreaks(ShopGoods::Text(description)));
    });
  }
  if (MyText* caption = _confrimBtn_Text.get()) caption->SetText(button);
}

void UIGotoShopPopup::OnCloseBtnClick() {
  if (UIController* ui = UIController::Instance()) ui->CloseWindowByType<UIGotoShopPopup>();
}

void UIGotoShopPopup::OnConfirmBtnClick() {
  if (IsClosing() || !IsActive()) return;  // a second tap on a closing or closed screen
  UIController* ui = UIController::Instance();
  if (!ui) return;
  ui->CloseWindowByType<UIGotoShopPopup>();
  // Moved to a local so the callable does not depend on the member while it runs; an empty
  // callback is skipped.
  if (auto confirm = std::move(_confirmCB)) confirm();
  if (UIShopPopup* shop = ui->OpenPopup<UIShopPopup>(UIPrefabPath::UI_ShopPopup))
    shop->SetContentPos(_coinType, false);
}

void UIGotoShopPopup::Bind(engine::Binder<UIGotoShopPopup>& b) {
  b.field("_confrimBtn", &UIGotoShopPopup::_confrimBtn)
      .field("_confrimBtn_Text", &UIGotoShopPopup::_confrimBtn_Text)
      .method("OnConfirmBtnClick", &UIGotoShopPopup::OnConfirmBtnClick)
      .method("OnCloseBtnClick", &UIGotoShopPopup::OnCloseBtnClick);
}
