/*
 * Formats log messages and passes them to one lazily created LogWriter, which is shared with a
 * hook on the engine's own log. The level methods go through Emit, which checks the mask, adds the
 * prefix and the caller's frame, and calls Log for the time stamp. Engine entries arrive in
 * onEngineLog, are checked against the same mask and join the path at Log. The writer and the hook
 * live in state(), which creates them on first use and again after a static reset.
 */
#include "core/DebugUtil.h"

#include <memory>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/ScopedHook.h"
#include "engine/core/StaticReset.h"
#include "engine/text/DatePattern.h"
#include "engine/text/Format.h"
#include "engine/time/Clock.h"

namespace {

struct DebugUtilState {
  std::unique_ptr<LogWriter> writer;
  engine::ScopedHook logHook;
};

// Info, Assertion and unknown engine levels all become DEBUG, so a mask without DEBUG drops them
// together.
E_LogLevel levelOf(engine::LogLevel type) {
  switch (type) {
    case engine::LogLevel::Error:
      return E_LogLevel::ERROR;
    case engine::LogLevel::Assertion:
      return E_LogLevel::DEBUG;
    case engine::LogLevel::Warning:
      return E_LogLevel::WARNING;
    case engine::LogLevel::Info:
      return E_LogLevel::DEBUG;
    case engine::LogLevel::Exception:
      return E_LogLevel::EXCEPTION;
    default:
      return E_LogLevel::DEBUG;
  }
}

void onEngineLog(const engine::LogEntry& entry) {
  E_LogLevel level = levelOf(entry.level);
  // Log does not look at the mask, so the check has to happen here.
  if ((static_cast<int>(DebugUtil::CurrentLogLevels) & static_cast<int>(level)) == 0) return;
  // Neither flag: nothing further is written, so nothing loops back into the engine's log.
  DebugUtil::Log(" [SYS_" + std::string(LogLevelName(level)) + "]: " + entry.text + "\n", level, false,
                 false);
}

DebugUtilState& state() {
  static DebugUtilState s;
  static std::once_flag initialised;
  // The reset callback is registered once, although the writer may be created many times. It waits
  // for pending writes before destroying the writer, so that handed-off text is not lost.
  std::call_once(initialised, [] {
    engine::StaticReset::add(&s, [] {
      if (s.writer) s.writer->WaitForPendingWrites();
      s.writer.reset();
      s.logHook.reset();
      DebugUtil::CurrentLogLevels = E_LogLevel::ALL;
    });
  });
  // True on first use and after a reset. The writer is stored before the hook is added, so an
  // engine entry coming through the hook finds it and does not create a second one.
  if (!s.writer) {
    s.writer = std::make_unique<LogWriter>();
    s.logHook = engine::Log::addHandler(onEngineLog);
  }
  return s;
}

// "void ns::Class::Method(int)" -> {"ns.Class", "Method"}.
std::pair<std::string, std::string> classAndMethod(std::string_view signature) {
  // Cuts the parameters first, then everything up to the last space, which leaves
  // "ns::Class::Method". The last "::" splits off the method, and the loop turns each remaining
  // "::" into one dot. A free function such as "int main()" has no scope and gives {"", "main"}.
  auto paren = signature.find('(');
  if (paren != std::string_view::npos) signature = signature.substr(0, paren);
  auto space = signature.rfind(' ');
  if (space != std::string_view::npos) signature = signature.substr(space + 1);
  std::string method(signature), owner;
  auto scope = signature.rfind("::");
  if (scope != std::string_view::npos) {
    method = std::string(signature.substr(scope + 2));
    for (size_t i = 0; i < scope; ++i) {
      if (signature[i] == ':' && i + 1 < scope && signature[i + 1] == ':') {
        owner += '.';
        ++i;
      } else {
        owner += signature[i];
      }
    }
  }
  return {owner, method};
}

}  // namespace

std::string_view LogLevelName(E_LogLevel level) {
  switch (level) {
    case E_LogLevel::NONE:
      return "NONE";
    case E_LogLevel::DEBUG:
      return "DEBUG";
    case E_LogLevel::INFO:
      return "INFO";
    case E_LogLevel::WARNING:
      return "WARNING";
    case E_LogLevel::ERROR:
      return "ERROR";
    case E_LogLevel::EXCEPTION:
      return "EXCEPTION";
    case E_LogLevel::CRITICAL:
      return "CRITICAL";
    case E_LogLevel::ASSERT:
      return "ASSERT";
    case E_LogLevel::ALL:
      return "ALL";
    // A combination of levels that has no name of its own also prints as NONE.
    default:
      return "NONE";
  }
}

LogWriter& DebugUtil::Writer() {
  return *state().writer;
}

bool DebugUtil::Enabled(E_LogLevel level) {
  return (static_cast<int>(CurrentLogLevels) & static_cast<int>(level)) != 0;
}

void DebugUtil::Emit(E_LogLevel level, std::string_view prefix, std::string_view message, bool isShowStack,
                     const Where& where) {
  // Tested before any text is built, so a masked message costs no formatting.
  if (!Enabled(level)) return;
  std::string text = std::string(prefix) + std::string(message) + "\n";
  // where was captured at the outermost call through the default argument and is passed down
  // unchanged; taking the location again here would name Emit instead of the caller.
  if (isShowStack) text += GetStackInfo(true, where);
  Log(text, level, true, false);
}

void DebugUtil::Debug(std::string_view message, bool isShowStack, Where where) {
  Emit(E_LogLevel::DEBUG, "<color=blue>[DEBUG]</color>: ", message, isShowStack, where);
}
void DebugUtil::Info(std::string_view message, bool isShowStack, Where where) {
  Emit(E_LogLevel::INFO, "<color=green>[INFO]</color>: ", message, isShowStack, where);
}
void DebugUtil::Warning(std::string_view message, bool isShowStack, Where where) {
  Emit(E_LogLevel::WARNING, "<color=yellow>[WARNING]</color>: ", message, isShowStack, where);
}
void DebugUtil::Error(std::string_view message, bool isShowStack, Where where) {
  Emit(E_LogLevel::ERROR, "<color=red>[ERROR]</color>: ", message, isShowStack, where);
}
void DebugUtil::Critical(std::string_view message, bool isShowStack, Where where) {
  Emit(E_LogLevel::CRITICAL, "<color=red>[CRITICAL]</color>: ", message, isShowStack, where);
}

void DebugUtil::Except(const std::exception& ex, std::string_view message) {
  if (!Enabled(E_LogLevel::EXCEPTION)) return;
  // C++ errors carry no stack text of their own.
  std::string text = "<color=red>[EXCEPTION]</color>: " + std::string(message) + "\n" + ex.what() + "\n";
  Log(text, E_LogLevel::CRITICAL, true, false);
}

void DebugUtil::Assert(bool, std::string_view) {}

void DebugUtil::SetLogMask(E_LogLevel level) {
  CurrentLogLevels = level;
}

void DebugUtil::Release() {
  Writer().Release();
}

// Applies no mask: a direct caller gets its message through whatever CurrentLogLevels holds.
void DebugUtil::Log(std::string_view message, E_LogLevel level, bool writeEditorLog, bool writeFile) {
  std::string stamped = engine::text::formatDate("[yyyy-MM-dd HH:mm:ss,fff]", engine::Clock::localNow());
  stamped += message;
  Writer().WriteLog(std::move(stamped), level, writeEditorLog, writeFile);
}

std::string DebugUtil::GetStackInfo(bool bDetail, Where where) {
  auto [owner, method] = classAndMethod(where.function_name());
  // For ns::Class::Method this gives "[2]: ns.Class.Method" and a line break; the short form gives
  // "ns.Class.Method(): ".
  if (bDetail) return engine::text::format("[{0}]: {1}.{2}", 2, owner, method) + "\n";
  return engine::text::format("{0}.{1}(): ", owner, method);
}

// Goes through Writer(), so a call before any logging creates the writer and installs the engine
// hook.
void DebugUtil::Flush() {
  Writer().WaitForPendingWrites();
}
