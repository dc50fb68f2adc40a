#include "mainpage/page/UIMainPage.h"

void UIMainPage::InitPage(const std::any&) {}

void UIMainPageGuide::InitPage(const std::any&) {}
