#pragma once
// A fresh headless engine per test with a clean, quiet log.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/testing/EngineHarness.h"

namespace extras_test {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::resetForTests();
    engine::Log::setConsoleOutput(false);
    harness = std::make_unique<engine::testing::EngineHarness>(options());
    engine::Log::clearRecorded();
  }
  void TearDown() override { harness.reset(); }
  virtual engine::testing::HarnessOptions options() const { return {}; }

  std::unique_ptr<engine::testing::EngineHarness> harness;
};

}  // namespace extras_test
