/*
 * Returns pooled effects to the pool and reads their parent argument.
 */
#include "ui/UIFxModel.h"

#include "engine/core/Handle.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/TemplatePool.h"

namespace PelkFramework {

void UIFxModel::ReturnToPool() {
  engine::TemplatePool::shared().despawn(&sceneObject());
}

engine::Transform* UIFxModel::ParentArg(const std::any& arg) {
  if (!arg.has_value()) return nullptr;
  // The pointer form of any_cast gives null on a mismatch instead of throwing, so the second
  // handle type can be tried.
  if (const auto* rect = std::any_cast<engine::Handle<engine::RectTransform>>(&arg)) return rect->get();
  return std::any_cast<engine::Handle<engine::Transform>>(arg).get();
}

}  // namespace PelkFramework
