/*
 * Shows or hides its own object by the rewarded-ad state, which it reads on each enable and
 * receives through Check while registered.
 */
#include "platform/VideoLoadItem.h"

#include "engine/scene/SceneObject.h"
#include "platform/IAAMgr.h"

void VideoLoadItem::Bind(engine::Binder<VideoLoadItem>& b) {
  b.field("_isCommonBtn", &VideoLoadItem::_isCommonBtn).field("_isBtnAnim", &VideoLoadItem::_isBtnAnim);
}

void VideoLoadItem::awake() {
  IAAMgr::Instance()->RegisterVideoLoadItem(this);
}

// Also the first enable, at creation.
void VideoLoadItem::onEnable() {
  ApplyAvailability(IAAMgr::Instance()->IsRewardLoaded());
}

void VideoLoadItem::onDestroy() {
  IAAMgr::Instance()->UnRegisterVideoLoadItem(this);
}

void VideoLoadItem::Check(bool isLoad) {
  ApplyAvailability(isLoad);
}

void VideoLoadItem::ApplyAvailability(bool isLoad) {
  _isLoad = isLoad;
  // Hiding the object does not unregister the item; that waits for onDestroy, so a later
  // Check(false) can show the sign again.
  sceneObject().setActive(!isLoad);
}
