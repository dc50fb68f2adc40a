#pragma once
// One line of the asset version list. Sizes are doubles so that byte counts above 2^24 stay exact.
#include <string>

namespace PelkFramework {

struct ABFileInfo {
  std::string filename;
  std::string md5;
  double rawSize = 0;
  double compressSize = 0;

  bool operator==(const ABFileInfo&) const = default;
};

}  // namespace PelkFramework
