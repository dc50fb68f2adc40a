/*
 * Small helpers that a row calls to find its parts, react to a tap and follow the guide. They keep
 * no state of their own: what must outlast a call, such as the highlight's depth handle or the
 * list of subscriptions, belongs to the row and is passed in by reference. HighlightForGuide is
 * paired with RemoveGuideDepth, and subscriptions collected on waking are given back through
 * StopListening. Most helpers do nothing when a controller or component is absent.
 */
#include "mainpage/rows/RowActions.h"

#include <vector>

#include "battle/flow/GameCtrl.h"
#include "core/EventDispatcher.h"
#include "core/PelkFramework/AudioCtrl.h"
#include "data/tables/AssetHelper.h"
#include "data/tables/FxPrefabPath.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/skeleton/UISkeletonPlayer.h"
#include "engine/template/TemplatePool.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "platform/PlatformFactory.h"
#include "ui/LanguageCtrl.h"
#include "ui/MethodExtension.h"
#include "ui/ScrollRectEx.h"
#include "ui/UIController.h"
#include "ui/UIDepth.h"
#include "ui/UIPrefabPath.h"
#include "windows/shop/UIGotoShopPopup.h"

namespace rows {

// A child is tested before its own descendants, and a whole branch before the next sibling, so the
// first match in that order wins when names repeat. The root's own name is not tested.
engine::SceneObject* FindDescendant(engine::Transform& root, std::string_view name) {
  for (int i = 0; i < root.childCount(); ++i) {
    engine::Transform* child = root.getChild(i);
    if (!child) continue;
    if (child->sceneObject().name() == name) return &child->sceneObject();
    if (engine::SceneObject* deeper = FindDescendant(*child, name)) return deeper;
  }
  return nullptr;
}

void OpenGotoShop(CoinType coinType) {
  UIController* ui = UIController::Instance();
  if (!ui) return;
  if (auto* prompt = ui->OpenPopup<UIGotoShopPopup>(UIPrefabPath::UI_GotoShopPopup))
    prompt->InitData(nullptr, coinType);
}

void PlayUpgradeBurst(engine::Vector3 worldPosition) {
  UIController* ui = UIController::Instance();
  engine::SceneObject* fx = engine::TemplatePool::shared().spawn(FxPrefabPath::fx_spine_upBattery_xia);
  if (!fx) return;
  if (ui && ui->FxRoot()) fx->transform().setParent(ui->FxRoot(), true);
  fx->transform().setPosition(worldPosition);
  fx->transform().setLocalScale(engine::Vector3::one());
  // The callback runs later, when the effect may already have been destroyed, so it holds a handle
  // and asks again instead of keeping the raw pointer.
  engine::Handle<engine::SceneObject> effect(fx);
  auto* skeleton = fx->getComponentInChildren<engine::UISkeletonPlayer>(true);
  engine::AnimTrack* track = skeleton ? skeleton->state().setAnimation(0, "start", false) : nullptr;
  // Without a track no completion would ever arrive to remove the effect, so it is destroyed at
  // once.
  if (!track) {
    engine::Object::destroy(fx);
    return;
  }
  track->onComplete([effect](engine::AnimTrack&) {
    if (engine::SceneObject* done = effect.get()) engine::Object::destroy(done);
  });
}

void PlaySound(std::string_view path) {
  if (auto* audio = PelkFramework::AudioCtrl::Instance())
    audio->PlaySingleSound2D(std::string(path), false, 1.f);
}

void SendAnalytics(const std::string& name,
                   std::initializer_list<std::pair<std::string, std::string>> properties) {
  PlatformFactory* platform = PlatformFactory::Instance();
  if (!platform) return;
  PlatformFactory::Properties dic;
  for (const auto& [key, value] : properties) dic.set(key, value);
  platform->TAEventPropertie(name, dic);
}

void ShowCoinIcon(engine::Image* image, CoinType coinType) {
  if (!image) return;
  image->setSprite(AssetHelper::GetCoinTypePic(NameOf(coinType)));
  // The native size comes from the sprite, so the sprite has to be set first.
  image->setNativeSize();
  image->transform().setLocalScale(engine::Vector3(0.5f, 0.5f, 0.5f));
}

std::string LanguageText(int id, std::initializer_list<std::string> args) {
  LanguageCtrl* language = LanguageCtrl::Instance();
  const std::string text = language ? language->GetLanguageById(id) : std::string();
  // A text without arguments skips the formatter, so braces in it are shown as they are and cannot
  // raise a format error.
  if (args.size() == 0) return text;
  std::vector<engine::text::FormatArg> formatArgs;
  for (const std::string& arg : args) formatArgs.emplace_back(arg);
  try {
    return engine::text::formatRuntime(text, formatArgs);
  } catch (const engine::text::FormatError& e) {
    // A placeholder that does not fit the arguments costs a log entry, and the player sees the
    // unformatted text.
    engine::Log::error(engine::text::format("language text {0}: {1}", id, std::string(e.what())));
    return text;
  }
}

std::string WithLineBreaks(std::string text) {
  // The search resumes one past the break just written. In "a\nb" with a literal backslash the
  // match is at 1, two characters become one, and the search goes on at 2, where "b" now stands.
  for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
    text.replace(at, 2, "\n");
  return text;
}

std::string NumberText(float value) {
  return engine::text::format("{0}", value);
}

// The handle is handed back through `depth` so that RemoveGuideDepth can undo the lift later. The
// guide is told where to point even when no depth component could be had.
void HighlightForGuide(engine::SceneObject& target, engine::Handle<UIDepth>& depth, GuideType step,
                       engine::Transform& pointAt) {
  UIDepth* lifted = MethodExtension::GetOrAddComponent<UIDepth>(&target, "");
  depth = engine::Handle<UIDepth>(lifted);
  if (lifted) lifted->SetSortingOrder(15);
  GuideClickArgs click(EnumEventType::Event_Guide_MainPageClickGuide, step, &pointAt);
  EventDispatcher::Instance()->TriggerEvent(click);
}

// The handle is emptied at the end, so a call without a highlight, or a second call, changes
// nothing.
void RemoveGuideDepth(engine::Handle<UIDepth>& depth) {
  if (UIDepth* lifted = depth.get()) {
    lifted->RemoveAll();
    engine::Object::destroy(lifted);
  }
  depth = {};
}

bool InPveMode() {
  GameCtrl* game = GameCtrl::Instance();
  return game && game->m_gameModel == GameModel::pve;
}

// The list is emptied even when the dispatcher is already gone, so a repeated call has nothing
// left to remove.
void StopListening(Subscriptions& subscriptions) {
  if (EventDispatcher* events = EventDispatcher::Instance())
    for (const auto& [type, listener] : subscriptions) events->RemoveListener(type, listener);
  subscriptions.clear();
}

void PlaceInList(engine::Component& row, ScrollRectEx* list, int index) {
  if (!list) return;
  const engine::Vector3 at = list->GetPosition(index);
  if (engine::RectTransform* rect = row.sceneObject().rectTransform())
    rect->setAnchoredPosition(engine::Vector2(at.x, at.y));
}

}  // namespace rows
