/*
 * Plays one toast from its text to its return to the pool. Each Init form sets the text and starts
 * a play method, which resets the view through Place, fades it in and moves it; on completion
 * FadeOutThenReturn hides it and Finish ends it. The callback travels inside the completion
 * lambdas, which reach the toast through a handle. With the default times a standard toast lasts
 * 0.2 + 0.3 + 3 + 0.5 = 4 seconds.
 */
#include "windows/popups/UITipsModelPopup.h"

#include "engine/animation/Tweening.h"
#include "engine/app/Screen.h"
#include "engine/template/Binder.h"
#include "engine/template/TemplatePool.h"
#include "engine/ui/UiTweens.h"
#include "ui/UIController.h"

namespace tween = engine::tween;

int UITipsModelPopup::HalfScreenHeight() {
  return engine::Screen::height() / 2;
}

void UITipsModelPopup::awake() {
  // On a screen 1920 pixels high a standard toast starts at y 960 and ends at 660.
  _endPos = engine::Vector2(0.f, static_cast<float>(HalfScreenHeight()) - kSlideDown);
}

const std::string& UITipsModelPopup::Text() const {
  // The result is a reference, so the fallback must outlive the call; hence a static string.
  static const std::string none;
  return _content ? _content->text() : none;
}

void UITipsModelPopup::Init(int contentId, std::function<void()> callback) {
  if (MyText* content = _content.get()) {
    // The same pooled view may have been locked by an earlier ready text, so the lock is cleared
    // before an id is shown.
    content->Info().isLockFont = false;
    content->SetText(contentId);
  }
  PlayStandard(std::move(callback));
}

void UITipsModelPopup::Init(const std::string& text, std::function<void()> callback) {
  ShowReadyText(text);
  PlayStandard(std::move(callback));
}

void UITipsModelPopup::InitUseProp(const std::string& text, std::function<void()> callback) {
  ShowReadyText(text);
  PlayUseProp(std::move(callback));
}

// A ready text keeps itself through a language change: the pooled view may have shown an id before.
void UITipsModelPopup::ShowReadyText(const std::string& text) {
  if (MyText* content = _content.get()) {
    content->Info().isLockFont = true;
    content->setText(text);
  }
}

void UITipsModelPopup::Place(engine::Vector2 at) {
  // Tweens left from an earlier use are stopped first, or they could go on changing the alpha and
  // position set below.
  tween::killTarget(sceneObject());
  if (engine::CanvasGroup* group = _canvasGroup.get()) group->setAlpha(0.f);
  UIController* ui = UIController::getInstance();
  if (ui && ui->FxRoot()) transform().setParent(ui->FxRoot(), false);
  // Position and scale are local to the parent, so they are set after the move under FxRoot.
  transform().setLocalPosition(engine::Vector3(at.x, at.y, 0.f));
  transform().setLocalScale(engine::Vector3::one());
}

void UITipsModelPopup::PlayStandard(std::function<void()> callback) {
  Place(engine::Vector2(0.f, static_cast<float>(HalfScreenHeight())));
  engine::Handle<UITipsModelPopup> self(this);
  auto sequence = tween::sequence(&sceneObject());
  if (engine::CanvasGroup* group = _canvasGroup.get()) sequence.append(tween::fade(*group, 1.f, _fadeInTime));
  if (engine::RectTransform* rect = _rect.get())
    sequence.append(tween::anchorPos(*rect, _endPos, _moveInTime));
  sequence.onComplete([self, callback = std::move(callback)] {
    if (UITipsModelPopup* toast = self.get()) toast->FadeOutThenReturn(toast->_stayTime, callback);
  });
}

void UITipsModelPopup::PlayUseProp(std::function<void()> callback) {
  Place(engine::Vector2(0.f, kUsePropStartY));
  engine::Handle<UITipsModelPopup> self(this);
  auto sequence = tween::sequence(&sceneObject());
  if (engine::CanvasGroup* group = _canvasGroup.get()) sequence.append(tween::fade(*group, 1.f, _fadeInTime));
  if (engine::RectTransform* rect = _rect.get())
    sequence.append(tween::anchorPos(*rect, engine::Vector2(0.f, kUsePropEndY), _moveInTime));
  sequence.onComplete([self, callback = std::move(callback)] {
    // The zero delay skips _stayTime: by default 0.2 + 0.3 + 0.5 makes 1 second in all.
    if (UITipsModelPopup* toast = self.get()) toast->FadeOutThenReturn(0.f, callback);
  });
}

void UITipsModelPopup::FadeOutThenReturn(float delay, std::function<void()> callback) {
  engine::Handle<UITipsModelPopup> self(this);
  auto finish = [self, callback = std::move(callback)] {
    if (UITipsModelPopup* toast = self.get()) toast->Finish(callback);
  };
  engine::CanvasGroup* group = _canvasGroup.get();
  // Without a canvas group there is nothing to fade, but a delayed call still runs the same
  // finish, so the callback and the return to the pool are not lost.
  if (!group) {
    tween::delayedCall(&sceneObject(), delay, finish);
    return;
  }
  tween::fade(*group, 0.f, _fadeOutTime).setDelay(delay).onComplete(finish);
}

void UITipsModelPopup::Finish(const std::function<void()>& callback) {
  // The callback comes before the despawn, so a new toast spawned inside it cannot be given this
  // object while it is still in use.
  if (callback) callback();
  engine::TemplatePool::shared().despawn(&sceneObject());
}

void UITipsModelPopup::Bind(engine::Binder<UITipsModelPopup>& b) {
  b.field("_canvasGroup", &UITipsModelPopup::_canvasGroup)
      .field("_rect", &UITipsModelPopup::_rect)
      .field("_content", &UITipsModelPopup::_content)
      .field("_fadeInTime", &UITipsModelPopup::_fadeInTime)
      .field("_fadeOutTime", &UITipsModelPopup::_fadeOutTime)
      .field("_moveInTime", &UITipsModelPopup::_moveInTime)
      .field("_stayTime", &UITipsModelPopup::_stayTime);
}
