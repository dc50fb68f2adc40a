#pragma once
// A throwaway folder for files a test writes.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include <stdlib.h>

namespace quarnfell_test {

class UiTestFolder {
 public:
  UiTestFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quarnfell-ui-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
  }
  ~UiTestFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  UiTestFolder(const UiTestFolder&) = delete;
  UiTestFolder& operator=(const UiTestFolder&) = delete;

  const std::string& root() const { return root_; }
  void write(const std::string& relative, std::string_view contents) const {
    std::filesystem::path file = std::filesystem::path(root_) / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(contents.data(), static_cast<std::streamsize>(contents.size()));
  }
  std::string read(const std::string& relative) const {
    std::ifstream in(std::filesystem::path(root_) / relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::string error;

 private:
  std::string root_;
};

}  // namespace quarnfell_test
