#include <memory>

#include "app/tour/TourStops.h"
#include "data/player/PlayerMgr.h"
#include "mainpage/page/UIMainPage.h"
#include "ui/UIController.h"
#include "ui/UIPrefabPath.h"

void EnterMainPage(TourScript& script) {
  script.Do([] {
    PlayerMgr* players = PlayerMgr::Instance();
    if (!players || !players->GetPlayer()) return;
    // The guide's last step of the first run: from it on the start-up opens the main page.
    auto step = std::make_shared<GuidePlayer>();
    step->guideType = GuideType::UnlockBattery_103;
    step->isComplete = true;
    players->player().hadGuideIds.push_back(step);
    if (UIController* ui = UIController::Instance()) ui->OpenPage<UIMainPage>(UIPrefabPath::UI_MainPage);
  });
}

void AddMainPageTourStops(ScreenTour& tour) {
  tour.Add("main-page", [](TourScript& script) { EnterMainPage(script); });
}
