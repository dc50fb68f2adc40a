#pragma once
// The framework's logger: a level mask, time stamps, coloured prefixes and the log writer.
#include <exception>
#include <source_location>
#include <string>
#include <string_view>

#include "core/LogWriter.h"

class DebugUtil {
 public:
  static constexpr bool IsShowStack = true;
  static inline E_LogLevel CurrentLogLevels = E_LogLevel::ALL;

  using Where = std::source_location;
  static void Debug(std::string_view message, bool isShowStack = IsShowStack, Where where = Where::current());
  static void Info(std::string_view message, bool isShowStack = IsShowStack, Where where = Where::current());
  static void Warning(std::string_view message, bool isShowStack = IsShowStack,
                      Where where = Where::current());
  static void Error(std::string_view message, bool isShowStack = IsShowStack, Where where = Where::current());
  static void Critical(std::string_view message, bool isShowStack = IsShowStack,
                       Where where = Where::current());
  static void Except(const std::exception& ex, std::string_view message);
  static void Assert(bool condition, std::string_view msg);
  static void SetLogMask(E_LogLevel level);
  static void Release();
  // Stamps the local time and hands the text to the writer.
  static void Log(std::string_view message, E_LogLevel level, bool writeEditorLog, bool writeFile);
  // Only the caller's frame is known here: "[2]: Class.Method" in detail, else "Class.Method(): ".
  static std::string GetStackInfo(bool bDetail, Where where = Where::current());

  // Blocks until the writer has run every handed-off write.
  static void Flush();
  static LogWriter& Writer();

 private:
  static bool Enabled(E_LogLevel level);
  static void Emit(E_LogLevel level, std::string_view prefix, std::string_view message, bool isShowStack,
                   const Where& where);
};

std::string_view LogLevelName(E_LogLevel level);
