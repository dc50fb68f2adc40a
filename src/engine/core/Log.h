#pragma once
// The engine's log: console output, handlers and a recorder that tests read.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ScopedHook.h"

namespace engine {

enum class LogLevel { Info, Warning, Error, Assertion, Exception };

std::string_view logLevelName(LogLevel level);

struct LogEntry {
  std::string channel;
  LogLevel level = LogLevel::Info;
  std::string text;
  bool suppressed = false;  // logged while the log was disabled: kept by the recorder only
  int64_t frame = 0;
};

class Log {
 public:
  using Handler = std::function<void(const LogEntry&)>;

  static void info(std::string_view text, std::string_view channel = "game");
  static void warning(std::string_view text, std::string_view channel = "game");
  static void error(std::string_view text, std::string_view channel = "game");
  static void assertion(std::string_view text, std::string_view channel = "game");
  // Logs the exception's message (and nested causes) with the context that caught it.
  static void exception(const std::exception& e, std::string_view context = {},
                        std::string_view channel = "game");
  static void write(LogLevel level, std::string_view channel, std::string_view text);

  // Disabled, messages reach neither the console nor the handlers; the recorder still keeps them.
  static void setEnabled(bool enabled);
  static bool enabled();
  static void setConsoleOutput(bool on);

  // The handler hears every message while the returned ScopedHook lives.
  static ScopedHook addHandler(Handler handler);

  static void debugBreak();
  static int debugBreakCount();

  // Recorder.
  static std::vector<LogEntry> recorded();
  static void clearRecorded();
  static bool contains(std::string_view textPart, LogLevel level);

  // Where frame stamps come from; the engine installs its frame counter.
  static void setFrameSource(std::function<int64_t()> source);
  // Called by the engine at frame begin: runs handlers for messages other threads logged.
  static void flushPendingHandlers();
  static void markMainThread();

  static void resetForTests();
};

}  // namespace engine
