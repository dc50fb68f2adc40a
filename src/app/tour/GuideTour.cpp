#include "app/tour/TourStops.h"

namespace {

constexpr const char* kGuideBackground = "UICanvas/UIContent/UIMainPageGuide_Skin1/bgRect";
constexpr int kTargetTaps = 5;

}  // namespace

// A new player's first screens: the tap hint on the target, then the skill bar after the five taps.
void AddGuideTourStops(ScreenTour& tour) {
  tour.Add("guide-page", [](TourScript& script) { script.Wait(2.0); });
  tour.Add("guide-skill", [](TourScript& script) {
    script.Wait(2.0);
    for (int tap = 0; tap < kTargetTaps; ++tap) script.Tap(kGuideBackground).Wait(0.3);
    script.Wait(1.0);
  });
}
