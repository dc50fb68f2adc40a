#pragma once
// The sample loading window: shows nothing by itself; a caller sets its progress text and background.
#include "engine/core/Handle.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "extras/UIBase.h"

namespace PelkFramework {

class UILoading : public UIBase {
 public:
  UILoading(int resId, PelkFramework::UILevel uiLevel) : UIBase(resId, uiLevel, UIDepth::Normal) {}

  void OnCreate() override;
  void OnDestroy() override;

  engine::Handle<engine::Text> progressText;
  engine::Handle<engine::RawImage> background;
};

}  // namespace PelkFramework
