/*
 * Filters messages by level, composes one text from level, caller, time and message, and passes it
 * to the engine's log. The level methods check the static logLevel and then call Write, which maps
 * the level and composes the text; LogBreak skips the check. The time comes from one replaceable
 * source shared by all messages.
 */
#include "core/LogUtility.h"

#include <fmt/format.h>
#include <ctime>

#include "engine/core/Log.h"

namespace Foundation {
namespace {

std::string systemShortTime() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills the local buffer instead of a shared static one, so threads logging at once
  // do not overwrite each other's time.
  localtime_r(&now, &local);
  return fmt::format("{:02}:{:02}", local.tm_hour, local.tm_min);
}

std::function<std::string()>& shortTimeSource() {
  // Built on first use, so a log call during another file's static initialisation finds a working
  // source.
  static std::function<std::string()> source = systemShortTime;
  return source;
}

// g++ reports the whole signature ("void Foo::Bar(int)"); the log shows the bare method name.
std::string_view bareFunctionName(std::string_view signature) {
  // Parameters go first, since they may hold "::" or spaces of their own: "void Foo::Bar(int)"
  // becomes "void Foo::Bar", then "Bar". The cut at the space serves free functions, where "void
  // run" becomes "run".
  auto paren = signature.find('(');
  if (paren != std::string_view::npos) signature = signature.substr(0, paren);
  auto scope = signature.rfind("::");
  if (scope != std::string_view::npos) signature = signature.substr(scope + 2);
  auto space = signature.rfind(' ');
  if (space != std::string_view::npos) signature = signature.substr(space + 1);
  return signature;
}

}  // namespace

std::string_view LogLevelUpperName(LogUtility::LogLevel level) {
  switch (level) {
    case LogUtility::LogLevel::None:
      return "NONE";
    case LogUtility::LogLevel::Exception:
      return "EXCEPTION";
    case LogUtility::LogLevel::Error:
      return "ERROR";
    case LogUtility::LogLevel::Warning:
      return "WARNING";
    case LogUtility::LogLevel::Info:
      return "INFO";
    default:
      return "UNKNOWN";
  }
}

std::string LogUtility::CallerText(const std::source_location& caller) {
  std::string_view file = caller.file_name();
  auto slash = file.find_last_of('/');
  if (slash != std::string_view::npos) file = file.substr(slash + 1);
  return fmt::format("{}:{}():at line {}", file, bareFunctionName(caller.function_name()), caller.line());
}

std::string LogUtility::Compose(LogLevel level, std::string_view message,
                                const std::source_location& caller) {
  const std::string& color = level == LogLevel::Error     ? errorColor
                             : level == LogLevel::Warning ? warningColor
                                                          : infoColor;
  return fmt::format("<color={3}>[{0}][{4}][{1}]</color><color=#008080ff>{2}</color>",
                     LogLevelUpperName(level), "Frame:" + shortTimeSource()(), message, color,
                     CallerText(caller));
}

namespace {

// The text keeps the level in its own words; the engine's level follows it too, so that a game error is
// one wherever errors are picked out (console, handlers, the recorder).
engine::LogLevel EngineLevel(LogUtility::LogLevel level) {
  switch (level) {
    case LogUtility::LogLevel::Exception:
      return engine::LogLevel::Exception;
    case LogUtility::LogLevel::Error:
      return engine::LogLevel::Error;
    case LogUtility::LogLevel::Warning:
      return engine::LogLevel::Warning;
    default:
      return engine::LogLevel::Info;
  }
}

}  // namespace

void LogUtility::Write(LogLevel level, std::string_view message, const std::source_location& caller) {
  // Composing can throw, for example from a replaced time source. The failure is reported straight
  // to the engine's log, not through Write, so it cannot come back here.
  try {
    engine::Log::write(EngineLevel(level), "game", Compose(level, message, caller));
  } catch (const std::exception& e) {
    WriteFailure(e);
  }
}

void LogUtility::WriteFailure(const std::exception& e) {
  engine::Log::error(fmt::format("[LogUtility]---error->{}", e.what()));
}

void LogUtility::LogInfo(std::string_view message, std::source_location caller) {
  // Each gate compares with the level just below its own: at logLevel Warning (3), info fails 3 >
  // 3 while a warning passes 3 > 2.
  if (logLevel > LogLevel::Warning) Write(LogLevel::Info, message, caller);
}

void LogUtility::LogWarning(std::string_view message, std::source_location caller) {
  if (logLevel > LogLevel::Error) Write(LogLevel::Warning, message, caller);
}

void LogUtility::LogError(std::string_view message, std::source_location caller) {
  if (logLevel > LogLevel::Exception) Write(LogLevel::Error, message, caller);
}

void LogUtility::LogException(const std::exception& exption, std::source_location caller) {
  if (logLevel > LogLevel::None) Write(LogLevel::Exception, exption.what(), caller);
}

void LogUtility::LogBreak(std::string_view message, std::source_location caller) {
  Write(LogLevel::Info, message, caller);
  engine::Log::debugBreak();
}

void LogUtility::SetShortTimeSource(std::function<std::string()> source) {
  // An empty function restores the system clock, because calling an empty std::function throws.
  shortTimeSource() = source ? std::move(source) : systemShortTime;
}

std::string LogUtility::ShortTime() {
  return shortTimeSource()();
}

void LogUtility::ResetForTests() {
  logLevel = LogLevel::Info;
  shortTimeSource() = systemShortTime;
}

}  // namespace Foundation
