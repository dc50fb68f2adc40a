// The composed entries are made at compile time from the name table, so they hold before any code runs.
#include "ui/UIPrefabPath.h"

static_assert(UIPrefabPath::UI_CANVAS == "UI/UICanvas");
static_assert(UIPrefabPath::UI_StagePage == "UI/Riddle/UIStagePage");
static_assert(UIPrefabPath::UI_StageWinWindow == "UI/Riddle/UIStageWinWindow");
static_assert(UIPrefabPath::UI_Idle == "UI/Idle");
