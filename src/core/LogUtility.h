#pragma once
// The game's levelled developer logger. Every message goes to the engine's plain log with its level,
// caller and local time in the text, so the texts stay the same wherever the log ends up.
#include <cstdint>
#include <exception>
#include <functional>
#include <source_location>
#include <string>
#include <string_view>

#include "engine/text/Format.h"

namespace Foundation {

class LogUtility {
 public:
  enum class LogLevel : uint8_t { None = 0, Exception = 1, Error = 2, Warning = 3, Info = 4 };

  static inline LogLevel logLevel = LogLevel::Info;
  static inline const std::string infoColor = "#909090";
  static inline const std::string warningColor = "orange";
  static inline const std::string errorColor = "red";

  static void LogInfo(std::string_view message,
                      std::source_location caller = std::source_location::current());
  // A format text that remembers where it was written.
  struct FormatAt {
    template <class S>
    requires std::convertible_to<const S&, std::string_view> FormatAt(
        const S& text, std::source_location where = std::source_location::current())
        : format(text), caller(where) {}
    std::string_view format;
    std::source_location caller;
  };
  // Info level; the items are filled C#-style from args.
  template <class... Args>
  static void LogFormat(FormatAt format, const Args&... args) {
    if (logLevel <= LogLevel::Warning) return;
    try {
      Write(LogLevel::Info, engine::text::format(format.format, args...), format.caller);
    } catch (const std::exception& e) {
      WriteFailure(e);
    }
  }
  static void LogWarning(std::string_view message,
                         std::source_location caller = std::source_location::current());
  static void LogError(std::string_view message,
                       std::source_location caller = std::source_location::current());
  static void LogException(const std::exception& exption,
                           std::source_location caller = std::source_location::current());
  static void LogBreak(std::string_view message,
                       std::source_location caller = std::source_location::current());

  // "HH:mm" of the local time; replaceable so that the engine's clock (and tests) can drive it.
  static void SetShortTimeSource(std::function<std::string()> source);
  // The short time stamp every developer logger shows.
  static std::string ShortTime();

  // The caller text: "File.cpp:Method():at line 12".
  static std::string CallerText(const std::source_location& caller);
  // The whole message as written to the log.
  static std::string Compose(LogLevel level, std::string_view message, const std::source_location& caller);

  static void ResetForTests();

 private:
  static void WriteFailure(const std::exception& e);
  static void Write(LogLevel level, std::string_view message, const std::source_location& caller);
};

std::string_view LogLevelUpperName(LogUtility::LogLevel level);

}  // namespace Foundation
