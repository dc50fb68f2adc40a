#pragma once
// One cell of the main page's level strip: a level of the current chapter of four, enlarged when it is
// the current one, with the boss icon instead of the number on a boss map. The strip counts on past the
// last map, so a later life shows the wrapped map ids.
#include <memory>
#include <string_view>
#include <utility>

#include "data/tables/Map.h"
#include "engine/asset/Sprite.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/template/Binder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UIMainPage;

enum class MainPageLvType : int { Left = 0, Center = 1, Right = 2, SecRight = 3 };

template <>
struct engine::EnumNames<MainPageLvType> {
  static constexpr std::pair<MainPageLvType, std::string_view> entries[] = {
      {MainPageLvType::Left, "Left"},
      {MainPageLvType::Center, "Center"},
      {MainPageLvType::Right, "Right"},
      {MainPageLvType::SecRight, "SecRight"}};
};

class UIMainPageTopLvItem : public engine::Behaviour {
 public:
  static constexpr float kCurrentScale = 1.2f;

  static void Bind(engine::Binder<UIMainPageTopLvItem>& b);
  // Draws the cell for the chapter of lv; -1 is the player's level.
  void InitData(int lv);
  int SelfLv() const { return _selfLv; }

  // The first level of lv's chapter less one: 0 for levels 1-4, 4 for 5-8.
  static int ChapterBase(int lv);

 private:
  engine::Handle<UIMainPage> _uiMainPae;
  MainPageLvType _mainPageLvType = MainPageLvType::Left;
  engine::Handle<engine::Image> _selfImg;
  engine::Handle<engine::Image> _jianImg;
  engine::Handle<engine::Image> _bossImg;
  engine::Handle<engine::Text> _lvText;
  std::shared_ptr<engine::Sprite> _passSprite;
  std::shared_ptr<engine::Sprite> _notPassSprite;
  std::shared_ptr<engine::Sprite> _curLvSprite;
  int _selfLv = 0;
  std::shared_ptr<Map> _map;
};
