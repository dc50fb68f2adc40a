#pragma once
// A bomb of the splitting skills: thrown outward from its start point, it drifts sideways while it slows
// to a stop, then falls back toward the map centre faster and faster, erasing at every physics step until
// its first erase takes place. Boss parts neither stop nor slow it. It answers the map end itself.
#include <memory>
#include <string_view>
#include <vector>

#include "battle/map/CellEvents.h"
#include "core/BaseEventArgs.h"
#include "data/tables/GameEnums.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

class SplitSkillChildModel : public engine::Behaviour {
 public:
  static constexpr std::string_view kTemplate = "Prefabs/Skills/split_child";
  static constexpr std::string_view kVolcanoTemplate = "Prefabs/Skills/volcano_child";
  static constexpr float kThrow = 3.f;
  static constexpr float kDrift = 1.f;
  static constexpr float kStartOffset = 0.1f;
  static constexpr float kChildFxShare = 0.8f;

  // A bomb from the template's pool, with the component added when the template lacks it; null when the
  // pool yields nothing.
  static SplitSkillChildModel* Take(std::string_view templatePath);
  // Three bombs from templatePath, all starting at start, their erases made for the sender's kind.
  static void Throw(std::string_view templatePath, engine::Vector3 start, float speed, float radius,
                    float fxScale, bool secSplit, SkillType sender);
  // 0.1 units outward of pos, away from the map centre; pos itself on the centre.
  static engine::Vector3 Outward(engine::Vector3 pos);

  void Init(const std::vector<engine::Vector3>& bezierPoints, float speed, float radius, float fxScale,
            bool isSplit, bool secSplit);
  void EraseMask();
  void SplitChild();
  void ReturnPool();
  void Stop(BaseEventArgs& args);

  bool Rising() const { return _isUpCast; }
  bool IsLeft() const { return _isLeft; }
  float T() const { return _t; }
  float Radius() const { return _radius; }
  float FxScale() const { return _fxScale; }
  bool SecSplit() const { return _secSplit; }
  // The kind of the skill that threw it (or its parent bomb).
  SkillType Sender() const { return _sender; }
  // One physics step of length h.
  void Step(float h);
  // Rising from where it stands, drifting to the given side, with the rise clock at t: what the start's
  // two draws set.
  void Rise(bool left, float t);

 protected:
  void awake() override;
  void onDestroy() override;
  void fixedUpdate() override;

 private:
  void Face(engine::Vector3 pos);

  std::vector<engine::Vector3> _bezierPoints;
  float _speed = 0.f;
  float _t = 0.f;
  engine::Vector3 _lastPos;
  float _radius = 0.f;
  float _fxScale = 1.f;
  bool _isSplit = false;
  bool _secSplit = false;
  engine::Vector3 _horizontalDir;
  engine::Vector3 _verticalDir;
  bool _isUpCast = false;
  bool _isLeft = false;
  EraseCallback _eraseCallBack;
  SkillType _sender = SkillType::none;
};
