/*
 * Builds the tour's table by passing one local ScreenTour through every feature's function; call
 * order becomes visiting order.
 */
#include "app/tour/TourStops.h"

ScreenTour EveryTourStop() {
  ScreenTour tour;
  AddMainPageTourStops(tour);
  AddPropButtonTourStops(tour);
  AddResultTourStops(tour);
  AddOfflineTourStops(tour);
  AddPopupTourStops(tour);
  AddActivityTourStops(tour);
  AddVehiclesTourStops(tour);
  AddShopTourStops(tour);
  AddTasksTourStops(tour);
  AddGuideTourStops(tour);
  return tour;
}
