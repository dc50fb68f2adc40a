/*
 * Runs a window from opening to closing. Create makes the command table, gets the panel, enters it
 * in the sorting manager, wires the controls and then calls the OnCreate and OnShow hooks; Destroy
 * undoes this and ends with OnDestroy. Between the two, control events arrive through the
 * listeners as virtual calls, and UI messages arrive through HandleMessage, which looks them up in
 * the command table. That table exists only while the window is registered, so the destructor uses
 * it to tell whether anything is left to undo.
 */
#include "extras/UIBase.h"

#include "core/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/template/Template.h"
#include "engine/ui/UiRaycaster.h"
#include "extras/CommonUtil.h"
#include "extras/GameEventMgr.h"
#include "extras/GameManager.h"
#include "extras/OtherEventListenner.h"
#include "extras/UIMgr.h"

namespace PelkFramework {

using namespace listener_slot;

// The member UILevel hides the enum of the same name inside the class, so the type has to be
// written with its namespace.
UIBase::UIBase(int resId, PelkFramework::UILevel uiLevel, UIDepth depth)
    : ResId(resId), UILevel(uiLevel), uiCreateType(UICreateType::Res), uiDepthLayer(depth) {}

UIBase::UIBase(UIDepth depth) : uiCreateType(UICreateType::Go), uiDepthLayer(depth) {}

UIBase::~UIBase() {
  // Derived parts are already gone here, so Destroy and its hooks are not run; this only takes the
  // window out of what still points to it.
  LeaveServices();
}

UIMgr* UIBase::Manager() const {
  if (manager_) return manager_;
  return CommonHelper::GetUIMgr();
}

void UIBase::LeaveServices() {
  // A window that went through Destroy has no table any more and leaves here at once.
  if (!msgHanderDic) return;
  // Exists and PeekUIMgr are used in place of Manager, so a window that outlives the game manager
  // finds none and skips the sorting step.
  if (UIMgr* mgr =
          manager_ ? manager_ : (GameManager::Exists() ? GameManager::Instance()->PeekUIMgr() : nullptr)) {
    int index = -1;
    if (mgr->GetUISorterMgr().IsContainSorter(this, index)) mgr->GetUISorterMgr().RemovePanel(this);
  }
  GameEventMgr::GetInstance()->UnRegisterHandler(this);
  msgHanderDic.reset();
  if (engine::SceneObject* panel = Panel.get()) UIBase::UnAttachListener(panel);
}

bool UIBase::HandleMessage(const GameEvent& evt) {
  const MsgHandler* handler = FindCommand(msgHanderDic.get(), EventType::UIMsg, evt);
  if (!handler) return false;
  // The handler is copied because it may unregister its own command or close the window, which
  // frees the table entry while it runs. No member is read after the call.
  MsgHandler run = *handler;
  run(*std::any_cast<EventData>(&evt.Para));
  return true;
}

bool UIBase::IsHasHandler(const GameEvent& evt) const {
  return FindCommand(msgHanderDic.get(), EventType::UIMsg, evt) != nullptr;
}

void UIBase::InitRegisterHandler() {
  GameEventMgr::GetInstance()->RegisterHandler(EventType::UIMsg, this);
  // Each opening starts with an empty table, so commands have to be registered again every time,
  // from OnCreate or later.
  msgHanderDic = std::make_unique<std::map<std::string, MsgHandler>>();
}

void UIBase::UnRegisterHandler() {
  GameEventMgr::GetInstance()->UnRegisterHandler(this);
  msgHanderDic.reset();
}

void UIBase::RegisterEvent(const std::string& evt, MsgHandler msgHandler) {
  if (!msgHandler || !msgHanderDic) return;
  // With Name "Shop" and evt "Buy" the key is "ShopBuy". Name must not change while commands are
  // registered, or UnRegisterEvent looks for a different key.
  const std::string key = Name + evt;
  if (msgHanderDic->contains(key)) {
    engine::Log::warning("消息" + evt + "重复注册！");
    return;
  }
  msgHanderDic->emplace(key, std::move(msgHandler));
}

void UIBase::UnRegisterEvent(const std::string& evt) {
  if (msgHanderDic) msgHanderDic->erase(Name + evt);
}

engine::SceneObject* UIBase::MakePanel() {
  const std::string name = UIMgr::TemplateOfResId(ResId);
  std::shared_ptr<engine::Template> tpl =
      name.empty() ? nullptr : ::Foundation::AssetLoader::Load<engine::Template>("UI/Framework/" + name);
  if (!tpl) {
    engine::Log::warning("资源ID为" + std::to_string(ResId) + "的UI模板不存在");
    return nullptr;
  }
  UIMgr* mgr = Manager();
  engine::SceneObject* root = mgr ? mgr->UIRoot() : nullptr;
  return engine::instantiate(*tpl, root ? &root->transform() : nullptr);
}

void UIBase::DropPanel() {
  if (engine::SceneObject* panel = Panel.get()) engine::Object::destroy(panel);
  Panel = {};
}

void UIBase::Create() {
  InitRegisterHandler();
  if (uiCreateType == UICreateType::Go) {
    // Destroy hid this kept panel, so reopening has to show it again.
    if (Panel) Panel->setActive(true);
  } else {
    // If the window is created twice without a Destroy, the earlier panel is removed here and not
    // left on screen.
    DropPanel();
    Panel = engine::Handle<engine::SceneObject>(MakePanel());
  }
  engine::SceneObject* panel = Panel.get();
  if (sortEnable && panel) {
    // The pointer argument only lets the compiler deduce T; it is null and is never read.
    auto getOrAdd = [panel]<class T>(T*) {
      T* found = panel->getComponent<T>();
      return found ? found : panel->addComponent<T>();
    };
    sorterTag = engine::Handle<SorterTag>(getOrAdd(static_cast<SorterTag*>(nullptr)));
    engine::Canvas* canvas = getOrAdd(static_cast<engine::Canvas*>(nullptr));
    uiCanvas = engine::Handle<engine::Canvas>(canvas);
    getOrAdd(static_cast<engine::UiRaycaster*>(nullptr));
    canvas->setOverrideSorting(true);
    if (UIMgr* mgr = Manager()) mgr->GetUISorterMgr().AddPanel(this);
  }
  // Wiring covers the controls present now. Those that OnCreate adds need their own
  // AddEventaHandler call. Without a panel nothing is wired, but both hooks still run, OnShow with
  // false.
  AttachListener(panel);
  OnCreate();
  OnShow(IsShow());
}

void UIBase::Destroy() {
  if (sortEnable) {
    if (UIMgr* mgr = Manager()) mgr->GetUISorterMgr().RemovePanel(this);
  }
  // Sub-panels go first, while their objects under this panel still exist. The listeners are then
  // released before the panel is dropped or hidden, since a kept panel would go on calling this
  // window.
  DestroySubPanels();
  UnRegisterHandler();
  UnAttachListener(Panel.get());
  if (UILevel == PelkFramework::UILevel::Level1) CommonUtil::DestroyUIBlur();
  if (Panel) {
    if (uiCreateType == UICreateType::Go) {
      // Only a Go window gets OnShow(false) on closing; a Res window's panel is dropped without
      // that call.
      Show(false);
    } else {
      DropPanel();
    }
  }
  OnDestroy();
}

void UIBase::UpdateUI(const EventData* data) {
  // A null argument keeps the data from the previous update.
  if (data) eventData = std::make_unique<EventData>(*data);
}

void UIBase::onEvent(const std::string& eventName) {
  if (eventName != "onClick") return;
  // Raise sends the event name first, so this runs before the onClick handler of the same click.
  // An override that still wants outside-touch closing has to call this version.
  if (UIMgr* mgr = Manager()) mgr->NotifyDisappear(Name);
}

void UIBase::CreateWithGO(engine::SceneObject* panel, PelkFramework::UILevel uiLevel) {
  Panel = engine::Handle<engine::SceneObject>(panel);
  UILevel = uiLevel;
  ResId = 0;
  uiCreateType = UICreateType::Go;
  // Command keys begin with this name, so this call has to come before Create registers any.
  Name = panel ? panel->name() : std::string();
}

void UIBase::Show(bool isActive) {
  if (engine::SceneObject* panel = Panel.get()) panel->setActive(isActive);
  OnShow(isActive);
}

bool UIBase::IsShow() const {
  return Panel && Panel->activeSelf();
}
int UIBase::Layer() const {
  return Panel ? Panel->layer : 0;
}
void UIBase::SetLayer(int layer) {
  if (Panel) Panel->layer = layer;
}

void UIBase::AttachSubPanel(const std::string& subPanelPath, UIBase* subUI, PelkFramework::UILevel uiLevel) {
  if (!subUIList) subUIList = std::make_unique<std::vector<UIBase*>>();
  if (!subUI || subPanelPath.empty() || !Panel) return;
  engine::SceneObject* child = CommonUtil::FindChildByPath(Panel.get(), subPanelPath);
  if (!child) return;
  // This only binds the sub-window to the child object; it still has to be opened. When the path
  // finds nothing, the sub-window is not listed.
  subUI->CreateWithGO(child, uiLevel);
  subUIList->push_back(subUI);
}

void UIBase::RegisterSubPanel(UIBase* subUI) {
  if (!subUIList) subUIList = std::make_unique<std::vector<UIBase*>>();
  if (!subUI) return;
  subUI->uiDepthLayer = uiDepthLayer;
  subUIList->push_back(subUI);
}

void UIBase::DetchSubPanel(UIBase* subUI) {
  // Removes every entry for this sub-window without destroying it. The list holds plain pointers
  // and owns none of them.
  if (subUIList) std::erase(*subUIList, subUI);
}

void UIBase::DestroySubPanels() {
  if (!subUIList) return;
  std::vector<UIBase*> subs;
  // The list is emptied before the loop, so a sub-window that detaches itself while being
  // destroyed does not change the vector being walked.
  subs.swap(*subUIList);
  for (UIBase* sub : subs) {
    sub->Destroy();
    // A Go sub-window keeps its panel through Destroy, but that object may go with this window's
    // panel, so it has to be attached again before reopening.
    sub->Panel = {};
  }
}

void UIBase::ShowUIBlur() {
  if (UIMgr* mgr = Manager()) mgr->ShowUIBlur(this);
}

void UIBase::BringTop() {
  if (UIMgr* mgr = Manager()) mgr->GetUISorterMgr().MovePanelToTop(this);
}

void UIBase::SetOutTouchDisappear() {
  if (UIMgr* mgr = Manager()) mgr->SetOutTouchDisappear(this);
}

void UIBase::AttachListener(engine::SceneObject* panel) {
  if (!panel) return;
  // Controls of a sub-panel lying under this panel are wired to this window as well, until the
  // sub-window's own Create takes them over. The last to attach owns the control.
  for (engine::Selectable* control : panel->getComponentsInChildren<engine::Selectable>(true)) {
    AddEventaHandler(control);
  }
}

void UIBase::AddEventaHandler(engine::Selectable* control) {
  if (UGUIEventListener* listener = TakeListenerFor(control, this)) AddEventHandlerEx(listener);
}

void UIBase::AddEventHandlerEx(UGUIEventListener* listener) {
  UGUICallbacks& c = listener->callbacks;
  // These adapters call through a member pointer, so a derived window's override is reached. They
  // hold a bare this, which is why the callbacks must come off before the window is gone.
  auto name = [this](void (UIBase::*method)(const std::string&)) {
    return [this, method](const std::string& n) { (this->*method)(n); };
  };
  auto detail = [this](void (UIBase::*method)(const std::string&, engine::Vector2, engine::Vector2)) {
    return [this, method](const std::string& n, engine::Vector2 d, engine::Vector2 p) {
      (this->*method)(n, d, p);
    };
  };
  c.onClick.Add(this, kClick, name(&UIBase::onClick));
  c.onDown.Add(this, kDown, name(&UIBase::onDown));
  c.onUp.Add(this, kUp, name(&UIBase::onUp));
  c.onDownDetail.Add(this, kDownDetail, detail(&UIBase::onDownDetail));
  c.onUpDetail.Add(this, kUpDetail, detail(&UIBase::onUpDetail));
  c.onEnter.Add(this, kEnter, name(&UIBase::onEnter));
  c.onExit.Add(this, kExit, name(&UIBase::onExit));
  c.onDrop.Add(this, kDrop, name(&UIBase::onDrop));
  c.onBeginDrag.Add(this, kBeginDrag, detail(&UIBase::onBeginDrag));
  c.onDrag.Add(this, kDrag, detail(&UIBase::onDrag));
  c.onEndDrag.Add(this, kEndDrag, detail(&UIBase::onEndDrag));
  c.onSelect.Add(this, kSelect, name(&UIBase::onSelect));
  c.onDeSelect.Add(this, kDeSelect, name(&UIBase::onDeSelect));
  c.onScroll.Add(this, kScroll, name(&UIBase::onScroll));
  c.onCancel.Add(this, kCancel, name(&UIBase::onCancel));
  c.onSubmit.Add(this, kSubmit, name(&UIBase::onSubmit));
  c.onMove.Add(this, kMove, name(&UIBase::onMove));
  c.onUpdateSelected.Add(this, kUpdateSelected, name(&UIBase::onUpdateSelected));
  c.onInitializePotentialDrag.Add(this, kInitializePotentialDrag, name(&UIBase::onInitializePotentialDrag));
  c.onEvent.Add(this, kEvent, name(&UIBase::onEvent));
  AddOtherEventHandler(&listener->sceneObject());
}

void UIBase::AddOtherEventHandler(engine::SceneObject* object) {
  auto* other = object->getComponent<OtherEventListenner>();
  if (!other) other = object->addComponent<OtherEventListenner>();
  if (!other) return;
  auto text = [this](void (UIBase::*method)(const std::string&, const std::string&)) {
    return [this, method](const std::string& n, const std::string& t) { (this->*method)(n, t); };
  };
  other->inputvalueChangeAction.Add(this, kStrValueChange, text(&UIBase::onStrValueChange));
  other->inputeditEndAction.Add(this, kEditEnd, text(&UIBase::onEditEnd));
  other->togglevalueChangeAction.Add(this, kBoolValueChange,
                                     [this](const std::string& n, bool on) { onBoolValueChange(n, on); });
  auto value = [this](const std::string& n, float v) { onFloatValueChange(n, v); };
  other->slidervalueChangeAction.Add(this, kFloatValueChange, value);
  other->scrollbarvalueChangeAction.Add(this, kFloatValueChange, value);
  other->onEvent.Add(this, kEvent, [this](const std::string& n) { onEvent(n); });
}

void UIBase::UnAttachListener(engine::SceneObject* panel) {
  if (!panel) return;
  for (engine::Selectable* control : panel->getComponentsInChildren<engine::Selectable>(true)) {
    RemoveEventHandler(&control->sceneObject());
  }
}

void UIBase::RemoveEventHandler(engine::SceneObject* control) {
  UGUIEventListener* listener = control ? control->getComponent<UGUIEventListener>() : nullptr;
  // Controls that a sub-window has taken over are left to it, even though they lie under this
  // panel.
  if (!listener || listener->uiHandler != this) return;
  ReleaseListenerCallbacks(*listener, this);
  // Released, so a reopened window wires the control again instead of taking it as already wired.
  listener->uiHandler = nullptr;
}

}  // namespace PelkFramework
