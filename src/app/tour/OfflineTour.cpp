#include "app/tour/TourStops.h"
#include "ui/UIController.h"
#include "ui/UIPrefabPath.h"
#include "windows/offline/UIOfflineWindow.h"

void AddOfflineTourStops(ScreenTour& tour) {
  tour.Add("offline", [](TourScript& script) {
    EnterMainPage(script);
    // As the start-up opens it over the main page after an absence.
    script.Do([] {
      if (UIController* ui = UIController::Instance())
        ui->OpenWindow<UIOfflineWindow>(UIPrefabPath::UI_OfflineWindow, {}, false, true, false);
    });
  });
}
