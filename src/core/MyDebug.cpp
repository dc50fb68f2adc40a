/*
 * Keeps one logger per module name in a process-wide registry and writes decorated lines to the
 * engine log. Create seeds the built-in loggers on first use and then finds or adds the requested
 * one; the registry owns them all and callers get raw pointers. Output calls return at once when
 * the logger's DebugOut is off, errors and exceptions included. A static reset drops the added
 * loggers and keeps the built-in ones.
 */
#include "core/MyDebug.h"

#include <map>
#include <memory>

#include "core/LogUtility.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"

namespace Foundation {

namespace {

struct Registry {
  std::map<std::string, std::unique_ptr<MyDebug>> loggers;
};

// These colours win over the ones passed by Sys, Res, Net and UI, because Create seeds from this
// table before it looks a name up.
const std::pair<const char*, const char*> kBuiltIn[] = {
    {"SYS", "#000000ff"}, {"RES", "#008000ff"}, {"NET", "#add8e6ff"}, {"UI", "#008080ff"}};

}  // namespace

namespace {

bool isBuiltIn(const std::string& module) {
  for (auto [m, c] : kBuiltIn) {
    if (module == m) return true;
  }
  return false;
}

// Sys, Res, Net and UI cache their pointer in a function static, so erasing a built-in entry would
// leave them dangling. A pointer to any other module's logger is invalid after this runs; call
// Create again to get a new one.
void resetRegistry(Registry& r) {
  // Built-in loggers stay where callers hold them.
  std::erase_if(r.loggers, [](const auto& entry) { return !isBuiltIn(entry.first); });
  for (auto& [module, logger] : r.loggers) logger->DebugOut = true;
}

Registry& registry() {
  static Registry r;
  // The static initialiser registers the reset handler once, on first use, however often the
  // registry is fetched.
  static const bool initialised = [] {
    engine::StaticReset::add(&r, [] { resetRegistry(r); });
    return true;
  }();
  (void)initialised;
  return r;
}

std::string shortTime() {
  return LogUtility::ShortTime();
}

}  // namespace

MyDebug* MyDebug::Create(const std::string& module, const std::string& color) {
  Registry& r = registry();
  // True only on first use, since a reset leaves the built-in entries in place. Create("UI",
  // "#ff0000ff") as the very first call therefore still returns the logger coloured #008080ff.
  if (r.loggers.empty()) {
    // The built-in loggers exist before any other module can claim their names.
    for (auto [m, c] : kBuiltIn) r.loggers.emplace(m, std::unique_ptr<MyDebug>(new MyDebug(m, c)));
  }
  auto found = r.loggers.find(module);
  if (found != r.loggers.end()) return found->second.get();
  auto made = std::unique_ptr<MyDebug>(new MyDebug(module, color));
  // Taken before the move, which leaves made empty. The object stays at this address as the map
  // grows, because the map holds only a pointer to it.
  MyDebug* logger = made.get();
  r.loggers.emplace(module, std::move(made));
  return logger;
}

MyDebug* MyDebug::Sys() {
  static MyDebug* logger = Create("SYS", "#000000ff");
  return logger;
}
MyDebug* MyDebug::Res() {
  static MyDebug* logger = Create("RES", "#008000ff");
  return logger;
}
MyDebug* MyDebug::Net() {
  static MyDebug* logger = Create("NET", "#add8e6ff");
  return logger;
}
MyDebug* MyDebug::UI() {
  static MyDebug* logger = Create("UI", "#008080ff");
  return logger;
}

void MyDebug::Log(std::string_view message) const {
  if (!DebugOut) return;
  engine::Log::info(engine::text::format("{0} |{1}|<b><color={2}> {3}|      {4}</color></b>", shortTime(),
                                         "INFO", color, module, message));
}

void MyDebug::LogError(std::string_view message) const {
  if (!DebugOut) return;
  engine::Log::error(
      engine::text::format("{0} |{1}|<color=red>{2}|   {3}</color>", shortTime(), "ERROR", module, message));
}

void MyDebug::LogWarning(std::string_view message) const {
  if (!DebugOut) return;
  engine::Log::warning(engine::text::format("{0} |{1}|<color=yellow><b>{2}|    {3}</b></color>", shortTime(),
                                            "WARNING", module, message));
}

void MyDebug::LogException(const std::exception& exception) const {
  if (!DebugOut) return;
  engine::Log::exception(exception);
}

// Formats in two passes: the first inserts the caller's format as plain text, the second fills its
// items from args. With module NET, "id {0}" and 7, the first pass yields "NET|   id {0}" inside
// the decoration and the second "NET|   id 7".
void MyDebug::Formatted(Kind kind, std::string_view format,
                        const std::vector<engine::text::FormatArg>& args) const {
  // Leaving before any formatting also means that a bad item throws only while DebugOut is on.
  if (!DebugOut) return;
  switch (kind) {
    case Kind::Info:
      engine::Log::info(
          engine::text::formatRuntime(engine::text::format("{0} |{1}<b><color=yellow>{2}|   {3}</color></b>",
                                                           shortTime(), "INFO", module, format),
                                      args));
      break;
    case Kind::Error:
      engine::Log::error(
          engine::text::formatRuntime(engine::text::format("{0} |{1}|<color=red>{2}|    {3}</color>",
                                                           shortTime(), "ERROR", module, format),
                                      args));
      break;
    case Kind::Warning:
      engine::Log::warning(engine::text::formatRuntime(
          engine::text::format("{0} |{1}|<b><color=yellow>{2}|    {3}</color></b>", shortTime(), "WARNING",
                               module, format),
          args));
      break;
    default:
      break;
  }
}

}  // namespace Foundation
