#pragma once
// Wires every control under a root to the callbacks its owner set on this component, through the
// controls' listeners. The values are taken when a control is wired: changing a field later does not
// reach controls already wired. Controls inside a table view's cells are left to the table.
#include <functional>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/TableView.h"
#include "extras/UGUIEventListener.h"

namespace PelkFramework {

class UGUIMsgHandler : public engine::Behaviour, public IUGUIEventHandler {
 public:
  using NameFn = std::function<void(const std::string&)>;
  using DetailFn = std::function<void(const std::string&, engine::Vector2, engine::Vector2)>;
  using TextFn = std::function<void(const std::string&, const std::string&)>;
  using IntFn = std::function<void(const std::string&, int)>;
  using RectFn = std::function<void(const std::string&, engine::Vector2)>;
  using FloatFn = std::function<void(const std::string&, float)>;
  using BoolFn = std::function<void(const std::string&, bool)>;
  using TableCellInitFn = engine::TableView::CellInit;
  using TableClickFn = engine::TableView::CellClick;
  using TablePressFn = engine::TableView::CellPress;

  NameFn onClick, onDown, onUp, onEnter, onInitializePotentialDragHandle, onUpdateSelected, onMove, onSubmit,
      onCancel, onScroll, onDeSelect, onSelect;
  DetailFn onEndDrag, onDrag, onBeginDrag;
  NameFn onDrop, onExit;
  TextFn onStrValueChange;
  IntFn onIntValueChange;    // wired to nothing
  RectFn onRectValueChange;  // wired to nothing
  FloatFn onFloatValueChange;
  BoolFn onBoolValueChange;
  TextFn onEditEnd;
  NameFn onInitializePotentialDrag;
  DetailFn onUpDetail, onDownDetail;
  TableCellInitFn onTableviewCellInit;
  TableClickFn onTableviewClick;
  TablePressFn onTableviewPress;
  NameFn onEvent;

  // Every table view under the root, inactive ones included, gets this handler's three table callbacks
  // (in place of its own); then every selectable control outside them is wired.
  void AttachListener(engine::SceneObject* root) override;
  // The tables keep their click and press callbacks; only their cell initialiser is cleared.
  void UnAttachListener(engine::SceneObject* root) override;
  // Takes this handler's callbacks off the control's listeners and releases the listener, so that
  // attaching again wires the control afresh.
  void RemoveEventHandler(engine::SceneObject* control) override;

  void AddEventaHandler(engine::Selectable* control);
  void AddEventHandlerEx(UGUIEventListener* listener);
  void AddOtherEventHandler(engine::SceneObject* object);
  void AddOtherEventListener(engine::TableView* table);
  void RemoveOtherEventListener(engine::TableView* table);
};

}  // namespace PelkFramework
