#pragma once
// The main page, which is also the battle's screen. Its panels come with the main page itself; this is
// the page the start-up opens and the battle runs under. Until then it shows the skill bar alone.
#include <any>

#include "core/BaseEventArgs.h"
#include "ui/UIPage.h"

class UIMainPage : public UIPage {
 public:
  void InitPage(const std::any& args) override;

 protected:
  void onDestroy() override;

 private:
  void OnUnlockSkill(BaseEventArgs& args);
};

// The reduced page of the first-run guide, opened instead of the main page until guide step 103 is done.
class UIMainPageGuide : public UIPage {
 public:
  void InitPage(const std::any& args) override;

 protected:
  void onDestroy() override;

 private:
  void OnUnlockSkill(BaseEventArgs& args);
};
