#pragma once
// One group of the skin window: a title (cannon skins only) and a grid with a cell per skin row, then
// a placeholder cell for skins to come.
#include <memory>
#include <vector>

#include "data/tables/GameEnums.h"
#include "engine/core/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/template/Template.h"
#include "ui/MyText.h"

namespace engine {
template <class T>
class Binder;
}

class UISkinWindowItem : public engine::Behaviour {
 public:
  static void Bind(engine::Binder<UISkinWindowItem>& b);
  static constexpr float kCellWidth = 280.f;
  static constexpr float kCellHeight = 330.f;
  static constexpr float kSpacing = 30.f;
  static constexpr float kTitleHeight = 90.f;
  static constexpr int kColumns = 3;

  void InitData(UISkinToggle toggle, BallType ballType);
  // The group's height: its title, when shown, and its rows of cells.
  float Height() const { return _height; }

 private:
  void AddCell(bool isData, UISkinToggle toggle, int skinId, BallType ballType);
  // Three cells to a row under the title, top down.
  void PlaceCells();

  engine::Handle<engine::SceneObject> _titleGo;
  engine::Handle<MyText> _titleNameText;
  engine::Handle<engine::Transform> _itemBg;
  std::shared_ptr<engine::Template> _skinItem;
  UISkinToggle _uiSkinToggle = UISkinToggle::Ball;
  std::vector<engine::Handle<engine::SceneObject>> _cells;
  float _height = 0.f;
};
