/*
 * Keeps windows in a registry under type names and passes open, close, destroy and update calls on
 * to them, whether made directly or sent as commands over the event bus. The registry owns the
 * windows, while the outside-touch and stash lists hold plain pointers into it, so a window has to
 * leave those lists before it is erased. Bulk operations follow a separate list of names in
 * registration order, since the map sorts by name. The HUD part keeps its own root and fills it
 * with groups made on demand.
 */
#include "extras/UIMgr.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "extras/CommonHelper.h"
#include "extras/CommonUtil.h"
#include "extras/GameEventMgr.h"
#include "extras/UILoading.h"
#include "extras/UILogin.h"

namespace PelkFramework {

namespace {

constexpr int kUILayer = 5;  // "UI" in the engine's layer table

// The result can be null, so callers test it before use.
engine::SceneObject* MakeRectChild(const std::string& name, engine::SceneObject* parent) {
  engine::SceneObject* made =
      engine::SceneObject::create(name, parent ? &parent->transform() : nullptr, true);
  if (made) made->layer = kUILayer;
  return made;
}

}  // namespace

UIMgr::UIMgr(engine::SceneObject* uiRoot) : uiRootObj(uiRoot) {
  // The bus is given this object's address, so the destructor has to take it out again.
  GameEventMgr::GetInstance()->RegisterHandler(EventType::UIMsg, this);
  msgHanderDic["OpenUIWithReturn"] = [this](const EventData& data) { OpenUIWithReturn(FirstName(data)); };
  msgHanderDic["CloseUI"] = [this](const EventData& data) { Close(FirstName(data)); };

  HUDTopBoardRoot = engine::Handle<engine::SceneObject>(MakeRectChild("HUDTopBoardRoot", uiRoot));
  if (engine::SceneObject* root = HUDTopBoardRoot.get()) {
    engine::Canvas* canvas = root->addComponent<engine::Canvas>();
    canvas->setOverrideSorting(true);
    engine::Canvas* rootCanvas = uiRoot ? uiRoot->getComponent<engine::Canvas>() : nullptr;
    // With the root canvas at 0, or with none, this gives -2, which is below 1, the lowest number
    // the window sorter starts from.
    canvas->setSortingOrder((rootCanvas ? rootCanvas->sortingOrder() : 0) - 2);
  }
  HUDTopBoradCache = engine::Handle<engine::SceneObject>(engine::SceneObject::create("HUDTopBoradCache"));
  if (engine::SceneObject* cache = HUDTopBoradCache.get()) {
    engine::SceneObject::keepAcrossScenes(cache);
    // An inactive cache makes every group parked beneath it inactive in the hierarchy as well.
    cache->setActive(false);
  }

  // The ids 100 and 101 have to agree with the cases in TemplateOfResId, which give the template
  // name for each.
  AddView("UILogin", std::make_unique<UILogin>(100, UILevel::Level1));
  AddView("UILoading", std::make_unique<UILoading>(101, UILevel::Common));
}

UIMgr::~UIMgr() {
  GameEventMgr::GetInstance()->UnRegisterHandler(this);
  // Windows leave the sorter and the bus before the sorter goes.
  for (const std::string& type : registryOrder) {
    if (UIBase* ui = uiList[type].get(); ui && ui->HasCommandTable()) ui->Destroy();
  }
  // uiSorterMgr is declared after uiList and would be destroyed before it. Clearing the map here
  // lets the windows go while the sorter still exists.
  uiList.clear();
}

std::string UIMgr::TemplateOfResId(int resId) {
  switch (resId) {
    case 100:
      return "UILogin";
    case 101:
      return "UILoading";
    default:
      return {};
  }
}

std::string UIMgr::FirstName(const EventData& data) {
  // Without parameters the command fails inside the handler; the bus logs it and goes on.
  if (!data.ParaList || data.ParaList->empty()) throw std::runtime_error("消息" + data.Cmd + "缺少参数");
  // The pointer form of any_cast gives null for a parameter of another type, which then counts as
  // an empty name instead of throwing.
  const std::string* name = std::any_cast<std::string>(&data.ParaList->front());
  return name ? *name : std::string();
}

bool UIMgr::Open(const std::string& uiType) {
  // The contains test comes first because operator[] would insert an empty entry for an unknown
  // name.
  UIBase* ui = uiList.contains(uiType) ? uiList[uiType].get() : nullptr;
  if (!ui) return false;
  ui->Open();
  // The result is the window's state after the attempt, so false covers both an unknown name and a
  // window that did not come to show.
  return ui->IsShow();
}

void UIMgr::Close(const std::string& uiType) {
  auto it = uiList.find(uiType);
  if (it != uiList.end()) it->second->Close();
}

// The entry stays in the registry, so the same window object can still be found and opened later;
// RemoveViewByType is what takes it out.
void UIMgr::Destroy(const std::string& uiType) {
  auto it = uiList.find(uiType);
  if (it != uiList.end()) it->second->Destroy();
}

void UIMgr::UpdateUI(const std::string& uiType, const EventData* eventData) {
  auto it = uiList.find(uiType);
  if (it != uiList.end()) it->second->UpdateUI(eventData);
}

UIBase* UIMgr::GetViewByType(const std::string& uiType) {
  auto it = uiList.find(uiType);
  if (it == uiList.end()) {
    engine::Log::warning("UIMgr中不包含类型为" + uiType + "的UI");
    return nullptr;
  }
  return it->second.get();
}

void UIMgr::AddView(const std::string& uiType, std::unique_ptr<UIBase> ui) {
  // The first registration wins. A second window under the same name is logged and deleted with
  // the argument that owns it.
  if (uiList.contains(uiType)) {
    engine::Log::warning("添加类型为" + uiType + "的UI到UIMgr中失败！");
    return;
  }
  ui->SetManager(this);
  uiList.emplace(uiType, std::move(ui));
  registryOrder.push_back(uiType);
}

void UIMgr::RemoveViewByType(const std::string& uiType) {
  auto it = uiList.find(uiType);
  if (it == uiList.end()) return;
  UIBase* ui = it->second.get();
  // The order matters: the plain pointers go first, Destroy runs while the window still knows its
  // manager, and only then does erasing the entry delete the window.
  std::erase(outTouchList, ui);
  std::erase(recordList, ui);
  if (ui->HasCommandTable()) ui->Destroy();
  ui->SetManager(nullptr);
  uiList.erase(it);
  std::erase(registryOrder, uiType);
}

bool UIMgr::OpenUIWithReturn(const std::string& uiType) {
  // Only the result True goes on to Open; any other answer ends here with false.
  if (CommonHelper::CheckFuncOpen(uiType, true) != CheckFuncResult::True) return false;
  return Open(uiType);
}

bool UIMgr::HandleMessage(const GameEvent& evt) {
  const MsgHandler* handler = FindCommand(&msgHanderDic, EventType::UIMsg, evt);
  if (!handler) return false;
  (*handler)(*std::any_cast<EventData>(&evt.Para));
  return true;
}

bool UIMgr::IsHasHandler(const GameEvent& evt) const {
  // The same lookup as in HandleMessage, so both agree on which events are taken.
  return FindCommand(&msgHanderDic, EventType::UIMsg, evt) != nullptr;
}

void UIMgr::SetOutTouchDisappear(UIBase* ui) {
  if (ui && std::find(outTouchList.begin(), outTouchList.end(), ui) == outTouchList.end()) {
    outTouchList.push_back(ui);
  }
}

void UIMgr::NotifyDisappear(const std::string& panelName) {
  removeList.clear();
  // The oldest entry is tried first and the break stops at one. With A and B listed and panelName
  // A, B is closed and A stays listed.
  for (UIBase* ui : outTouchList) {
    if (ui && ui->Name != panelName) {
      removeList.push_back(ui);
      break;
    }
  }
  // Forget before closing: a window's close may touch the list again.
  for (UIBase* ui : removeList) std::erase(outTouchList, ui);
  for (UIBase* ui : removeList) ui->Close();
  removeList.clear();
}

void UIMgr::StashAndHideAllUI(const std::string& /*uiType*/, const std::vector<std::string>& extUITypes) {
  // There is one record, not a stack: each call starts it afresh.
  recordList.clear();
  for (const std::string& type : registryOrder) {
    UIBase* ui = uiList[type].get();
    if (!ui->IsShow() || CommonHelper::IsArrayContainString(type, &extUITypes)) continue;
    recordList.push_back(ui);
    ui->Show(false);
  }
}

void UIMgr::PopAndShowAllUI() {
  std::vector<UIBase*> shown;
  // The swap empties recordList before any window is shown, so a stash made during Show cannot
  // disturb this loop.
  shown.swap(recordList);
  for (UIBase* ui : shown) {
    // A window that lost its panel while hidden is passed over.
    if (ui->Panel) ui->Show(true);
  }
}

void UIMgr::CloseUIByLevel(UILevel level) {
  for (const std::string& type : registryOrder) {
    UIBase* ui = uiList[type].get();
    if (ui->UILevel == level) ui->Close();
  }
}

// Groups are tried in the order they were made. One with 24 children takes another, one with 25 is
// passed over, and when none has room a new group is made.
engine::SceneObject* UIMgr::GetHUDTopBoardRoot() {
  for (const auto& group : HUDBoardList) {
    if (group && group->transform().childCount() < HUDLimitSize) return group.get();
  }
  return CreateHUDBoardTopGroup();
}

engine::SceneObject* UIMgr::CreateHUDBoardTopGroup() {
  engine::SceneObject* root = HUDTopBoardRoot.get();
  if (!root) return nullptr;
  engine::SceneObject* group = nullptr;
  engine::SceneObject* cache = HUDTopBoradCache.get();
  // A parked group is used again before a new one is made; setting its parent also takes it out of
  // the cache.
  if (cache && cache->transform().childCount() > 0) {
    group = &cache->transform().children().front()->sceneObject();
    group->transform().setParent(&root->transform(), false);
    group->transform().setLocalScale({1.f, 1.f, 1.f});
  } else {
    group = MakeRectChild("group", root);
    if (!group) return nullptr;
    group->rectTransform()->setAnchoredPosition({1.f, 1.f});
    group->transform().setLocalScale({1.f, 1.f, 1.f});
  }
  // The new group becomes the first child and the host the last: after groups A and then B, the
  // order is B, A, host. The host is made here if it does not exist yet.
  group->transform().setAsFirstSibling();
  if (engine::SceneObject* host = GetHostHUDRoot()) host->transform().setAsLastSibling();
  HUDBoardList.emplace_back(group);
  return group;
}

engine::SceneObject* UIMgr::GetHostHUDRoot() {
  if (hostHUDTopRoot) return hostHUDTopRoot.get();
  engine::SceneObject* root = HUDTopBoardRoot.get();
  if (!root) return nullptr;
  engine::SceneObject* host = MakeRectChild("host_group", root);
  if (!host) return nullptr;
  host->rectTransform()->setAnchoredPosition({0.f, 0.f});
  // A zero scale collapses whatever is placed under the host until that scale is changed.
  host->transform().setLocalScale({0.f, 0.f, 0.f});
  hostHUDTopRoot = engine::Handle<engine::SceneObject>(host);
  return host;
}

engine::SceneObject* UIMgr::CreateHUD(const std::string& name) {
  engine::SceneObject* group = GetHUDTopBoardRoot();
  if (!group) return nullptr;
  engine::SceneObject* hud = MakeRectChild(name, group);
  if (!hud) return nullptr;
  hud->rectTransform()->setAnchoredPosition({0.f, 0.f});
  hud->transform().setLocalScale({1.f, 1.f, 1.f});
  return hud;
}

void UIMgr::ShowUIBlur(UIBase* ui) {
  if (ui) CommonUtil::ShowUIBlur(ui->Panel.get(), ui->Name);
}

void UIMgr::SetBlurRawImage(engine::RawImage* rawImage) {
  CommonUtil::SetBlurRawImage(rawImage);
}

engine::SceneObject* UIMgr::CreateUIBlur(UIBase* ui, const std::string& blurName) {
  return ui ? CommonUtil::CreateUIBlur(ui->Panel.get(), blurName) : nullptr;
}

}  // namespace PelkFramework
