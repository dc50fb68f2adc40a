#pragma once
// A throwaway assets folder (the shared temporary folder) with a harness reading from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/testing/EngineHarness.h"
#include "support/RunProgram.h"

namespace quarnfell_test {

class TempAssets {
 public:
  const std::string& root() const { return root_; }
  void write(const std::string& relative, std::string_view contents) const {
    std::filesystem::path file = dir_.file(relative);
    std::filesystem::create_directories(file.parent_path());
    testsupport::WriteFile(file, std::string(contents));
  }

 private:
  testsupport::TempDir dir_;
  std::string root_ = dir_.path().string();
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
