#pragma once
// The pooled toast view. Its slide-in and fade come with the game windows; this one shows its text and
// ends after kShowSeconds of unscaled time, calling the completion once before it returns to the pool.
#include <functional>
#include <string>

#include "engine/scene/Behaviour.h"

class UITipsModelPopup : public engine::Behaviour {
 public:
  static constexpr float kShowSeconds = 1.5f;

  void Init(int contentId, std::function<void()> callback);
  void Init(const std::string& text, std::function<void()> callback);
  void InitUseProp(const std::string& text, std::function<void()> callback);

  const std::string& Text() const { return text_; }
  bool IsUsePropStyle() const { return useProp_; }

 protected:
  void update() override;

 private:
  void Begin(std::string text, bool useProp, std::function<void()> callback);

  std::string text_;
  bool useProp_ = false;
  float shownFor_ = 0.f;
  bool showing_ = false;
  std::function<void()> callback_;
};
