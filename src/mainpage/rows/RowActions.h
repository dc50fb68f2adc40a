#pragma once
// What the main page's rows share: the shortfall prompt, the upgrade burst, sounds, analytics, currency
// icons, language texts with their arguments and the guide's highlight.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include <vector>

#include "core/BaseEventArgs.h"
#include "core/EnumTable.h"
#include "core/Listener.h"
#include "data/tables/GameEnums.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "mainpage/shared/MainPageEvents.h"

namespace engine {
class Image;
}  // namespace engine
class UIDepth;
class ScrollRectEx;

namespace rows {

using ::GuideClickArgs;
using ::GuideStepArgs;

// The go-to-shop prompt for a currency the player is short of.
void OpenGotoShop(CoinType coinType);
// The row's upgrade burst at a world position, over the screens; it goes when its animation ends.
void PlayUpgradeBurst(engine::Vector3 worldPosition);
void PlaySound(std::string_view path);
void SendAnalytics(const std::string& name,
                   std::initializer_list<std::pair<std::string, std::string>> properties);
// The currency's picture at its own size and half scale.
void ShowCoinIcon(engine::Image* image, CoinType coinType);
// A language text with its arguments; a text whose placeholders the arguments do not fill stays as it is.
std::string LanguageText(int id, std::initializer_list<std::string> args = {});
// The two-character sequence of a backslash and "n" as a line break.
std::string WithLineBreaks(std::string text);
// A float as the default number text ("0.5", "12").
std::string NumberText(float value);
// Lifts `target` over the guide's dim (sorting order 15) and tells the guide where to point.
void HighlightForGuide(engine::SceneObject& target, engine::Handle<UIDepth>& depth, GuideType step,
                       engine::Transform& pointAt);
void RemoveGuideDepth(engine::Handle<UIDepth>& depth);
bool InPveMode();

// A row's subscriptions, taken off the dispatcher together when the row goes.
using Subscriptions = std::vector<std::pair<EnumEventType, Listener>>;
void StopListening(Subscriptions& subscriptions);
// Puts the row where the tab's list keeps row `index`.
void PlaceInList(engine::Component& row, ScrollRectEx* list, int index);

// The object named `name` below `root` (inactive ones too, depth first); null when there is none.
engine::SceneObject* FindDescendant(engine::Transform& root, std::string_view name);

// A row's field from its child of the same name, wherever the tab's list put the row; a field the
// template set stays as it is.
template <class C>
void Attach(engine::Component& row, engine::Handle<C>& field, std::string_view name) {
  if (field) return;
  engine::SceneObject* found = FindDescendant(row.transform(), name);
  if (!found) return;
  if constexpr (std::is_same_v<C, engine::SceneObject>)
    field = engine::Handle<C>(found);
  else if constexpr (std::is_same_v<C, engine::RectTransform>)
    field = engine::Handle<C>(found->rectTransform());
  else
    field = engine::Handle<C>(found->getComponent<C>());
}

// A row's button calls the row's method. The row wires it itself: a persistent call of the template would
// name the row by its path from the template's root, which depends on where the tab puts the row.
template <class Row>
void OnClick(const engine::Handle<engine::Button>& button, Row* row, void (Row::*method)()) {
  engine::Button* b = button.get();
  if (!b) return;
  b->onClick.addListener([self = engine::Handle<Row>(row), method] {
    if (Row* r = self.get()) (r->*method)();
  });
}

// An enumeration's member name ("batteryUpSpeed"); a value outside it as its number.
template <class E>
std::string NameOf(E value) {
  const auto name = EnumName(value);
  return name ? std::string(*name) : engine::text::format("{0}", static_cast<int>(value));
}

template <class C>
void SetActive(const engine::Handle<C>& handle, bool active) {
  if (C* c = handle.get()) {
    if constexpr (std::is_same_v<C, engine::SceneObject>)
      c->setActive(active);
    else
      c->sceneObject().setActive(active);
  }
}

}  // namespace rows
