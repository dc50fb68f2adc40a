#pragma once
// A throwaway assets folder with a harness reading from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/testing/EngineHarness.h"

namespace quarnfell_test {

class TempAssets {
 public:
  TempAssets() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quarnfell-assets-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
  }
  ~TempAssets() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  const std::string& root() const { return root_; }
  void write(const std::string& relative, std::string_view contents) const {
    std::filesystem::path file = std::filesystem::path(root_) / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(contents.data(), static_cast<std::streamsize>(contents.size()));
  }

 private:
  std::string root_;
};

// Each test gets a fresh engine over its own assets folder and a clean log.
class AssetsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::resetForTests();
    engine::Log::setConsoleOutput(false);
    engine::testing::HarnessOptions options;
    options.assetsRoot = files.root();
    harness = std::make_unique<engine::testing::EngineHarness>(options);
    engine::Log::clearRecorded();
  }
  void TearDown() override { harness.reset(); }

  TempAssets files;
  std::unique_ptr<engine::testing::EngineHarness> harness;
};

}  // namespace quarnfell_test
