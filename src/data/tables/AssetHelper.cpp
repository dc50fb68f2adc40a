/*
 * Builds resource paths for sprites and runs the pooled upgrade effect. The sprite getters differ
 * only in folder and name and all pass through LoadSprite, which does the loading and logging.
 * PlayUpgradeEffect takes an effect from the pool, places and starts it, then leaves its return to
 * a timer.
 */
#include "data/tables/AssetHelper.h"

#include <any>
#include <string>
#include <vector>

#include "core/AssetLoader.h"
#include "core/LogUtility.h"
#include "core/Timer.h"
#include "core/ToolsUtil.h"
#include "engine/asset/Sprite.h"
#include "engine/core/Handle.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/template/TemplatePool.h"

using Foundation::LogUtility;

AssetHelper::SpritePtr AssetHelper::LoadSprite(std::string_view folder, std::string_view name) {
  // The two parts are joined without a separator, so each folder must end with a slash.
  auto sprite = Foundation::AssetLoader::Load<engine::Sprite>(std::string(folder) + std::string(name));
  if (!sprite) LogUtility::LogError("====sprite==null== " + std::string(name));
  return sprite;
}

AssetHelper::SpritePtr AssetHelper::GetSkinIconByIcon(std::string_view icon) {
  return LoadSprite("Textures/SkinWindow/", icon);
}
AssetHelper::SpritePtr AssetHelper::GetActivityItemBg(std::string_view icon) {
  return LoadSprite("Textures/ActivityItemBg/", icon);
}
AssetHelper::SpritePtr AssetHelper::GetTaskRewardTypeIcon(std::string_view name) {
  return LoadSprite("Textures/TaskReward/", name);
}
AssetHelper::SpritePtr AssetHelper::GetPowerPic(std::string_view name) {
  return LoadSprite("Textures/Power/", name);
}
AssetHelper::SpritePtr AssetHelper::GetBatteryPic(std::string_view name) {
  return LoadSprite("Textures/Decks/", name);
}
AssetHelper::SpritePtr AssetHelper::GetCoinTypePic(std::string_view name) {
  return LoadSprite("Textures/coins/", name);
}
AssetHelper::SpritePtr AssetHelper::GetSkillIcon(std::string_view name) {
  return LoadSprite("Textures/skillIcon/", name);
}
AssetHelper::SpritePtr AssetHelper::GetPropIcon(std::string_view name) {
  return LoadSprite("Textures/propIcon/", name);
}
AssetHelper::SpritePtr AssetHelper::GetShopIcon(std::string_view name) {
  return LoadSprite("Textures/shopIcon/", name);
}
AssetHelper::SpritePtr AssetHelper::GetMinCiMedalPic(int minci) {
  // Place 1 loads "Textures/minCimedals/minCimedal1". The number is not range-checked; one without
  // a picture ends as a failed load, logged and null.
  return LoadSprite("Textures/minCimedals/", "minCimedal" + std::to_string(minci));
}
AssetHelper::SpritePtr AssetHelper::GetCountry(int country) {
  return LoadSprite("Textures/country/", "country" + std::to_string(country));
}

engine::ParticleSystem* AssetHelper::PlayUpgradeEffect(const std::string& name, engine::Transform* parent) {
  engine::TemplatePool& pool = engine::TemplatePool::shared();
  engine::SceneObject* effect = pool.spawn(name);
  if (!effect) return nullptr;
  auto* particles = effect->getComponent<engine::ParticleSystem>();
  if (!particles) {
    LogUtility::LogError("====ParticleSystem==null== " + name);
    return nullptr;
  }
  // With false the effect keeps its local values instead of its world position. The next two lines
  // then set position and scale outright, so nothing left from the template or an earlier use
  // shows.
  effect->transform().setParent(parent, false);
  effect->transform().setLocalPosition(engine::Vector3::zero());
  effect->transform().setLocalScale(engine::Vector3::one());
  particles->play();
  const float length = ToolsUtil::ParticleSystemLength(effect->transform());
  // The timer ends with the effect, so an effect destroyed meanwhile is never touched.
  engine::Handle<engine::SceneObject> handle(effect);
  // The timer's delay is the measured length of the effect. It captures a handle and not the raw
  // pointer, and despawn gives the object back to the pool for reuse.
  Foundation::Timer::Instance()
      ->Register(length, [handle](std::vector<std::any>&) { engine::TemplatePool::shared().despawn(handle); })
      .AddTo(effect);
  // The pointer is useful only while the effect plays; after the timer has fired, the object
  // belongs to the pool again, so callers should not keep it.
  return particles;
}
