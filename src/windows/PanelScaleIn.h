#pragma once
// The opening most game windows share: their panel grows from nothing to full size in 0.3 s.
#include <memory>

#include "engine/animation/Ease.h"
#include "engine/scene/RectTransform.h"
#include "ui/UIAnimation.h"
#include "ui/UIPanel.h"

namespace windows {

inline constexpr float kPanelScaleInSeconds = 0.3f;

inline void AddPanelScaleIn(UIPanel& panel, engine::RectTransform* panelRect) {
  if (!panelRect) return;
  panel.OpenAnimation.push_back(
      std::make_shared<ScaleInOutAnimation>(panelRect, 0.f, 1.f, engine::Ease::Linear, kPanelScaleInSeconds));
}

}  // namespace windows
