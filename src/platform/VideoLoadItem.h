#pragma once
// Sits on a rewarded-video button: its own object is the loading sign, shown while no rewarded ad is
// ready. It registers with the ad gate, which tells it when that changes.
#include "engine/scene/Behaviour.h"
#include "engine/template/Binder.h"

class VideoLoadItem : public engine::Behaviour {
 public:
  static void Bind(engine::Binder<VideoLoadItem>& b);

  virtual void Check(bool isLoad);
  bool IsLoad() const { return _isLoad; }

  bool _isCommonBtn = true;
  bool _isBtnAnim = true;

 protected:
  void awake() override;
  void onEnable() override;
  void onDestroy() override;

 private:
  void ApplyAvailability(bool isLoad);

  bool _isLoad = false;
};
