#pragma once
// Where the coin, diamond and box fly-ins land on the page the player sees. The main page and the guide
// page implement it, so the effect facade (shared by windows and pages) finds their counters without
// naming either page.
namespace engine {
class RectTransform;
}

class FlyInTargets {
 public:
  virtual ~FlyInTargets() = default;

  // The main page; false for the guide page.
  virtual bool IsMainPage() const = 0;
  virtual engine::RectTransform* MoneyImg() const = 0;
  virtual engine::RectTransform* DiamondImg() const = 0;
  // The activity's reward box; null on a page without one.
  virtual engine::RectTransform* BoxImg() const = 0;
  // Lifts a bar over the effects while coins fly to it (50), or puts it back (-1).
  virtual void SetMoneyBgOrder(int order) = 0;
  virtual void SetDiamondBgOrder(int order) = 0;
};
