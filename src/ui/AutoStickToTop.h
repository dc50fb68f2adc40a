#pragma once
// A list header that sticks to the top of a scroll view once the list has scrolled up to it: `target`
// moves under this object's rect while its original parent is at or above the sticking height, and back
// when it scrolls down again. The set-up waits a frame (for the layout) after the panel has opened, or
// after creation without a panel.
#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"
#include "engine/template/Binder.h"

class UIPanel;

namespace UIFramework {

class AutoStickToTop : public engine::Behaviour {
 public:
  engine::Handle<UIPanel> releatePanel;
  engine::Handle<engine::RectTransform> target;

  bool IsStuck() const { return _bStickToTop; }
  bool IsInitialised() const { return _bInit; }
  float TopY() const { return _topY; }

  static void Bind(engine::Binder<AutoStickToTop>& b);

 protected:
  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  void RequestSetUp();
  void SetUp();
  void Follow();

  engine::Handle<engine::RectTransform> _autoStickToTopPanel;
  engine::Handle<engine::Transform> _originParent;
  float _topY = 0.f;
  bool _bStickToTop = false;
  bool _bInit = false;
  int setUpFrame_ = -1;  // the frame after the request; -1: none pending
  int afterOpenListener_ = 0;
};

}  // namespace UIFramework
