/*
 * Runs two short announcements on views the caller owns: a buff tip filled from a small table, and
 * a boss warning made of a blinking banner and a spawned skeletal effect. Both end through a
 * completion callback that may come many frames later, so the callbacks hold handles, not raw
 * pointers, to the objects they hide or destroy. The module keeps no state of its own; the running
 * blink lives in the caller's Sequence, so that the next warning can stop it.
 */
#include "mainpage/tips/PageAnnouncements.h"

#include <utility>

#include "core/AssetLoader.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/FxPrefabPath.h"
#include "data/tables/MapMgr.h"
#include "engine/animation/Tweening.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "engine/template/TemplatePool.h"
#include "engine/ui/UiTweens.h"
#include "mainpage/tips/UIMainPageTip.h"
#include "ui/LanguageCtrl.h"
#include "ui/UIController.h"

namespace PageAnnouncements {

namespace {

constexpr float kBannerFadeIn = 0.05f;
constexpr float kBlinkHalf = 0.15f;
// One pass takes 0.15 + 0.15 = 0.3 s, so 20 passes blink for about 6 s.
constexpr int kBlinks = 20;

struct BuffTip {
  PropType type;
  const char* icon;
  int textId;
};
// Searched by type. A type may share its icon with another, as the first two rows do, and differ
// only in text.
constexpr BuffTip kBuffTips[] = {
    {PropType::skillUpTime, "Textures/propIcon/icon_Hourglass", 112},
    {PropType::incomeUp, "Textures/propIcon/icon_Hourglass", 157},
    {PropType::boom, "Textures/propIcon/icon_missile", 111},
    {PropType::autoBomb, "Textures/propIcon/icon_smallMissile", 113},
};

bool OnBossMap() {
  const auto map = MapMgr::Instance()->GetMapById(PlayerMgr::Instance()->player().pveLv);
  return map && map->mapType == MapType::boss;
}

void Blink(engine::Image& image, engine::Sequence& blink) {
  engine::tween::fade(image, 1.f, kBannerFadeIn);
  // The sequence is the caller's, so an earlier blink may still run; left alive, it would fade the
  // same image against the new one.
  if (blink.isActive()) blink.kill();
  blink = engine::tween::sequence(&image.sceneObject());
  blink.append(engine::tween::fade(image, 0.f, kBlinkHalf));
  blink.append(engine::tween::fade(image, 1.f, kBlinkHalf));
  blink.setLoops(kBlinks, engine::LoopType::Restart);
}

}  // namespace

void ShowBuffTip(const BuffTipViews& views, PropType type) {
  if (!views.tips) return;
  views.tips->setActive(true);
  for (const BuffTip& tip : kBuffTips) {
    if (tip.type != type) continue;
    if (views.icon) {
      views.icon->setSprite(Foundation::AssetLoader::Load<engine::Sprite>(tip.icon));
      views.icon->setNativeSize();
    }
    if (views.desc) views.desc->setText(LanguageCtrl::Instance()->GetLanguageById(tip.textId));
  }
  // The animation may outlive the scene object; the handle then gives null and the end action does
  // nothing.
  engine::Handle<engine::SceneObject> hide(views.tips);
  if (views.tip)
    views.tip->PlayAnim([hide] {
      if (engine::SceneObject* go = hide.get()) go->setActive(false);
    });
}

void ShowBossWarning(engine::RectTransform* banner, engine::Image* image, engine::Sequence& blink,
                     std::function<void()> hideBanner) {
  // These early exits do not call hideBanner, since the banner has not been shown yet.
  if (!OnBossMap() || !banner || !image) return;
  banner->setLocalScale(engine::Vector3::one());
  banner->sceneObject().setActive(true);
  Blink(*image, blink);
  engine::SceneObject* effect = engine::TemplatePool::shared().spawn(FxPrefabPath::fx_spine_bossCome);
  if (!effect) {
    // With no effect there is no completion to wait for, so the banner is taken down here.
    hideBanner();
    return;
  }
  UIController* ui = UIController::Instance();
  if (ui && ui->FxRoot()) effect->transform().setParent(ui->FxRoot(), false);
  // Position and scale are local, so they are set after the parent is chosen.
  effect->transform().setLocalPosition(engine::Vector3::zero());
  effect->transform().setLocalScale(engine::Vector3::one());
  engine::Handle<engine::SceneObject> fx(effect);
  // This can run before ShowBossWarning returns: an effect without a playable track completes at
  // once, which destroys it and hides the banner.
  PlaySpineEffect(effect, [fx, hideBanner = std::move(hideBanner)] {
    if (engine::SceneObject* go = fx.get()) engine::Object::destroy(go);
    hideBanner();
  });
}

// The effect must not be null; a missing skeleton or track is allowed.
void PlaySpineEffect(engine::SceneObject* effect, std::function<void()> done) {
  engine::SkeletonPlayer* skeleton = effect->getComponent<engine::SkeletonPlayer>();
  engine::AnimTrack* track = skeleton ? skeleton->state().setAnimation(0, "start", false) : nullptr;
  if (!track) {
    done();
    return;
  }
  track->onComplete([done](engine::AnimTrack&) { done(); });
}

}  // namespace PageAnnouncements
