#pragma once
// The base of every framework window: one panel, kept sorted by the window manager's sorting manager
// while the window is created, and a command table on the bus for UI messages. A Res window is built
// from its resource id on every open and torn down on every close; a Go window keeps its panel.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "extras/GameEvent.h"
#include "extras/SorterTag.h"
#include "extras/UGUIEventListener.h"

namespace PelkFramework {

enum class UILevel : uint8_t { None = 0, Level1 = 1, Level2 = 2, Level3 = 3, Common = 4 };
enum class UICreateType : uint8_t { Res = 0, Go = 1 };
enum class UIDepth : uint8_t { Bottom = 1, Normal = 2, Top = 3 };

class UIMgr;

class UIBase : public IEventHandler, public IUGUIEventHandler {
 public:
  UIBase(int resId, PelkFramework::UILevel uiLevel, UIDepth depth);
  explicit UIBase(UIDepth depth);
  ~UIBase() override;
  UIBase(const UIBase&) = delete;
  UIBase& operator=(const UIBase&) = delete;

  bool HandleMessage(const GameEvent& evt) override;
  bool IsHasHandler(const GameEvent& evt) const override;
  // Every selectable control under the panel, inactive ones included, hears this window.
  void AttachListener(engine::SceneObject* panel) override;
  void UnAttachListener(engine::SceneObject* panel) override;
  // Takes this window's callbacks off the control's listener and releases the listener, so that the
  // window reopened wires the control afresh.
  void RemoveEventHandler(engine::SceneObject* control) override;
  virtual void Open() { Create(); }
  virtual void Close() { Destroy(); }
  virtual void OnShow(bool /*isShow*/) {}
  virtual void Create();
  virtual void OnCreate() {}
  virtual void Destroy();
  virtual void OnDestroy() {}
  virtual void UpdateUI(const EventData* data);

  // The control's object name first; drag and detail handlers also get the pointer's movement since
  // the last event and its screen position.
  virtual void onClick(const std::string& /*name*/) {}
  virtual void onDown(const std::string& /*name*/) {}
  virtual void onUp(const std::string& /*name*/) {}
  virtual void onEnter(const std::string& /*name*/) {}
  virtual void onInitializePotentialDragHandle(const std::string& /*name*/) {}
  virtual void onUpdateSelected(const std::string& /*name*/) {}
  virtual void onMove(const std::string& /*name*/) {}
  virtual void onSubmit(const std::string& /*name*/) {}
  virtual void onCancel(const std::string& /*name*/) {}
  virtual void onScroll(const std::string& /*name*/) {}
  virtual void onDeSelect(const std::string& /*name*/) {}
  virtual void onSelect(const std::string& /*name*/) {}
  virtual void onEndDrag(const std::string& /*name*/, engine::Vector2 /*deltaPos*/,
                         engine::Vector2 /*curPos*/) {}
  virtual void onDrag(const std::string& /*name*/, engine::Vector2 /*deltaPos*/, engine::Vector2 /*curPos*/) {
  }
  virtual void onBeginDrag(const std::string& /*name*/, engine::Vector2 /*deltaPos*/,
                           engine::Vector2 /*curPos*/) {}
  virtual void onDrop(const std::string& /*name*/) {}
  virtual void onExit(const std::string& /*name*/) {}
  virtual void onStrValueChange(const std::string& /*name*/, const std::string& /*text*/) {}
  virtual void onIntValueChange(const std::string& /*name*/, int /*value*/) {}
  virtual void onRectValueChange(const std::string& /*name*/, engine::Vector2 /*rect*/) {}
  virtual void onFloatValueChange(const std::string& /*name*/, float /*value*/) {}
  virtual void onBoolValueChange(const std::string& /*name*/, bool /*isSelect*/) {}
  virtual void onEditEnd(const std::string& /*name*/, const std::string& /*text*/) {}
  virtual void onInitializePotentialDrag(const std::string& /*name*/) {}
  virtual void onUpDetail(const std::string& /*name*/, engine::Vector2 /*deltaPos*/,
                          engine::Vector2 /*curPos*/) {}
  virtual void onDownDetail(const std::string& /*name*/, engine::Vector2 /*deltaPos*/,
                            engine::Vector2 /*curPos*/) {}
  // "onClick" lets the window manager close one outside-touch window other than this one.
  virtual void onEvent(const std::string& eventName);

  void CreateWithGO(engine::SceneObject* panel, PelkFramework::UILevel uiLevel);
  void Show(bool isActive);
  bool IsShow() const;
  int Layer() const;
  void SetLayer(int layer);

  void AttachSubPanel(const std::string& subPanelPath, UIBase* subUI, PelkFramework::UILevel uiLevel);
  void RegisterSubPanel(UIBase* subUI);
  void DetchSubPanel(UIBase* subUI);
  void DestroySubPanels();

  // Takes the control's listener over (or adds the kind its control needs) and adds this window's
  // callbacks, once per owner.
  void AddEventaHandler(engine::Selectable* control);
  void AddEventHandlerEx(UGUIEventListener* listener);
  // The value-change and end-of-edit callbacks, through the object's OtherEventListenner.
  void AddOtherEventHandler(engine::SceneObject* object);

  void BringTop();
  // The background blur behind this window's panel (the window manager's).
  void ShowUIBlur();
  void InitRegisterHandler();
  void UnRegisterHandler();
  // The key is Name + evt; a repeated key warns and keeps the first handler; dropped without a table.
  void RegisterEvent(const std::string& evt, MsgHandler msgHandler);
  void UnRegisterEvent(const std::string& evt);
  void SetOutTouchDisappear();

  engine::Handle<engine::SceneObject> Panel;
  int ResId = 0;
  std::string Name;
  PelkFramework::UILevel UILevel = PelkFramework::UILevel::None;
  UICreateType uiCreateType = UICreateType::Res;
  std::unique_ptr<EventData> eventData;
  std::unique_ptr<std::vector<UIBase*>> subUIList;
  engine::Handle<SorterTag> sorterTag;
  engine::Handle<engine::Canvas> uiCanvas;
  UIDepth uiDepthLayer = UIDepth::Normal;
  bool sortEnable = true;

  bool HasCommandTable() const { return msgHanderDic != nullptr; }
  // The manager that registered this window; unset, the game manager's.
  void SetManager(UIMgr* manager) { manager_ = manager; }
  UIMgr* Manager() const;

 protected:
  // A Res window's panel from its resource id (the window manager's template table); null and a
  // warning when there is none.
  virtual engine::SceneObject* MakePanel();

 private:
  void DropPanel();
  void LeaveServices();

  std::unique_ptr<std::map<std::string, MsgHandler>> msgHanderDic;
  UIMgr* manager_ = nullptr;
};

}  // namespace PelkFramework
