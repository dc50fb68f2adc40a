#pragma once
// The pooled toast: it fades in where the screen's upper half begins, slides down, stays and fades out,
// then runs its completion and returns to the pool. The use-prop form is short and never stays.
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/MyText.h"

namespace engine {
template <class T>
class Binder;
}

class UITipsModelPopup : public engine::Behaviour {
 public:
  static constexpr float kUsePropStartY = 200.f;
  static constexpr float kUsePropEndY = 400.f;
  static constexpr float kSlideDown = 300.f;

  static void Bind(engine::Binder<UITipsModelPopup>& b);

  void Init(int contentId, std::function<void()> callback);
  void Init(const std::string& text, std::function<void()> callback);
  void InitUseProp(const std::string& text, std::function<void()> callback);

  const std::string& Text() const;
  engine::Vector2 EndPos() const { return _endPos; }
  // Half the screen's height in whole pixels: where a standard toast appears.
  static int HalfScreenHeight();

  float _fadeInTime = 0.2f;
  float _fadeOutTime = 0.5f;
  float _moveInTime = 0.3f;
  float _stayTime = 3.f;

 protected:
  void awake() override;

 private:
  void ShowReadyText(const std::string& text);
  void Place(engine::Vector2 at);
  void PlayStandard(std::function<void()> callback);
  void PlayUseProp(std::function<void()> callback);
  void FadeOutThenReturn(float delay, std::function<void()> callback);
  void Finish(const std::function<void()>& callback);

  engine::Handle<engine::CanvasGroup> _canvasGroup;
  engine::Handle<engine::RectTransform> _rect;
  engine::Handle<MyText> _content;
  engine::Vector2 _endPos = engine::Vector2::zero();
};
