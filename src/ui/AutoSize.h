#pragma once
// Sizes its rect to the sum of its active children (plus its layout group's padding), then has the
// AutoSize on its parent do the same, up the chain. It also joins the layout rebuild as a controller of its
// own size, so a rebuild keeps it current.
#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"
#include "engine/template/Binder.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/LayoutGroup.h"

class AutoSize : public engine::Behaviour, public engine::LayoutController {
 public:
  bool autoVertical = true;
  bool autoHorizontal = true;
  engine::Handle<engine::RectTransform> rectTransform;
  engine::Handle<engine::LayoutGroup> layoutGrop;
  engine::Handle<AutoSize> parentAutoSize;
  bool init = false;

  void Init();
  void UpdateSize();

  void setLayoutHorizontal() override;
  void setLayoutVertical() override;
  bool controlsChildren() const override { return false; }

  static void Bind(engine::Binder<AutoSize>& b);

 protected:
  void start() override;

 private:
  void resizeSelf();
};
