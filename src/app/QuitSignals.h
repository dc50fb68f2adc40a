#pragma once
// The signals a desktop run gets from its terminal or its session. SIGINT, SIGTERM and SIGHUP become one
// quit request, so the game leaves through its quit save like any other quit; repeats add nothing.
// SIGPIPE and SIGXFSZ are ignored, so that writing to a closed pipe or past the file size limit fails with
// an error the writer handles instead of ending the process unsaved.
#include "engine/app/Engine.h"
#include "engine/core/ScopedHook.h"

namespace QuitSignals {

// Installs the handlers; again is harmless. Before anything that may take long or write.
void Install();
// The quit signal received, 0 while none came.
int Received();
// Turns a received quit signal into Application::quit() at the start of each frame, with a log line, for
// as long as the returned hook lives.
engine::ScopedHook Connect(engine::Engine& engine);
// Forgets a received signal (tests).
void ResetForTests();

}  // namespace QuitSignals
