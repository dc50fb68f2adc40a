/*
 * Spawns UI effects from the shared template pool, hands them their arguments and tells the caller
 * when they end. Cannon-unlock effects wait in a queue and play one after another, and the reward
 * icon replaces a running one. Coin bursts first get a plan of prefab, target, sprite and sound
 * from the page on show, then play and return to the pool from their end callback. Init must have
 * stored the two roots before effects that are placed under them are played. Several methods run
 * the caller's callback even when there is nothing to animate, because game progress may hang on
 * it.
 */
#include "mainpage/shared/UIFxCtrl.h"

#include <utility>

#include "core/AssetLoader.h"
#include "data/tables/FxPrefabPath.h"
#include "data/tables/GameAudio.h"
#include "engine/animation/Ease.h"
#include "engine/animation/Tweening.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/TemplatePool.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectUtility.h"
#include "mainpage/shared/FlyInTargets.h"
#include "mainpage/shared/fx/BallUnLockModel.h"
#include "mainpage/shared/fx/UIFxSpineModel.h"
#include "ui/PelkFramework/CollectionEffectSystem.h"
#include "ui/UIController.h"
#include "ui/UIFxEffectModel.h"
#include "ui/UIFxModel.h"
#include "ui/UIMoneyFxModel.h"

namespace {

// One id for all reward-icon sequences, so that a new call can find and end the one still running.
constexpr std::string_view kPrizeTweenId = "TitleFxAnimSeq";
constexpr int kBarOverEffects = 50;
constexpr int kBarBack = -1;

std::shared_ptr<engine::Sprite> CoinSprite(std::string_view path) {
  return Foundation::AssetLoader::Load<engine::Sprite>(std::string(path));
}

// Null when there is no page or the page on show does not implement FlyInTargets. It is looked up
// afresh on each call because the page can change while an effect is in flight.
FlyInTargets* CurrentTargets() {
  UIController* ui = UIController::Instance();
  return ui ? dynamic_cast<FlyInTargets*>(ui->CurrentPage()) : nullptr;
}

FlyInTargets* CurrentMainPage() {
  FlyInTargets* page = CurrentTargets();
  return page && page->IsMainPage() ? page : nullptr;
}

// Lets a prefab without the component be used too; an instance that already has it does not get a
// second one.
template <class T>
T* GetOrAdd(engine::SceneObject& object) {
  if (T* found = object.getComponent<T>()) return found;
  return object.addComponent<T>();
}

}  // namespace

// A root that is not a RectTransform is stored as null. Without a UI controller the handles stay
// as they were, so this has to run once the controller exists.
void UIFxCtrl::Init() {
  UIController* ui = UIController::Instance();
  if (!ui) return;
  _fxRoot = engine::Handle<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(ui->FxRoot()));
  _sceenRoot = engine::Handle<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(ui->UISceenRoot()));
}

engine::SceneObject* UIFxCtrl::Spawn(std::string_view path, engine::Transform* parent) {
  return engine::TemplatePool::shared().spawn(path, parent);
}

engine::SceneObject* UIFxCtrl::CreateUIFx(std::string_view fxPath) {
  return Spawn(fxPath, nullptr);
}

// The model receives the arguments by position, so their order is a contract between the caller
// and the effect behind the key.
PelkFramework::UIFxModel* UIFxCtrl::PlayUIFx(std::string_view key, const std::vector<std::any>& args) {
  engine::SceneObject* fx = Spawn(key, nullptr);
  auto* model = fx ? fx->getComponent<PelkFramework::UIFxModel>() : nullptr;
  if (model) {
    model->Init(args);
    return model;
  }
  // Nothing to play: whoever waits on the effect's end is told at once.
  if (fx) engine::TemplatePool::shared().despawn(fx);
  // The search runs from the back, so the last Callback among the arguments is the one called, and
  // an empty one still ends the search. The type must match exactly: a lambda put into the any
  // without being wrapped in a Callback is not found.
  for (auto it = args.rbegin(); it != args.rend(); ++it)
    if (const auto* done = std::any_cast<Callback>(&*it)) {
      if (*done) (*done)();
      break;
    }
  return nullptr;
}

// ------------------------------------------------------------------ the cannon-unlock queue

void UIFxCtrl::PlayUnlockBallAnim(std::string_view keyy, std::vector<std::any> argss) {
  // Read before the push, since afterwards the queue is never empty. When something is already
  // playing, the new entry just waits for UnlockBallEnded to reach it.
  const bool idle = _unlockBallAnims.empty();
  // The entry goes in before the first plays, so a fly-in that ends at once finds itself in the queue.
  _unlockBallAnims.push_back({std::string(keyy), std::move(argss)});
  if (idle) PlayUnlockBall(keyy, _unlockBallAnims.front().obj);
}

void UIFxCtrl::PlayUnlockBall(std::string_view keyy, const std::vector<std::any>& argss) {
  // An owned copy, because the completion handler below can run long after the caller's view has
  // gone.
  std::string key(keyy);
  engine::SceneObject* fx = Spawn(key, nullptr);
  BallUnLockModel* model = fx ? fx->getComponent<BallUnLockModel>() : nullptr;
  if (!model) {
    // Nothing to play: the cannon still reaches its slot, and the queue goes on.
    if (fx) engine::TemplatePool::shared().despawn(fx);
    // By position, argument 1 is the function to tell and argument 2 the point to give it. With
    // fewer than three arguments, or other types in these places, nobody is told but the queue
    // still moves on.
    if (argss.size() > 2) {
      const auto* told = std::any_cast<std::function<void(engine::Vector3)>>(&argss[1]);
      const auto* from = std::any_cast<engine::Vector3>(&argss[2]);
      if (told && *told && from) (*told)(*from);
    }
    return UnlockBallEnded(key);
  }
  engine::Handle<UIFxCtrl> self(this);
  // Set before Init, so an animation that ends inside Init still reports its end. The handle makes
  // a late end harmless when this controller is gone.
  model->SetOnComplete([self, key] {
    if (UIFxCtrl* fxCtrl = self.get()) fxCtrl->UnlockBallEnded(key);
  });
  model->Init(argss);
}

void UIFxCtrl::UnlockBallEnded(const std::string& key) {
  // The playing entry is at the front, so the first match is the one that ended, even with the
  // same key queued twice: from A, B, A the end of A leaves B, A and B plays next.
  for (auto it = _unlockBallAnims.begin(); it != _unlockBallAnims.end(); ++it) {
    if (it->key != key) continue;
    _unlockBallAnims.erase(it);
    break;
  }
  if (_unlockBallAnims.empty()) return;
  // A copy, because playing this entry may end it at once and erase it from the queue while its
  // arguments are still in use.
  const UnlockBallAnimData next = _unlockBallAnims.front();
  PlayUnlockBall(next.key, next.obj);
}

// ------------------------------------------------------------------ texts and small effects

UIMoneyFxModel* UIFxCtrl::PlayNotEnoughDiamondFx(std::string_view key, engine::Vector3 pos,
                                                 const std::string& str, SpritePtr iconImg, float /*mul*/) {
  // The model takes four arguments in fixed order: parent, position, text and icon.
  engine::SceneObject* fx = Spawn(key, nullptr);
  if (!fx) return nullptr;
  auto* model = GetOrAdd<UIMoneyFxModel>(*fx);
  model->Init({_fxRoot, pos, str, iconImg});
  return model;
}

UIMoneyFxModel* UIFxCtrl::PlayUIMoneyFx(std::string_view key, engine::Transform* fxRoot, engine::Vector3 pos,
                                        const std::string& str, float /*mul*/) {
  engine::SceneObject* fx = Spawn(key, nullptr);
  if (!fx) return nullptr;
  auto* model = GetOrAdd<UIMoneyFxModel>(*fx);
  fx->setActive(false);
  // Same order as in PlayNotEnoughDiamondFx, with an empty any in the icon's place and the
  // caller's own root as parent.
  model->Init({engine::Handle<engine::Transform>(fxRoot), pos, str, std::any()});
  return model;
}

UIFxEffectModel* UIFxCtrl::PlayEffectFx(std::string_view key, engine::Vector3 pos, Callback back, bool loop,
                                        float mul) {
  engine::SceneObject* fx = Spawn(key, nullptr);
  if (!fx) return nullptr;
  auto* model = GetOrAdd<UIFxEffectModel>(*fx);
  model->Init({_fxRoot, std::move(back), loop, mul});
  // Set after Init, so this position and unit scale replace whatever Init left on the transform.
  fx->transform().setPosition(pos);
  fx->transform().setLocalScale(engine::Vector3::one());
  return model;
}

PelkFramework::UIFxModel* UIFxCtrl::PlayUIFxImageAimAt(std::string_view key, engine::Vector3 targetVec,
                                                       Callback callback) {
  engine::SceneObject* fx = Spawn(key, nullptr);
  auto* model = fx ? fx->getComponent<PelkFramework::UIFxModel>() : nullptr;
  if (!model) return nullptr;
  // Passing true keeps the world position while the parent changes, so the effect does not jump.
  // The same root goes to the model as an argument.
  fx->transform().setParent(_sceenRoot.get(), true);
  model->Init({targetVec, _sceenRoot, std::move(callback)});
  return model;
}

PelkFramework::UIFxModel* UIFxCtrl::PlayUIFxClickMap(std::string_view key, engine::Vector3 targetVec,
                                                     Callback callback) {
  engine::SceneObject* fx = Spawn(key, nullptr);
  auto* model = fx ? fx->getComponent<PelkFramework::UIFxModel>() : nullptr;
  if (!model) return nullptr;
  // Works like PlayUIFxImageAimAt, but under the effect root instead of the screen root.
  fx->transform().setParent(_fxRoot.get(), true);
  model->Init({targetVec, _fxRoot, std::move(callback)});
  return model;
}

PelkFramework::UIFxModel* UIFxCtrl::PlayUIFxImageMove(std::string_view key, SpritePtr sprite,
                                                      engine::Transform* startPos, engine::Transform* target,
                                                      Callback callback) {
  engine::SceneObject* fx = Spawn(key, _fxRoot.get());
  auto* model = fx ? fx->getComponent<PelkFramework::UIFxModel>() : nullptr;
  if (!model) return nullptr;
  // Both ends are read once, here: if either element moves later, the flight still goes between
  // the old points. A missing transform counts as the world origin.
  const engine::Vector3 from = startPos ? startPos->position() : engine::Vector3::zero();
  const engine::Vector3 to = target ? target->position() : engine::Vector3::zero();
  model->Init({sprite, from, to, _fxRoot, std::move(callback)});
  return model;
}

// ------------------------------------------------------------------ coin fly-ins

UIFxCtrl::CoinPlan UIFxCtrl::PlanCoins(std::string_view key, EnumCoinType coinType,
                                       engine::RectTransform* endVec, SpritePtr sprite,
                                       FlyInTargets* page) const {
  // Starts from the caller's wishes and the gather sound; the coin type then fills the gaps or
  // overrides them. A plan left without a destination makes PlayAddCoinEffect skip the animation.
  CoinPlan plan{std::string(key), endVec, std::move(sprite), std::string(GameAudio::gatherCoin)};
  const bool onMainPage = page && page->IsMainPage();
  switch (coinType) {
    case EnumCoinType::Box:
      // On the main page the reward box replaces even a target the caller gave, and may set it to
      // null; on other pages the caller's target stays. The caller's prefab key is replaced on any
      // page.
      if (onMainPage) plan.destination = page->BoxImg();
      plan.key = std::string(FxPrefabPath::fx_Box);
      if (!plan.sprite) plan.sprite = CoinSprite("Textures/coins/box");
      break;
    case EnumCoinType::Diamond:
      if (!plan.destination && page) plan.destination = page->DiamondImg();
      // Unlike coins and boxes, diamonds ignore a sprite given by the caller.
      plan.sprite = CoinSprite("Textures/coins/diamond");
      break;
    case EnumCoinType::Coin:
      if (!plan.destination && page) plan.destination = page->MoneyImg();
      if (!plan.sprite) plan.sprite = CoinSprite("Textures/coins/money");
      break;
    default:
      // Other types fly silently, and to the caller's target or not at all, since no counter on
      // the page is chosen for them.
      plan.sound.clear();
      break;
  }
  return plan;
}

// Plans the burst, lifts the matching bar, configures the pooled effect and starts it last, with a
// closure that undoes the lift and returns the effect. The callback runs at the end of the burst,
// or at once when there is no destination or no usable effect.
void UIFxCtrl::PlayAddCoinEffect(std::string_view key, engine::Vector3 startPos, EnumCoinType coinType,
                                 Callback callback, engine::RectTransform* endVec, bool isOtherCamera,
                                 SpritePtr spriteCoin) {
  FlyInTargets* page = CurrentTargets();
  CoinPlan plan = PlanCoins(key, coinType, endVec, std::move(spriteCoin), page);
  engine::SceneObject* fx = plan.destination ? Spawn(plan.key, nullptr) : nullptr;
  auto* coins = fx ? fx->getComponent<PelkFramework::CollectionEffectSystem>() : nullptr;
  if (!coins) {
    // The reward is granted in the callback: nothing to animate is no reason to lose it.
    if (fx) engine::TemplatePool::shared().despawn(fx);
    if (callback) callback();
    return;
  }
  // Bars are lifted on the main page alone, although the guide page can still be the target of the
  // flight.
  if (FlyInTargets* main = CurrentMainPage()) {
    if (coinType == EnumCoinType::Diamond) main->SetDiamondBgOrder(kBarOverEffects);
    if (coinType == EnumCoinType::Coin) main->SetMoneyBgOrder(kBarOverEffects);
  }
  coins->SetBaseSprite(plan.sprite);
  fx->transform().setPosition(startPos);
  coins->SetDestination(plan.destination);
  coins->SetPlayOnAwake(false);
  coins->SetGatherAudioName(plan.sound);
  coins->SetMoveQueuingTime(0.1f);
  coins->SetIsTargetResponse(true);
  coins->SetIsPlayGatherAudio(true);
  engine::Handle<PelkFramework::CollectionEffectSystem> played(coins);
  // The effect is held by a handle, since it may be destroyed before this runs. The main page is
  // looked up again here instead of being captured, so a page closed during the flight is not
  // touched.
  auto done = [callback = std::move(callback), coinType, played] {
    if (callback) callback();
    if (FlyInTargets* main = CurrentMainPage()) {
      if (coinType == EnumCoinType::Diamond) main->SetDiamondBgOrder(kBarBack);
      if (coinType == EnumCoinType::Coin) main->SetMoneyBgOrder(kBarBack);
    }
    if (UIController* ui = UIController::Instance()) ui->HideBlocker();
    // The burst ends here: coins still flying vanish, and the effect is ready for the next one.
    if (PelkFramework::CollectionEffectSystem* effect = played.get()) {
      // Cancelled before it goes back to the pool, so that the next user does not receive a burst
      // still in progress.
      effect->CancelPlay();
      engine::TemplatePool::shared().despawn(&effect->sceneObject());
    }
  };
  coins->Play(_fxRoot.get(), startPos, std::move(done), isOtherCamera);
}

void UIFxCtrl::PlayAddCoinEffectOnUICamera(std::string_view key, engine::Vector2 startPos,
                                           EnumCoinType coinType, Callback callback,
                                           engine::RectTransform* endVec) {
  // Starts as the screen point itself, which is what is used when there is no effect root to
  // convert against. Otherwise the point becomes local to that root, with z set to 1.
  engine::Vector2 local = startPos;
  UIController* ui = UIController::Instance();
  if (engine::RectTransform* root = _fxRoot.get())
    engine::ui::screenPointToLocalPointInRectangle(*root, startPos, ui ? ui->UICamera() : nullptr, local);
  PlayAddCoinEffect(key, engine::Vector3(local.x, local.y, 1.f), coinType, std::move(callback), endVec, true,
                    nullptr);
}

// ------------------------------------------------------------------ the reward icon and skeletal bursts

void UIFxCtrl::PlayUnlockPrizeDotween(std::string_view path, engine::Vector3 startPos, engine::Vector3 endPos,
                                      SpritePtr sprite, Callback callback, float startScale, float endScale,
                                      Callback startback) {
  // The cut-short one's kill step runs its callback (and hides the blocker) before this one shows it.
  engine::tween::kill(kPrizeTweenId);
  // The blocker shown here is hidden again on both ways out: directly when nothing could be
  // spawned, else in the finish step.
  UIController* ui = UIController::Instance();
  if (ui) ui->ShowBlocker();
  if (startback) startback();
  engine::SceneObject* fx = Spawn(path, _fxRoot.get());
  if (!fx) {
    if (callback) callback();
    if (ui) ui->HideBlocker();
    return;
  }
  engine::Transform& t = fx->transform();
  // Position and scale are reset because a pooled instance may keep those of its last flight. This
  // must come before the sequence is built, which reads the current position.
  t.setPosition(startPos);
  t.setLocalScale(engine::Vector3::one());
  if (engine::Transform* child = t.find("Image")) {
    if (auto* image = child->sceneObject().getComponent<engine::Image>()) {
      image->setSprite(sprite);
      image->setNativeSize();
    }
  }
  engine::Handle<engine::SceneObject> instance(fx);
  // Shared between copies of the closure, so the callback, the despawn and the hiding of the
  // blocker happen once however often finish is called.
  auto finished = std::make_shared<bool>(false);
  auto finish = [instance, finished, callback = std::move(callback)] {
    if (*finished) return;
    *finished = true;
    if (callback) callback();
    engine::TemplatePool::shared().despawn(instance);
    if (UIController* controller = UIController::Instance()) controller->HideBlocker();
  };
  engine::Sequence seq = engine::tween::sequence(fx);
  // The first 0.1 seconds scale the icon on the spot. Then the 0.5-second move and the 0.8-second
  // scale start together, so the icon arrives at 0.6 seconds and goes on scaling until 0.9.
  seq.append(engine::tween::scale(t, startScale, 0.1f).setEase(engine::Ease::OutQuad))
      .join(engine::tween::move(t, t.position(), 0.1f).setEase(engine::Ease::OutQuad))
      .append(engine::tween::move(t, endPos, 0.5f))
      .join(engine::tween::scale(t, endScale, 0.8f));
  seq.setId(std::string(kPrizeTweenId));
  // Cleanup hangs on the kill and not on completion, so a sequence cut short by the next call also
  // delivers its callback.
  seq.onKill(finish);
}

UIFxSpineModel* UIFxCtrl::PlayUnlockSkillFx(engine::Transform* parent, Callback eventCallback) {
  return PlayUnlockSkillFx(FxPrefabPath::fx_UI_UnlockSkill, parent, std::move(eventCallback));
}

UIFxSpineModel* UIFxCtrl::PlayUnlockSkillFx(std::string_view name, engine::Transform* parent,
                                            Callback eventCallback) {
  engine::SceneObject* fx = Spawn(name, nullptr);
  auto* model = fx ? fx->getComponent<UIFxSpineModel>() : nullptr;
  // The event callback is still owed when the burst cannot play, so it runs before the return.
  if (!model) {
    if (fx) engine::TemplatePool::shared().despawn(fx);
    if (eventCallback) eventCallback();
    return nullptr;
  }
  engine::Transform& t = fx->transform();
  t.setParent(parent, false);
  // The local placement is reset after the parent is set, which centres the burst on the parent's
  // origin whatever the instance held before.
  t.setLocalPosition(engine::Vector3::zero());
  t.setLocalScale(engine::Vector3::one());
  engine::Handle<engine::SceneObject> instance(fx);
  // The second closure gives the instance back to the pool when the model calls it; until then the
  // returned model is in use.
  model->Init(std::move(eventCallback), [instance] { engine::TemplatePool::shared().despawn(instance); });
  return model;
}
