#pragma once
// A scene controller without duties of its own.
#include "core/MonoSingleton.h"

class BallCtrl : public Foundation::MonoSingleton<BallCtrl> {};
