/*
 * Queues log lines to a worker pool and writes them to the engine's log and a day file. WriteLog
 * counts each job in and the job counts itself out, so the destructor can wait for zero before it
 * closes the file. Two locks are at work: pendingMutex_ guards the count, and the static one from
 * Locker guards the file and the output.
 */
#include "core/LogWriter.h"

#include <filesystem>
#include <system_error>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/WorkerPool.h"
#include "engine/text/DatePattern.h"
#include "engine/text/Format.h"
#include "engine/time/Clock.h"

LogWriter::LogWriter() {
  _logPath = engine::Application::persistentDataPath() + "/Log/";
  // The date is taken once, here, so lines written after midnight still go to this file.
  _logFilePath = _logPath + engine::text::format(_logFileName, engine::text::formatDate(
                                                                   "yyyyMMdd", engine::Clock::localNow()));
  std::error_code error;
  std::filesystem::create_directories(_logPath, error);
  _fs = std::fopen(_logFilePath.c_str(), "a");
  if (!_fs)
    engine::Log::error("LogWriter: cannot open " + _logFilePath + (error ? ": " + error.message() : ""));
}

LogWriter::~LogWriter() {
  WaitForPendingWrites();
  Release();
}

std::mutex& LogWriter::Locker() {
  static std::mutex locker;
  return locker;
}

void LogWriter::WriteLog(std::string msg, E_LogLevel level, bool writeEditorLog, bool writeFile) {
  if (!writeEditorLog && !writeFile) return;  // Write would do nothing
  {
    // Counted before submit, so a waiter cannot see zero while this job is still queued.
    std::scoped_lock lock(pendingMutex_);
    ++pending_;
  }
  engine::WorkerPool::shared().submit([this, msg = std::move(msg), level, writeEditorLog, writeFile] {
    Write(msg, level, writeEditorLog, writeFile);
    std::scoped_lock lock(pendingMutex_);
    // Notified under the lock, so the destructor's wait cannot return before notify_all is done.
    if (--pending_ == 0) pendingDone_.notify_all();
  });
}

void LogWriter::Write(const std::string& msg, E_LogLevel level, bool writeEditorLog, bool writeFile) {
  std::scoped_lock lock(Locker());
  try {
    if (writeEditorLog) {
      switch (level) {
        case E_LogLevel::DEBUG:
        case E_LogLevel::INFO:
          engine::Log::info(msg);
          break;
        case E_LogLevel::WARNING:
          engine::Log::warning(msg);
          break;
        case E_LogLevel::ERROR:
        case E_LogLevel::EXCEPTION:
        case E_LogLevel::CRITICAL:
          engine::Log::error(msg);
          break;
        // NONE, ASSERT and ALL reach only the file.
        default:
          break;
      }
    }
    if (_fs && writeFile) {
      // Flushed after every line, so nothing stays in the stdio buffer between writes.
      if (std::fputs(msg.c_str(), _fs) < 0 || std::fputc('\n', _fs) == EOF || std::fflush(_fs) != 0) {
        engine::Log::error("LogWriter: cannot write " + _logFilePath);
      }
    }
  } catch (const std::exception& e) {
    engine::Log::error(e.what());
  }
}

void LogWriter::Release() {
  std::scoped_lock lock(Locker());
  if (_fs) std::fclose(_fs);
  // Null marks the file closed: a second Release does nothing and later writes skip the file.
  _fs = nullptr;
}

void LogWriter::WaitForPendingWrites() {
  std::unique_lock lock(pendingMutex_);
  pendingDone_.wait(lock, [this] { return pending_ == 0; });
}

bool LogWriter::HasFile() const {
  std::scoped_lock lock(Locker());
  return _fs != nullptr;
}
