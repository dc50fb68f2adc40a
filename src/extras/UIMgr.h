#pragma once
// The framework's window manager: a registry of windows by type name, outside-touch closing, hiding and
// restoring all windows, closing by level, and groups of at most 25 floating HUD elements.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/SceneObject.h"
#include "extras/GameEvent.h"
#include "extras/UIBase.h"
#include "extras/UISorterMgr.h"

namespace engine {
class RawImage;
}  // namespace engine

namespace PelkFramework {

class IViewManager {
 public:
  virtual ~IViewManager() = default;
  virtual bool Open(const std::string& uiType) = 0;
  virtual void Close(const std::string& uiType) = 0;
  virtual void Destroy(const std::string& uiType) = 0;
  virtual void UpdateUI(const std::string& uiType, const EventData* eventData) = 0;
  virtual UIBase* GetViewByType(const std::string& uiType) = 0;
  virtual void AddView(const std::string& uiType, std::unique_ptr<UIBase> ui) = 0;
  virtual void RemoveViewByType(const std::string& uiType) = 0;
  virtual bool OpenUIWithReturn(const std::string& uiType) = 0;
};

class UIMgr : public IViewManager, public IEventHandler {
 public:
  static constexpr int HUDLimitSize = 25;

  // uiRoot: the object the HUD root goes under (the UI root canvas's object); may be null.
  explicit UIMgr(engine::SceneObject* uiRoot);
  ~UIMgr() override;
  UIMgr(const UIMgr&) = delete;
  UIMgr& operator=(const UIMgr&) = delete;

  bool Open(const std::string& uiType) override;
  void Close(const std::string& uiType) override;
  void Destroy(const std::string& uiType) override;
  void UpdateUI(const std::string& uiType, const EventData* eventData) override;
  UIBase* GetViewByType(const std::string& uiType) override;
  void AddView(const std::string& uiType, std::unique_ptr<UIBase> ui) override;
  void RemoveViewByType(const std::string& uiType) override;
  bool OpenUIWithReturn(const std::string& uiType) override;

  bool HandleMessage(const GameEvent& evt) override;
  bool IsHasHandler(const GameEvent& evt) const override;

  void SetOutTouchDisappear(UIBase* ui);
  // Closes the first outside-touch window that is not panelName, and forgets it.
  void NotifyDisappear(const std::string& panelName);
  void StashAndHideAllUI(const std::string& uiType, const std::vector<std::string>& extUITypes);
  void PopAndShowAllUI();
  void CloseUIByLevel(UILevel level);

  // The window's background blur: "blur_" + its Name under its panel, made first under the panel when
  // missing, showing the effect camera's blurred picture.
  void ShowUIBlur(UIBase* ui);
  void SetBlurRawImage(engine::RawImage* rawImage);
  engine::SceneObject* CreateUIBlur(UIBase* ui, const std::string& blurName);

  UISorterMgr& GetUISorterMgr() { return uiSorterMgr; }
  // The template a Res window's panel is made from; empty for an unknown id.
  static std::string TemplateOfResId(int resId);
  engine::SceneObject* UIRoot() const { return uiRootObj.get(); }

  engine::SceneObject* CreateHUD(const std::string& name);
  engine::SceneObject* GetHUDTopBoardRoot();
  engine::SceneObject* CreateHUDBoardTopGroup();
  engine::SceneObject* GetHostHUDRoot();
  engine::SceneObject* HUDRoot() const { return HUDTopBoardRoot.get(); }
  engine::SceneObject* HUDCache() const { return HUDTopBoradCache.get(); }
  int HUDGroupCount() const { return static_cast<int>(HUDBoardList.size()); }

 private:
  static std::string FirstName(const EventData& data);

  std::map<std::string, std::unique_ptr<UIBase>> uiList;
  std::vector<std::string> registryOrder;
  std::vector<UIBase*> outTouchList;
  std::vector<UIBase*> removeList;
  std::vector<UIBase*> recordList;
  std::map<std::string, MsgHandler> msgHanderDic;
  UISorterMgr uiSorterMgr{1, 8000};
  engine::Handle<engine::SceneObject> uiRootObj;
  engine::Handle<engine::SceneObject> HUDTopBoradCache;
  std::vector<engine::Handle<engine::SceneObject>> HUDBoardList;
  engine::Handle<engine::SceneObject> HUDTopBoardRoot;
  engine::Handle<engine::SceneObject> hostHUDTopRoot;
};

}  // namespace PelkFramework
