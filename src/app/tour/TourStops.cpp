#include "app/tour/TourStops.h"

ScreenTour EveryTourStop() {
  ScreenTour tour;
  AddMainPageTourStops(tour);
  AddResultTourStops(tour);
  AddOfflineTourStops(tour);
  AddPopupTourStops(tour);
  AddTasksTourStops(tour);
  return tour;
}
