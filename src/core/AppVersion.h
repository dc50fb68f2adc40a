#pragma once
// The framework's version record, edited as a data asset.
#include <cstdint>
#include <map>
#include <string>

namespace PelkFramework::Foundation {

struct AppVersion {
  int32_t MainVersion = 0;
  int32_t StoreVersion = 0;
  int32_t HotUpdateVersion = 0;
  int32_t BuildVersion = 0;
  std::string Version;
  std::string MinVersion;
  std::string RecommandVersion;
  std::string UpdateContent;
  std::map<std::string, std::string> Data;

  // Recomputes Version from the four numbers.
  void OnValueChanged();
};

}  // namespace PelkFramework::Foundation
