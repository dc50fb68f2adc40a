#pragma once
// What every shop screen shares: the player's record, reading goods rows, the analytics of a buy, and
// the lookups of a screen's texts and pictures by child path.
//
// Every good is credited in the step that charges for it (or, for a store order, in the success action
// that runs before the order is saved and confirmed), so no save can ever hold the one without the other.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/EnumEventType.h"
#include "core/Long2.h"
#include "data/tables/GameEnums.h"
#include "engine/core/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"

class PlayerMgr;

class ShopGoods {
 public:
  struct Pair {
    int code = 0;
    std::string value;
  };

  // Null while no record is loaded.
  static PlayerMgr* Players();
  // "code:value" pairs joined by ","; an unreadable piece is logged and skipped.
  static std::vector<Pair> Pairs(const std::string& content);
  static std::optional<int> Integer(std::string_view text);
  // Never negative: an amount text below zero would turn a charge into a gift.
  static Foundation::Long2 Amount(const std::string& text);

  static void SendBuyEvent(int goodsId);
  static void SendAdShowEvent(const char* adPos);
  static std::string Text(int languageId);
  // The language row with "{0}" replaced by the argument.
  static std::string Format(int languageId, const std::string& arg0);
  static std::string Int(const Foundation::Long2& value);
  static std::string Float(const Foundation::Long2& value);
  static void Raise(EnumEventType type);
  static void RaiseItemAnimationBack();
  static void ShowShortfall(int languageId);

  template <class C>
  static C* Find(engine::Transform& root, std::string_view path) {
    engine::Transform* child = path.empty() ? &root : root.find(path);
    return child ? child->sceneObject().getComponent<C>() : nullptr;
  }
  static void SetText(engine::Transform& root, std::string_view path, const std::string& text);
  // The same for the parts a screen holds; a part the template lacks is skipped.
  template <class C>
  static void SetText(const engine::Handle<C>& label, const std::string& text) {
    if (engine::Text* target = label.get()) target->setText(text);
  }
  template <class C>
  static void SetActive(const engine::Handle<C>& part, bool active) {
    if (C* target = part.get()) target->sceneObject().setActive(active);
  }
  static void SetActive(const engine::Handle<engine::SceneObject>& part, bool active) {
    if (engine::SceneObject* target = part.get()) target->setActive(active);
  }
  static void SetActive(engine::Transform& root, std::string_view path, bool active);
  // A localised text that shows the language row `languageId` with its argument, again after every
  // change of language.
  static void SetFormatted(engine::Transform& root, std::string_view path, int languageId, std::string arg0);
};
