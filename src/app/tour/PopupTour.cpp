/*
 * Registers two tour stops that each enter the main page and then open a popup over it. The
 * opening functions are passed as Do steps, so they run when the script is played, not when the
 * stop is added.
 */
#include "app/tour/TourStops.h"
#include "battle/flow/BattleServices.h"
#include "ui/LanguageCtrl.h"
#include "ui/MessageBox.h"
#include "ui/UIController.h"

namespace {

constexpr int kNotEnoughCoins = 173;
constexpr int kGetCoins = 172;

void OpenRating() {
  if (auto& open = BattleServices::Instance()->openGoodReputationWindow) open();
}

// The go-to-shop question a shortfall asks.
void OpenMessageBox() {
  UIController* ui = UIController::Instance();
  LanguageCtrl* texts = LanguageCtrl::Instance();
  if (!ui || !texts) return;
  // The texts are looked up at this step, after the tour has set the picture's language.
  if (MessageBox* box = ui->OpenPopup<MessageBox>(MessageBox::kTemplatePath))
    box->SetMessageBox(texts->GetLanguageById(kNotEnoughCoins), texts->GetLanguageById(kGetCoins), "");
}

}  // namespace

void AddPopupTourStops(ScreenTour& tour) {
  tour.Add("rating", [](TourScript& script) {
    EnterMainPage(script);
    script.Do(OpenRating);
  });
  tour.Add("message-box", [](TourScript& script) {
    EnterMainPage(script);
    script.Do(OpenMessageBox);
  });
}
