#include "windows/offline/UIOfflineWindow.h"

void UIOfflineWindow::InitWindow(const std::any&) {}
