#pragma once
// The three managers whose tables are optional: a failed read is logged and the manager keeps what it
// had filled before the failure.
#include <exception>
#include <string>

#include "engine/core/Log.h"

template <class Fill>
void GuardedRead(const std::string& path, std::string_view separator, Fill&& fill) {
  try {
    fill();
  } catch (const std::exception& e) {
    engine::Log::error("读取配置文件：" + path + std::string(separator) + "错误：" + e.what());
  }
}
