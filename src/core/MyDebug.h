#pragma once
// Per-module coloured loggers ("SYS", "RES", "NET", "UI" and any module made with Create).
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/Format.h"

namespace Foundation {

class MyDebug {
 public:
  // The registered logger of that module (the colour is then ignored), else a new registered one.
  static MyDebug* Create(const std::string& module, const std::string& color);
  static MyDebug* Sys();
  static MyDebug* Res();
  static MyDebug* Net();
  static MyDebug* UI();

  void Log(std::string_view message) const;
  void LogError(std::string_view message) const;
  void LogWarning(std::string_view message) const;
  void LogException(const std::exception& exception) const;
  // The format items are filled from args after the module's decoration is applied; a bad item throws
  // engine::text::FormatError.
  template <class... Args>
  void LogFormat(std::string_view format, const Args&... args) const {
    Formatted(Kind::Info, format, {engine::text::FormatArg(args)...});
  }
  template <class... Args>
  void LogErrorFormat(std::string_view format, const Args&... args) const {
    Formatted(Kind::Error, format, {engine::text::FormatArg(args)...});
  }
  template <class... Args>
  void LogWarningFormat(std::string_view format, const Args&... args) const {
    Formatted(Kind::Warning, format, {engine::text::FormatArg(args)...});
  }

  const std::string& Module() const { return module; }
  const std::string& Color() const { return color; }

  bool DebugOut = true;

 private:
  enum class Kind { Info, Error, Warning };
  MyDebug(std::string moduleName, std::string colorName)
      : module(std::move(moduleName)), color(std::move(colorName)) {}
  void Formatted(Kind kind, std::string_view format, const std::vector<engine::text::FormatArg>& args) const;

  std::string module;
  std::string color;
};

}  // namespace Foundation
