#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"

namespace quarnfell_test {
namespace {

using engine::Vector2;

class PointerDeliveryTest : public UiFixture {};

TEST_F(PointerDeliveryTest, ATapGoesDownUpClickThenExit) {
  makeTarget("A", canvas);
  harness->step();
  auto result = harness->tap("Canvas/A");
  EXPECT_EQ(events,
            (std::vector<std::string>{"A:enter", "A:down", "A:potential", "A:up", "A:click", "A:exit"}));
  EXPECT_EQ(result.hitPath, "Canvas/A");
  EXPECT_EQ(result.handlerPath, "Canvas/A");
  EXPECT_EQ(result.clickedPath, "Canvas/A");
  EXPECT_FALSE(result.swallowed);
}

}  // namespace
}  // namespace quarnfell_test
