#pragma once
// The satellites of the current map: one per completed pass through all the maps. They are placed
// afresh at every map start; new ones fly in from the new-weapon window's icon when it closes.
#include <vector>

#include "core/BaseEventArgs.h"
#include "core/MonoSingleton.h"
#include "engine/core/Handle.h"

class MagneticModel;

class MagneticCtrl : public Foundation::MonoSingleton<MagneticCtrl> {
 public:
  // An edited save can claim thousands of passes; more satellites than this would stall the start.
  static constexpr int kMaxSatellites = 1000;

  void Init(int count);
  void Reset();
  std::vector<MagneticModel*> CreateMagnetic(int count);
  void NextPurge(BaseEventArgs& args);

  std::vector<MagneticModel*> Satellites() const;
  int Count() const { return static_cast<int>(_magneticModels.size()); }

  // Satellites placed and shots fired so far in this run; for the self-playing run's report.
  static int ShotsSoFar();
  static void CountShot();

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  std::vector<engine::Handle<MagneticModel>> _magneticModels;
};
