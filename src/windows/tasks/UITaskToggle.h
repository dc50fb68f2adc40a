#pragma once
// The task window's tabs.
enum class UITaskToggle : int { Daily = 0, Achievement = 1 };
