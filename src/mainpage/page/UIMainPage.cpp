#include "mainpage/page/UIMainPage.h"

void UIMainPage::InitPage(const std::any&) {
  ++inits_;
}

void UIMainPageGuide::InitPage(const std::any&) {
  ++inits_;
}
