#pragma once
// A throwaway folder for files a test writes: the shared temporary folder, with paths relative to it.
#include <filesystem>
#include <string>
#include <string_view>

#include "support/RunProgram.h"

namespace quarnfell_test {

class UiTestFolder {
 public:
  const std::string& root() const { return root_; }
  void write(const std::string& relative, std::string_view contents) const {
    std::filesystem::path file = dir_.file(relative);
    std::filesystem::create_directories(file.parent_path());
    testsupport::WriteFile(file, std::string(contents));
  }
  std::string read(const std::string& relative) const { return testsupport::ReadFile(dir_.file(relative)); }

 private:
  testsupport::TempDir dir_;
  std::string root_ = dir_.path().string();
};

}  // namespace quarnfell_test
