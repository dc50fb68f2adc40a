/*
 * Turns a template path into a playing effect: CreateFx spawns the pooled object and finds its
 * FxModel through a cache keyed by object id, and the PlayFx forms pass it their arguments. When
 * the spawn fails they return null and start nothing.
 */
#include "battle/fx/FxCtrl.h"

#include "engine/scene/SceneObject.h"
#include "engine/template/TemplatePool.h"

FxModel* FxCtrl::CreateFx(std::string_view fxPath) {
  engine::SceneObject* object = engine::TemplatePool::shared().spawn(fxPath);
  if (!object) return nullptr;
  auto it = _fxModelDict.find(object->instanceId());
  if (it != _fxModelDict.end()) {
    if (FxModel* cached = it->second.get()) return cached;
  }
  ++_lookups;
  FxModel* model = object->getComponent<FxModel>();
  // The fallback is the plain base, whose Init and Initial do nothing.
  if (!model) model = object->addComponent<FxModel>();
  _fxModelDict[object->instanceId()] = engine::Handle<FxModel>(model);
  return model;
}

FxModel* FxCtrl::PlayFx(std::string_view key, const std::vector<std::any>& objs) {
  FxModel* fx = CreateFx(key);
  if (fx) fx->Init(objs);
  return fx;
}

FxModel* FxCtrl::PlayFx(std::string_view key, engine::Vector3 pos) {
  return PlayFx(key, std::vector<std::any>{pos});
}

FxModel* FxCtrl::PlayFx(std::string_view key, engine::Vector3 pos, float fxScale, bool playSound) {
  FxModel* fx = CreateFx(key);
  if (fx) fx->Initial(pos, fxScale, playSound);
  return fx;
}
