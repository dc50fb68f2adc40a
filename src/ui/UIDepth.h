#pragma once
// Lifts an object's drawing (and hit) order: it gets a canvas of its own with an overridden sorting order,
// and a raycaster so that its graphics stay touchable.
#include <string_view>
#include <utility>

#include "engine/core/EnumNames.h"
#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/template/Binder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRaycaster.h"

// The sorting order of each layer.
enum class UIDepthType : int {
  UIPage = 0,
  UIWindow = 10,
  UITop = 20,
  UIPopup = 30,
  UIBlocker = 40,
  UIFx = 50,
};

template <>
struct engine::EnumNames<UIDepthType> {
  static constexpr std::pair<UIDepthType, std::string_view> entries[] = {
      {UIDepthType::UIPage, "UIPage"},   {UIDepthType::UIWindow, "UIWindow"},   {UIDepthType::UITop, "UITop"},
      {UIDepthType::UIPopup, "UIPopup"}, {UIDepthType::UIBlocker, "UIBlocker"}, {UIDepthType::UIFx, "UIFx"},
  };
};

class UIDepth : public engine::Behaviour {
 public:
  static void Bind(engine::Binder<UIDepth>& b);

  UIDepthType Depth() const { return _depth; }
  void SetDepth(UIDepthType depth);
  int SortingOrder() const { return _sortingOrder; }
  // A negative order lets the layer decide.
  void SetSortingOrder(int order);
  bool NeedRaycaster() const { return _needRaycaster; }
  void SetNeedRaycaster(bool need);

  void SetOrder();
  // The object draws with its parent canvas again (at the end of the frame).
  void RemoveAll();

  engine::Canvas* GetCanvas() const { return _canvas.get(); }
  engine::UiRaycaster* GetRaycaster() const { return _rayCaster.get(); }

 protected:
  void awake() override;

 private:
  int Order() const { return _sortingOrder >= 0 ? _sortingOrder : static_cast<int>(_depth); }

  UIDepthType _depth = UIDepthType::UIPage;
  int _sortingOrder = -1;
  bool _needRaycaster = true;
  engine::Handle<engine::Canvas> _canvas;
  engine::Handle<engine::UiRaycaster> _rayCaster;
};
