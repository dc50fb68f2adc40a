/*
 * Gives the shop screens static helpers that keep no state of their own. Goods text runs through
 * Pairs, which splits it and has Integer check the code, and a caller then turns the value into a
 * number with Amount. Language rows go from Text through Format to a label, and SetFormatted
 * leaves that work to the label's font action. Lookups by child path pass over a missing child or
 * component.
 */
#include "windows/shop/ShopGoods.h"

#include <charconv>

#include "core/BaseEventArgs.h"
#include "core/EventDispatcher.h"
#include "core/LogUtility.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/UnitConvertMgr.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "platform/PlatformFactory.h"
#include "platform/TipsCtrl.h"
#include "ui/LanguageCtrl.h"
#include "ui/MyText.h"

using Foundation::Long2;

// One null test covers both a missing manager and a manager without a player, so callers may use
// the record after it.
PlayerMgr* ShopGoods::Players() {
  PlayerMgr* players = PlayerMgr::Instance();
  return players && players->GetPlayer() ? players : nullptr;
}

// Accepts a whole decimal int with spaces around it: " 12 " gives 12, while "12a", "+5", an empty
// text and a value too large for int give nullopt.
std::optional<int> ShopGoods::Integer(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  int value = 0;
  // from_chars stops at the first character it cannot use and still reports success, so the end
  // pointer must be compared too.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// Keeps the order of the text and any repeated codes. "1:500,x:3,2:10" gives {1, "500"} and {2,
// "10"}, with "x:3" logged.
std::vector<ShopGoods::Pair> ShopGoods::Pairs(const std::string& content) {
  std::vector<Pair> pairs;
  std::string_view rest(content);
  while (!rest.empty()) {
    const size_t comma = rest.find(',');
    const std::string_view piece = rest.substr(0, comma);
    // A trailing comma leaves nothing to read and ends the loop quietly, while a doubled comma
    // yields an empty piece that is logged.
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    const size_t colon = piece.find(':');
    const std::optional<int> code =
        colon == std::string_view::npos ? std::nullopt : Integer(piece.substr(0, colon));
    if (!code) {
      Foundation::LogUtility::LogError("shop: unreadable goods \"" + std::string(piece) + "\"");
      continue;
    }
    // Only the first colon splits, so the value may hold more of them; it is passed on untrimmed
    // and unchecked.
    pairs.push_back({*code, std::string(piece.substr(colon + 1))});
  }
  return pairs;
}

Long2 ShopGoods::Amount(const std::string& text) {
  const Long2 amount(text);
  return amount < Long2::zero ? Long2::zero : amount;
}

void ShopGoods::SendBuyEvent(int goodsId) {
  PlatformFactory::Instance()->TAEventPropertie(
      "shop", PlatformFactory::Properties{{"buy", std::to_string(goodsId)}});
}

void ShopGoods::SendAdShowEvent(const char* adPos) {
  PlatformFactory::Instance()->TAEventPropertie("qv_ad_show", PlatformFactory::Properties{{"ad_pos", adPos}});
}

std::string ShopGoods::Text(int languageId) {
  LanguageCtrl* language = LanguageCtrl::Instance();
  return language ? language->GetLanguageById(languageId) : std::string();
}

std::string ShopGoods::Format(int languageId, const std::string& arg0) {
  std::string text = Text(languageId);
  // Replaces the first "{0}" only; a row without one is returned unchanged.
  if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, arg0);
  return text;
}

void ShopGoods::SetFormatted(engine::Transform& root, std::string_view path, int languageId,
                             std::string arg0) {
  MyText* label = Find<MyText>(root, path);
  if (!label) return;
  // The action outlives this call, so it holds a handle and its own copy of the argument, and it
  // formats anew on each run to pick up the current language.
  label->SetFontAction([handle = engine::Handle<MyText>(label), languageId, arg = std::move(arg0)] {
    if (MyText* text = handle.get()) text->setText(Format(languageId, arg));
  });
}

std::string ShopGoods::Int(const Long2& value) {
  return UnitConvertMgr::Instance()->GetIntValue(value, 0);
}

std::string ShopGoods::Float(const Long2& value) {
  return UnitConvertMgr::Instance()->GetFloatValue(value, 2);
}

void ShopGoods::Raise(EnumEventType type) {
  BaseEventArgs args(type);
  EventDispatcher::Instance()->TriggerEvent(args);
}

void ShopGoods::RaiseItemAnimationBack() {
  EventArgsTwo<bool, bool> args(EnumEventType::Event_MainPage_ItemAnimation, true, false);
  EventDispatcher::Instance()->TriggerEvent(args);
}

void ShopGoods::ShowShortfall(int languageId) {
  if (TipsCtrl* tips = TipsCtrl::Instance()) tips->ShowTips(languageId);
}

void ShopGoods::SetText(engine::Transform& root, std::string_view path, const std::string& text) {
  if (engine::Text* label = Find<engine::Text>(root, path)) label->setText(text);
}

void ShopGoods::SetActive(engine::Transform& root, std::string_view path, bool active) {
  // An empty path means the root itself.
  if (engine::Transform* child = path.empty() ? &root : root.find(path))
    child->sceneObject().setActive(active);
}
