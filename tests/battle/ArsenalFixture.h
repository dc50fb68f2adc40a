#pragma once
// A fought level with the battle's own parts wired as the program wires them (the bomb launcher, the
// satellites, the props), the shipped bomb, satellite and prop templates, a main camera showing the map
// centre at the screen's middle at 100 px per world unit, and an overlay canvas for taps on the HUD.
#include <string>
#include <vector>

#include "CannonFixture.h"
#include "app/BattleBoot.h"
#include "battle/cannons/AutoBallDeckModel.h"
#include "battle/cannons/MagneticCtrl.h"
#include "battle/cannons/MagneticModel.h"
#include "battle/props/PropCtrl.h"
#include "battle/shots/AutoModel.h"
#include "battle/shots/MagneticBallModel.h"
#include "data/tables/BallMgr.h"
#include "data/tables/PowerInfoMgr.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/UiRaycaster.h"

namespace battletest {

class ArsenalFixture : public CannonFixture {
 protected:
  static constexpr float kPixelsPerUnit = 100.f;

  void SetUp() override {
    CannonFixture::SetUp();
    for (const char* path :
         {"Prefabs/Basics/auto.template.json", "Prefabs/Basics/magnetic.template.json",
          "Prefabs/Basics/magneticBall.template.json", "Prefabs/Props/mulmate.template.json",
          "Prefabs/Effect/FxUI_TouchAim.template.json", "Prefabs/Effect/fx_boom.template.json",
          "Spine/fx_boom.skel.json", "Audio/mulmateProp.wav", "Textures/Battle/touchAim.png"})
      Copy(path);
  }

  // The start-up, the battle's parts, the camera and the HUD canvas; the guide's bomb step is done.
  void Boot() {
    CannonFixture::Boot();
    BattleBoot::ConnectBattleParts();
    BattleServices::Instance()->isGuideComplete = [this](GuideType step) {
      return step != GuideType::OpenPopup_201 || guide201;
    };
    engine::SceneObject* cam = engine::SceneObject::create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().setPosition(engine::Vector3(0.f, 0.f, -10.f));
    cam->addComponent<engine::Camera>()->orthographicSize = 9.6f;
    engine::SceneObject* system = engine::SceneObject::create("EventSystem");
    system->addComponent<engine::EventSystem>();
    system->addComponent<engine::PointerInput>();
    hud = engine::SceneObject::create("HUD", nullptr, true);
    hud->addComponent<engine::Canvas>();
    hud->addComponent<engine::UiRaycaster>();
  }

  void StartLevel(int lv = 1) {
    Boot();
    Game().Init(lv);
    RunUntilFighting();
  }

  // A button-like image on the HUD at a screen point (the canvas is in pixels, centred on the screen).
  engine::SceneObject* HudImage(const std::string& name, engine::Vector2 screen,
                                const std::string& tag = "") {
    engine::SceneObject* o = engine::SceneObject::create(name, &hud->transform(), true);
    o->rectTransform()->setSizeDelta(engine::Vector2(200.f, 200.f));
    o->rectTransform()->setAnchoredPosition(engine::Vector2(screen.x - 540.f, screen.y - 960.f));
    o->addComponent<engine::Image>();
    if (!tag.empty()) o->tag = tag;
    return o;
  }

  AutoBallDeckModel& Launcher() {
    engine::SceneObject* o = engine::SceneObject::findWithTag("AutoBallDeck");
    EXPECT_NE(o, nullptr);
    return *o->getComponent<AutoBallDeckModel>();
  }
  BallAuto& BombRow() { return *BallMgr::Instance()->m_ballAuto; }
  BallAuto& SatelliteRow() { return *BallMgr::Instance()->m_ballMagnetic; }
  // The power line's value at the player's level, changed in place.
  void SetPower(PowerType type, float num) {
    auto power = PowerInfoMgr::Instance()->GetPower(type);
    ASSERT_NE(power, nullptr);
    power->num = num;
  }
  void RaisePowerUpgrade(PowerType type) {
    EventArgsOne<PowerType> upgrade(EnumEventType::Event_MainPage_UpgradePower, type);
    EventDispatcher::Instance()->TriggerEvent(upgrade);
  }
  void UseProp(PropType type, float operand) {
    PropCtrl::Instance()->UsePropBegin(type, operand);
    EventArgsTwo<PropType, float> using_(EnumEventType::Event_Prop_Useing, type, operand);
    EventDispatcher::Instance()->TriggerEvent(using_);
  }
  int BombsReleased() {
    const auto r = AutoBallDeckModel::ReleasedSoFar();
    return r.aimed + r.unaimed;
  }

  template <class T>
  std::vector<T*> Live() {
    std::vector<T*> out;
    for (engine::Transform* root : harness->engine().sceneTree().roots()) {
      engine::SceneObject& o = root->sceneObject();
      if (!o.activeSelf()) continue;
      if (auto* c = o.getComponent<T>()) out.push_back(c);
    }
    return out;
  }
  int ActiveNamed(std::string_view name) {
    int n = 0;
    for (engine::Transform* root : harness->engine().sceneTree().roots())
      n += root->sceneObject().activeSelf() && root->name() == name;
    return n;
  }
  // A world point's place on the screen, as the main camera shows it.
  engine::Vector2 ScreenOf(engine::Vector3 world) {
    const engine::Vector3 s = engine::Camera::main()->worldToScreenPoint(world);
    return {s.x, s.y};
  }

  bool guide201 = true;
  engine::SceneObject* hud = nullptr;

 private:
  void Copy(const std::string& relative) {
    std::ifstream in(ShippedAssets() / relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    WriteFile(relative, text.str());
  }
};

}  // namespace battletest
