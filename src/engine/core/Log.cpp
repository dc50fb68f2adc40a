/*
 * Stamps each message with its channel, level and frame, records it, and passes it to the console
 * and the handlers while logging is enabled. The level helpers and exception() all end in write(),
 * which runs handlers itself on the main thread and otherwise queues the entry until
 * flushPendingHandlers() is called. One mutex in the shared state guards the lists, the handlers
 * and the switches. Handlers are copied under that mutex and called after it is released, so a
 * handler may log or drop its own registration without deadlock.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>

#include <unistd.h>

#include "engine/core/detail/ConsoleText.h"

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<LogEntry> recorded;
  // Entries logged off the main thread while enabled; flushPendingHandlers() empties this list.
  std::vector<LogEntry> pendingForHandlers;
  // Ids only rise, so walking the map calls handlers in the order they were added.
  std::map<int, Log::Handler> handlers;
  int nextHandlerId = 1;
  bool enabled = true;
  bool console = true;
  std::function<int64_t()> frameSource;
  // Until markMainThread() is called, this is whichever thread first reached state().
  std::thread::id mainThread = std::this_thread::get_id();
  // Atomic because debugBreak() and debugBreakCount() use it without taking the mutex.
  std::atomic<int> breaks{0};
};

// Never destroyed: handlers held by other statics are removed, and messages written, during exit.
LogState& state() {
  static LogState* s = new LogState;
  return *s;
}

// Joins the chain of causes from outermost to innermost, as in "load failed ---> bad header".
// rethrow_if_nested() does nothing when e carries no nested exception, which ends the recursion; a
// cause that is not a std::exception also ends it, since it has no what() to read.
void appendNested(std::string& out, const std::exception& e) {
  out += e.what();
  try {
    std::rethrow_if_nested(e);
  } catch (const std::exception& inner) {
    out += " ---> ";
    appendNested(out, inner);
  } catch (...) {
    out += " ---> unknown error";
  }
}

// Call this without holding the state mutex: the mutex is not recursive, and a handler that logs
// would lock it again on the same thread.
void runHandlers(const std::vector<Log::Handler>& handlers, const LogEntry& entry) {
  for (const auto& h : handlers) {
    try {
      h(entry);
    } catch (...) {
      // A failing log handler must not take the log down with it.
    }
  }
}

}  // namespace

std::string_view logLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "Info";
    case LogLevel::Warning:
      return "Warning";
    case LogLevel::Error:
      return "Error";
    case LogLevel::Assertion:
      return "Assertion";
    case LogLevel::Exception:
      return "Exception";
    default:
      return "Unknown";
  }
}

void Log::info(std::string_view text, std::string_view channel) {
  write(LogLevel::Info, channel, text);
}
void Log::warning(std::string_view text, std::string_view channel) {
  write(LogLevel::Warning, channel, text);
}
void Log::error(std::string_view text, std::string_view channel) {
  write(LogLevel::Error, channel, text);
}
void Log::assertion(std::string_view text, std::string_view channel) {
  write(LogLevel::Assertion, channel, text);
}

void Log::exception(const std::exception& e, std::string_view context, std::string_view channel) {
  std::string text;
  if (!context.empty()) {
    text += context;
    text += ": ";
  }
  appendNested(text, e);
  write(LogLevel::Exception, channel, text);
}

void Log::write(LogLevel level, std::string_view channel, std::string_view text) {
  auto& s = state();
  LogEntry entry;
  entry.channel = std::string(channel);
  entry.level = level;
  entry.text = std::string(text);
  std::vector<Handler> handlers;
  bool onMain = std::this_thread::get_id() == s.mainThread;
  {
    std::scoped_lock lock(s.mutex);
    entry.suppressed = !s.enabled;
    // The source runs with the mutex held, so it must not call back into the log. It is asked only
    // on the main thread; entries from other threads carry frame 0.
    entry.frame = s.frameSource && onMain ? s.frameSource() : 0;
    // Recording comes before the early return below, so a suppressed entry is still found by
    // contains().
    s.recorded.push_back(entry);
    if (entry.suppressed) return;
    if (s.console) {
      std::FILE* stream = level == LogLevel::Info ? stdout : stderr;
      // Asked on every line: the stream may be redirected while the program runs.
      const auto kind = isatty(fileno(stream)) ? detail::ConsoleKind::Terminal : detail::ConsoleKind::Plain;
      // Channel and level are string views without a guaranteed terminator, so their lengths are
      // passed too. A warning on the default channel prints as "[game] Warning: text".
      std::fprintf(stream, "[%.*s] %.*s: %s\n", int(channel.size()), channel.data(),
                   int(logLevelName(level).size()), logLevelName(level).data(),
                   detail::consoleText(entry.text, kind).c_str());
    }
    if (!onMain) {
      s.pendingForHandlers.push_back(entry);
      return;
    }
    // Copying lets the lock go before the calls. A handler removed while this message is being
    // delivered may still receive it, and one added meanwhile starts with a later message.
    for (auto& [id, h] : s.handlers) handlers.push_back(h);
  }
  runHandlers(handlers, entry);
}

void Log::setEnabled(bool enabled) {
  std::scoped_lock lock(state().mutex);
  state().enabled = enabled;
}

bool Log::enabled() {
  std::scoped_lock lock(state().mutex);
  return state().enabled;
}

void Log::setConsoleOutput(bool on) {
  std::scoped_lock lock(state().mutex);
  state().console = on;
}

ScopedHook Log::addHandler(Handler handler) {
  std::scoped_lock lock(state().mutex);
  int id = state().nextHandlerId++;
  state().handlers.emplace(id, std::move(handler));
  // The hook captures only the id, so ending it after the handler is already gone erases nothing.
  return ScopedHook([id] {
    std::scoped_lock unregistering(state().mutex);
    state().handlers.erase(id);
  });
}

void Log::debugBreak() {
  state().breaks++;
}
int Log::debugBreakCount() {
  return state().breaks.load();
}

std::vector<LogEntry> Log::recorded() {
  std::scoped_lock lock(state().mutex);
  return state().recorded;
}

void Log::clearRecorded() {
  std::scoped_lock lock(state().mutex);
  state().recorded.clear();
}

bool Log::contains(std::string_view textPart, LogLevel level) {
  std::scoped_lock lock(state().mutex);
  const auto& r = state().recorded;
  return std::any_of(r.begin(), r.end(), [&](const LogEntry& e) {
    return e.level == level && e.text.find(textPart) != std::string::npos;
  });
}

void Log::setFrameSource(std::function<int64_t()> source) {
  std::scoped_lock lock(state().mutex);
  state().frameSource = std::move(source);
}

void Log::flushPendingHandlers() {
  auto& s = state();
  std::vector<LogEntry> pending;
  std::vector<Handler> handlers;
  {
    std::scoped_lock lock(s.mutex);
    // Swapping leaves the shared list empty at once; entries queued by other threads while the
    // handlers run wait for the next flush.
    pending.swap(s.pendingForHandlers);
    // Queued entries go to the handlers registered now, not to those present when the message was
    // logged.
    for (auto& [id, h] : s.handlers) handlers.push_back(h);
  }
  for (const auto& e : pending) runHandlers(handlers, e);
}

void Log::markMainThread() {
  std::scoped_lock lock(state().mutex);
  state().mainThread = std::this_thread::get_id();
}

// nextHandlerId is left alone on purpose of uniqueness: a hook that outlives the reset holds an
// old id and so cannot remove a handler added afterwards. The console switch also keeps its value.
void Log::resetForTests() {
  auto& s = state();
  std::scoped_lock lock(s.mutex);
  s.recorded.clear();
  s.pendingForHandlers.clear();
  s.handlers.clear();
  s.enabled = true;
  s.frameSource = nullptr;
  s.mainThread = std::this_thread::get_id();
  s.breaks = 0;
}

}  // namespace engine
