#pragma once
// The tour's table, one function per feature, each in its own file beside this one. A feature adds its
// screens by writing its function (tour.Add("screen", script)) and one line in EveryTourStop.
#include "app/tour/ScreenTour.h"

// A player past the first-run guide, on the main page over the battle, as the start-up opens it for them.
void EnterMainPage(TourScript& script);

void AddMainPageTourStops(ScreenTour& tour);
void AddPropButtonTourStops(ScreenTour& tour);
void AddResultTourStops(ScreenTour& tour);
void AddOfflineTourStops(ScreenTour& tour);
void AddPopupTourStops(ScreenTour& tour);
void AddActivityTourStops(ScreenTour& tour);
void AddVehiclesTourStops(ScreenTour& tour);
void AddShopTourStops(ScreenTour& tour);
void AddTasksTourStops(ScreenTour& tour);
void AddGuideTourStops(ScreenTour& tour);

// Every feature's stops, in the order the tour visits them.
ScreenTour EveryTourStop();
