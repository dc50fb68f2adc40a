#include "windows/popups/UITipsModelPopup.h"

#include "engine/template/TemplatePool.h"
#include "engine/time/Time.h"
#include "ui/LanguageCtrl.h"

void UITipsModelPopup::Init(int contentId, std::function<void()> callback) {
  LanguageCtrl* language = LanguageCtrl::Instance();
  Begin(language ? language->GetLanguageById(contentId) : std::string(), false, std::move(callback));
}

void UITipsModelPopup::Init(const std::string& text, std::function<void()> callback) {
  Begin(text, false, std::move(callback));
}

void UITipsModelPopup::InitUseProp(const std::string& text, std::function<void()> callback) {
  Begin(text, true, std::move(callback));
}

void UITipsModelPopup::Begin(std::string text, bool useProp, std::function<void()> callback) {
  text_ = std::move(text);
  useProp_ = useProp;
  shownFor_ = 0.f;
  showing_ = true;
  callback_ = std::move(callback);
}

void UITipsModelPopup::update() {
  if (!showing_) return;
  shownFor_ += engine::Time::unscaledDeltaTime();
  if (shownFor_ < kShowSeconds) return;
  showing_ = false;
  // Taken out first: the completion may start the next toast on this very view.
  auto done = std::move(callback_);
  callback_ = nullptr;
  if (done) done();
  engine::TemplatePool::shared().despawn(&sceneObject());
}
