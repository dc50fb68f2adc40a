/*
 * InitWindow ignores its argument and does no set-up of its own.
 */
#include "windows/UIOfflineWindow.h"

void UIOfflineWindow::InitWindow(const std::any&) {}
