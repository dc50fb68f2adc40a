/*
 * Ties a badge to the registry for its lifetime: awake lists it under its types and onDestroy
 * removes it. Its own Check and the registry's notifications both end in SetData.
 */
#include "ui/RedDotItem.h"

#include "ui/RedDotCtrl.h"

void RedDotItem::Bind(engine::Binder<RedDotItem>& b) {
  b.field("_RedDot", &RedDotItem::_RedDot)
      .field("_isStartCheck", &RedDotItem::_isStartCheck)
      .field("redDotTypes", &RedDotItem::redDotTypes);
}

void RedDotItem::awake() {
  RedDotCtrl::Instance()->RegisterRedDot(redDotTypes, this);
}

void RedDotItem::start() {
  if (_isStartCheck) Check();
}

void RedDotItem::onDestroy() {
  RedDotCtrl::Instance()->UnRegisterRedDot(this);
}

void RedDotItem::Check(const std::vector<std::any>& objs) {
  SetData(RedDotCtrl::Instance()->Check(redDotTypes, objs, selfDatas), true);
}

void RedDotItem::SetData(bool bRedDot, bool bForceRefresh) {
  // The cache starts as false whatever the object's real state, so at first only a forced call can
  // hide it.
  if (!bForceRefresh && bRedDot == bCachedRedDot) return;
  if (engine::SceneObject* badge = _RedDot.get()) badge->setActive(bRedDot);
  bCachedRedDot = bRedDot;
}

void RedDotItem::SetSelfData(std::shared_ptr<const std::vector<std::any>> args) {
  if (args) selfDatas = *args;
}
