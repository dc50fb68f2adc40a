/*
 * Opens the message box as a popup on a test page and drives it by taps and elapsed time. The
 * three callbacks only count their calls, so a test can see which action ran, how often and when.
 * A tap starts the slide down, and the matching callback runs once that has ended, which is why
 * the tests let time pass before and after a tap. Button labels decide whether confirm and refuse
 * can act, while cancel works without any.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/MessageBox.h"
#include "ui/UIController.h"
#include "ui/UIPage.h"
#include "ui/UIWindow.h"

using namespace quarnfell_test;

namespace {

const std::string kBox = "UICanvas/UIContent/TestPage/WindowContent/MessageBox";
const std::string kConfirm = kBox + "/Panel/ButtonPanel/ConfirmButton";
const std::string kRefuse = kBox + "/Panel/ButtonPanel/RefuseButton";
const std::string kCancel = kBox + "/Panel/CancelButton";

class MessageBoxTest : public UiFixture {
 protected:
  MessageBoxTest() {
    // A new player's first page opens its first hint, closing what is on top, once the map is drawn.
    harness().runUntil(
        [this] {
          // During start-up there may be no page or window yet, so both pointers are checked on
          // every poll.
          UIWindow* window = ui().CurrentPage() ? ui().CurrentPage()->CurrentWindow() : nullptr;
          return window && window->sceneObject().name() == "UIFXClickMapModel_Bg";
        },
        3.f);
    // Opened last, so the test page is the current one and the box appears under the path in kBox.
    ui().OpenPage<TestPage>(kTestPage);
  }
  MessageBox* Open() {
    MessageBox* box = ui().OpenPopup<MessageBox>(
        MessageBox::kTemplatePath, [this] { ++confirmed; }, [this] { ++refused; }, [this] { ++cancelled; });
    EXPECT_NE(box, nullptr);
    return box;
  }
  engine::RectTransform* Panel() { return Find(kBox + "/Panel")->rectTransform(); }
  int confirmed = 0;
  int refused = 0;
  int cancelled = 0;
};

TEST_F(MessageBoxTest, ItRisesFromBelowAndSizesItsButtonsToTheirLabels) {
  MessageBox* box = Open();
  EXPECT_FLOAT_EQ(Panel()->rect().height, MessageBox::kPanelHeight);
  EXPECT_FLOAT_EQ(Panel()->anchoredPosition().y, -MessageBox::kPanelHeight);
  box->SetMessageBox("Leave the game?", "OK", "");
  EXPECT_EQ(Find(kBox + "/Panel/Message")->getComponent<engine::Text>()->text(), "Leave the game?");
  EXPECT_FALSE(Find(kRefuse)->activeSelf());
  const int fontSize = Find(kConfirm + "/Text")->getComponent<engine::Text>()->fontSize();
  // The label "OK" has two characters, so the width is two font sizes plus 260.
  EXPECT_FLOAT_EQ(Find(kConfirm)->rectTransform()->rect().width, 2.f * static_cast<float>(fontSize) + 260.f);
  // The slide takes less than 0.4 seconds, so the panel has arrived by then. Taps in the other
  // tests wait for the same reason.
  RunFor(0.4f);
  EXPECT_FLOAT_EQ(Panel()->anchoredPosition().y, 0.f);
}

TEST_F(MessageBoxTest, CancelWorksWithoutSetupAndConfirmWaitsForItsLabel) {
  Open();
  RunFor(0.4f);
  Tap(kConfirm);
  EXPECT_EQ(confirmed, 0) << "no label, no action";
  Tap(kCancel);
  EXPECT_EQ(cancelled, 0) << "the action waits for the slide down";
  RunFor(0.4f);
  EXPECT_EQ(cancelled, 1);
  EXPECT_FLOAT_EQ(Panel()->anchoredPosition().y, -MessageBox::kPanelHeight);
}

TEST_F(MessageBoxTest, ConfirmRunsItsCallbackAfterTheSlideEvenWhenTheGameIsPaused) {
  MessageBox* box = Open();
  box->SetMessageBox("Buy?", "Yes", "No");
  RunFor(0.4f);
  // Scaled time stands still from here on, so the slide and the callback after it must run on
  // unscaled time.
  engine::Time::setTimeScale(0.f);
  Tap(kConfirm);
  // At 0.3 seconds the slide is still under way; at 0.4 it has ended and the callback has run.
  RunFor(0.3f);
  EXPECT_EQ(confirmed, 0);
  RunFor(0.1f);
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(refused, 0);
}

TEST_F(MessageBoxTest, ARelabelledButtonStillRunsItsActionOnce) {
  MessageBox* box = Open();
  // Setting a label twice must not attach the action twice, which the counts of exactly 1 would
  // reveal.
  box->SetConfirmButton("OK");
  box->SetConfirmButton("Sure");
  box->SetRefuseButton("No");
  EXPECT_EQ(Find(kConfirm + "/Text")->getComponent<engine::Text>()->text(), "Sure");
  RunFor(0.4f);
  Tap(kRefuse);
  RunFor(0.4f);
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(confirmed, 0);

  // The first box closed with the refusal, so confirm needs a new one. The counters carry on from
  // the first box, where confirmed was still 0.
  MessageBox* again = Open();
  again->SetConfirmButton("OK");
  again->SetConfirmButton("Sure");
  RunFor(0.4f);
  Tap(kConfirm);
  RunFor(0.4f);
  EXPECT_EQ(confirmed, 1);
}

}  // namespace
