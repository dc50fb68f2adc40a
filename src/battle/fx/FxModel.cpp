/*
 * Gives pooled effects their way back to the template pool, either by a direct call or through two
 * events, next level and mode change, which both end in ReturnPool. Listening is opt-in: a
 * subclass calls ListenForMapEnd itself.
 */
#include "battle/fx/FxModel.h"

#include "core/EventDispatcher.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/TemplatePool.h"

void FxModel::ReturnPool() {
  engine::TemplatePool::shared().despawn(&sceneObject());
}

void FxModel::ListenForMapEnd() {
  EventDispatcher::Instance()->AddListener(EnumEventType::Event_Game_Next,
                                           Listener::of<&FxModel::OnMapEnd>(this));
  EventDispatcher::Instance()->AddListener(EnumEventType::Event_Game_ChangeModel,
                                           Listener::of<&FxModel::OnMapEnd>(this));
}

void FxModel::StopListeningForMapEnd() {
  // Each removal must name the same event and handler as its AddListener call.
  EventDispatcher::Instance()->RemoveListener(EnumEventType::Event_Game_Next,
                                              Listener::of<&FxModel::OnMapEnd>(this));
  EventDispatcher::Instance()->RemoveListener(EnumEventType::Event_Game_ChangeModel,
                                              Listener::of<&FxModel::OnMapEnd>(this));
}

void FxModel::OnMapEnd(BaseEventArgs&) {
  ReturnPool();
}
