#pragma once
// Writes the framework's log lines on worker threads: to the engine's log and to the day's log file
// "Log_yyyyMMdd.txt" under the persistent data folder. One lock serialises every writer.
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

enum class E_LogLevel : int {
  NONE = 0,
  DEBUG = 1,
  INFO = 2,
  WARNING = 4,
  ERROR = 8,
  EXCEPTION = 16,
  CRITICAL = 32,
  ASSERT = 64,
  ALL = 255,
};

class LogWriter {
 public:
  // Opens (creating when missing) the day's file for appending; a failure is logged and leaves no file.
  LogWriter();
  ~LogWriter();
  LogWriter(const LogWriter&) = delete;
  LogWriter& operator=(const LogWriter&) = delete;

  // Hands Write to a worker thread and returns at once.
  void WriteLog(std::string msg, E_LogLevel level, bool writeEditorLog, bool writeFile);
  void Write(const std::string& msg, E_LogLevel level, bool writeEditorLog, bool writeFile);
  void Release();

  // Blocks until every handed-off write has run.
  void WaitForPendingWrites();
  const std::string& LogFilePath() const { return _logFilePath; }
  bool HasFile() const;

 private:
  static std::mutex& Locker();

  std::string _logPath;
  std::string _logFileName = "Log_{0}.txt";
  std::string _logFilePath;
  std::FILE* _fs = nullptr;

  std::mutex pendingMutex_;
  std::condition_variable pendingDone_;
  int pending_ = 0;
};
