/*
 * Turns a panel type given as a template argument into a lookup key, finds or creates the one
 * component for it, and runs its opening calls in a fixed order. Pages and fx panels are looked up
 * in this class's own maps, windows in the current page, while popups are made anew on each call.
 * Overloads taking a path load a template and pass it to the overload that does the work. What
 * needs no static type is handed to plain members, which keep list, map and current page
 * consistent.
 */
#pragma once
// The one screen controller, on the canvas object "UICanvas": the stack of pages (one instance per page
// type), window and popup operations forwarded to the current page, fx panels, the shared input blocker
// that every panel animation raises, two optional loading overlays and the device back key.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/AssetLoader.h"
#include "core/LogUtility.h"
#include "core/TypeName.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/Binder.h"
#include "engine/template/Template.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "ui/PanelType.h"
#include "ui/UIFx.h"
#include "ui/UIPage.h"
#include "ui/UIPopup.h"
#include "ui/UIPrefabPath.h"
#include "ui/UIWindow.h"

// The page list and map are meant to hold the same types and must be changed together. Both layers
// share them, so a type can be open either as an ordinary page or as a top page, not as both.
// Pages and windows are held by handle, which does not keep them alive.
class UIController : public engine::Behaviour {
 public:
  using Action = std::function<void()>;
  // Longest gap in real time between two back presses that still quits.
  static constexpr float kQuitPressWindow = 1.f;
  static constexpr std::string_view kUICameraName = "UICamera";

  static void Bind(engine::Binder<UIController>& b);

  // The controller, made from the canvas object (or its template) on first use; null only when neither
  // exists.
  static UIController* Instance();
  // The stored controller, never made here.
  static UIController* getInstance();
  // Goes through Instance(), so asking for the root may create the controller.
  static engine::Transform* UIRoot();

  engine::Canvas* UICanvas();
  engine::Camera* UICamera();
  engine::Transform* UIContent() const { return _UIContent.get(); }
  engine::Transform* GameRoot() const { return _gameRoot.get(); }
  engine::Transform* BlockerRoot() const { return _blockerRoot.get(); }
  engine::Transform* FxRoot() const { return _fxRoot.get(); }
  engine::Transform* UISceenRoot() const { return _uiSceenRoot.get(); }
  engine::Transform* UITopRoot() const { return _uiTopRoot.get(); }
  // Null once the page has been destroyed.
  UIPage* CurrentPage() const { return _CurrentPage.get(); }
  UIPage* CurrentTopPage() const { return _CurrentTopPage.get(); }
  // Entries may hold a handle whose page is already destroyed; check get() before use.
  const std::unordered_map<std::type_index, engine::Handle<UIPage>>& PageDict() const { return _PageDict; }
  const std::vector<std::type_index>& PageTypeList() const { return _PageTypeList; }
  const std::vector<std::type_index>& FxTypeList() const { return _FxTypeList; }
  UIWindow* ActiveUIPanel() const { return uiPanel.get(); }
  void SetActiveUIPanel(UIWindow* window) { uiPanel = engine::Handle<UIWindow>(window); }
  engine::Vector2 GetSizeDelta() const;

  // ---- pages

  template <class T>
  T* OpenPage(std::string_view path, const std::any& args = {}) {
    // Checked before loading, so a page that is already open costs no template load. The args are
    // dropped in that case, because a returning page is not initialised again.
    if (IsListed(Type<T>())) return dynamic_cast<T*>(BringPageBack(Type<T>()));
    auto tpl = LoadTemplate(path);
    if (!tpl) {
      Foundation::LogUtility::LogError("Prefab NO FOUND! Path:" + std::string(path));
      return nullptr;
    }
    return OpenPage<T>(*tpl, args);
  }
  template <class T>
  T* OpenPage(const engine::Template& tpl, const std::any& args = {}) {
    // Repeated here because this overload is also called directly with a template.
    if (IsListed(Type<T>())) return dynamic_cast<T*>(BringPageBack(Type<T>()));
    if (UIPage* current = CurrentPage()) current->Hide();
    T* page = GeneratePanel<T>(tpl, UIContent());
    if (!page) return nullptr;
    // Registration comes before Init and Open, so code run by them already sees this page as
    // current and its type as listed.
    RegisterPage(Type<T>(), page);
    page->Init(args);
    page->Open();
    // Reads the current page again instead of returning page: if Init or Open moved on to a page
    // of another type, the cast gives null.
    return dynamic_cast<T*>(CurrentPage());
  }
  // As OpenPage, with the template found by asset name; the page holds the load and is not initialised.
  template <class T>
  T* OpenPageFromAssets(std::string_view assetName, const std::any& args = {}) {
    (void)args;
    if (IsListed(Type<T>())) return dynamic_cast<T*>(BringPageBack(Type<T>()));
    auto tpl = LoadTemplate(assetName);
    if (!tpl) {
      Foundation::LogUtility::LogError("Prefab NO FOUND! Path:" + std::string(assetName));
      return nullptr;
    }
    if (UIPage* current = CurrentPage()) current->Hide();
    T* page = GeneratePanel<T>(*tpl, UIContent());
    if (!page) return nullptr;
    // Stored before Open, so the page shares ownership of its template from the moment it is
    // shown.
    page->request = tpl;
    RegisterPage(Type<T>(), page);
    page->Open();
    return dynamic_cast<T*>(CurrentPage());
  }
  template <class T>
  T* EnterMainPage() {
    // Sets the member back to the built-in path, replacing any other value assigned to it. A main
    // page that is already listed comes back to the top instead of being made again.
    MainPage = std::string(UIPrefabPath::UI_MainPage);
    return OpenPage<T>(MainPage, {});
  }
  template <class T>
  void HidePage() {
    // The cast of a null current page is null, so with no page open the flag is false.
    HidePageOf(Type<T>(), dynamic_cast<T*>(CurrentPage()) != nullptr);
  }
  template <class T>
  void ClosePage() {
    ClosePageOf(Type<T>(), dynamic_cast<T*>(CurrentPage()) != nullptr);
  }
  // Goes one step back through the list, so a page that stands alone is not closed: one entry
  // gives index 1 - 1 - 1 = -1, which is only logged.
  void CloseCurrentPage() { BackToPageByNum(1); }
  void BackToLastPage() { BackToPageByNum(1); }
  void BackToPageByNum(int n);
  void BackToPageByType(const PanelType& type);
  template <class T>
  void BackToPageByType() {
    BackToPageByType(PanelType::Of<T>());
  }
  // The top layer: same list and map, its own current page, no Init; messages go to the engine log.
  template <class T>
  T* OpenTopPage(std::string_view path, const std::any& args = {}) {
    // The list is shared with ordinary pages, but the page returned to becomes the current top
    // page.
    if (IsListed(Type<T>())) return dynamic_cast<T*>(BringTopPageBack(Type<T>()));
    auto tpl = LoadTemplate(path);
    if (!tpl) {
      engine::Log::error("Prefab NO FOUND! Path:" + std::string(path));
      return nullptr;
    }
    return OpenTopPage<T>(*tpl, args);
  }
  template <class T>
  T* OpenTopPage(const engine::Template& tpl, const std::any& args = {}) {
    (void)args;
    if (IsListed(Type<T>())) return dynamic_cast<T*>(BringTopPageBack(Type<T>()));
    if (UIPage* current = CurrentTopPage()) current->Hide();
    T* page = GeneratePanel<T>(tpl, UITopRoot());
    if (!page) return nullptr;
    // Set by hand instead of through RegisterPage, which would make this the ordinary current page
    // and send windows to it.
    _CurrentTopPage = engine::Handle<UIPage>(page);
    _PageTypeList.push_back(Type<T>());
    _PageDict[Type<T>()] = engine::Handle<UIPage>(page);
    page->Open();
    return dynamic_cast<T*>(CurrentTopPage());
  }
  void AddPageForTest(UIPage* page);

  // ---- windows and popups, on the current page

  template <class T>
  T* OpenWindow(std::string_view path, const std::any& arg = {}, bool closeCurrentWin = false,
                bool hideCurrentWin = false, bool clearFlag = false) {
    // The template is loaded even when the page already has a window of this type; a failed load
    // returns null without logging here.
    auto tpl = LoadTemplate(path);
    if (!tpl) return nullptr;
    return OpenWindow<T>(*tpl, arg, closeCurrentWin, hideCurrentWin, clearFlag);
  }
  template <class T>
  T* OpenWindow(const engine::Template& tpl, const std::any& arg = {}, bool closeCurrentWin = false,
                bool hideCurrentWin = false, bool clearFlag = false) {
    // The page is settled first, because the window is searched for, parented and stored there.
    // Without a page nothing is created.
    UIPage* page = PageForWindow(closeCurrentWin, hideCurrentWin);
    if (!page) return nullptr;
    // One window per type is reused within a page. The three flags reach AddWindow only for a new
    // window, so a reused one keeps what it was added with.
    T* window = dynamic_cast<T*>(page->GetWindowByType(Type<T>()));
    if (!window) {
      window = GeneratePanel<T>(tpl, page->WindowRoot());
      if (!window) return nullptr;
      page->AddWindow(window, closeCurrentWin, hideCurrentWin, clearFlag);
    }
    return ShowWindow(window, arg);
  }
  // As OpenWindow; a new window is made from the template found by asset name and holds the load.
  template <class T>
  T* OpenWindowFromAsset(std::string_view assetName, const std::any& arg = {}, bool closeCurrentWin = false,
                         bool hideCurrentWin = false, bool clearFlag = false) {
    UIPage* page = PageForWindow(closeCurrentWin, hideCurrentWin);
    if (!page) return nullptr;
    T* window = dynamic_cast<T*>(page->GetWindowByType(Type<T>()));
    if (!window) {
      // Loaded only when a window has to be made, unlike in OpenWindow by path.
      auto tpl = LoadTemplate(assetName);
      if (!tpl) return nullptr;
      window = GeneratePanel<T>(*tpl, page->WindowRoot());
      if (!window) return nullptr;
      window->request = tpl;
      page->AddWindow(window, closeCurrentWin, hideCurrentWin, clearFlag);
    }
    return ShowWindow(window, arg);
  }
  template <class T>
  void CloseWindowByType() {
    if (UIPage* page = PageOrError("No opened page, cannot close a window."))
      page->CloseWindowByType(Type<T>());
  }
  // Same as going back one window; the page decides what appears next.
  void CloseCurrentWindow() { BackToLastWindow(); }
  void BackToLastWindow();
  void BackToWindowByType(const PanelType& type);
  // Always a new popup on top of the page's windows; nothing below closes.
  template <class T>
  T* OpenPopup(std::string_view path, Action confirmCB = {}, Action refuseCB = {}, Action cancelCB = {}) {
    auto tpl = LoadTemplate(path);
    if (!tpl) return nullptr;
    return OpenPopup<T>(*tpl, std::move(confirmCB), std::move(refuseCB), std::move(cancelCB));
  }
  template <class T>
  T* OpenPopup(const engine::Template& tpl, Action confirmCB = {}, Action refuseCB = {},
               Action cancelCB = {}) {
    // No search by type takes place, so two calls give two popups of the same class.
    UIPage* page = PageOrError("No opened page, cannot open a popup.");
    if (!page) return nullptr;
    T* popup = GeneratePanel<T>(tpl, page->WindowRoot());
    if (!popup) return nullptr;
    // The callbacks are in place before Init and Open, so a popup that answers at once already has
    // them. Any of them may be empty.
    popup->SetCallback(std::move(confirmCB), std::move(refuseCB), std::move(cancelCB));
    page->AddWindow(popup, false, false, false);
    popup->Init(std::any{});
    popup->Open();
    return popup;
  }

  // ---- panels and fx panels

  // The T on a new instance under target (null: the page root); null, with an error, when it has none.
  template <class T>
  T* GeneratePanel(const engine::Template& tpl, engine::Transform* target) {
    // The fallback parent is the content object, which awake() sets; before that it is null as
    // well.
    return Generate<T>(tpl, target ? target : UIContent());
  }
  template <class T>
  T* GeneratePanel(std::string_view path, engine::Transform* target) {
    auto tpl = LoadTemplateOrError(path);
    return tpl ? GeneratePanel<T>(*tpl, target) : nullptr;
  }
  template <class T>
  T* GenerateFx(const engine::Template& tpl, engine::Transform* target) {
    // Differs from GeneratePanel only in its fallback parent, the fx root.
    return Generate<T>(tpl, target ? target : FxRoot());
  }
  template <class T>
  T* GenerateFx(std::string_view path, engine::Transform* target) {
    auto tpl = LoadTemplateOrError(path);
    return tpl ? GenerateFx<T>(*tpl, target) : nullptr;
  }
  template <class T>
  T* OpenFx(const engine::Template& tpl, const std::any& args = {}) {
    // One fx panel per type: an open one receives Open with the new args, but not Init, which runs
    // once per instance.
    if (T* open = RegisteredFx<T>()) {
      open->Open(args);
      return open;
    }
    T* fx = GenerateFx<T>(tpl, FxRoot());
    if (!fx) return nullptr;
    // Recorded before Init and Open, so a lookup by type made from inside them finds this
    // instance.
    _FxTypeList.push_back(Type<T>());
    _FxDict[Type<T>()] = engine::Handle<UIFx>(fx);
    fx->Init(args);
    fx->Open(args);
    return fx;
  }
  template <class T>
  T* OpenFx(std::string_view path, const std::any& args = {}) {
    // Looked up before loading, so reopening a live fx panel needs no template.
    if (T* open = RegisteredFx<T>()) {
      open->Open(args);
      return open;
    }
    auto tpl = LoadTemplateOrError(path);
    return tpl ? OpenFx<T>(*tpl, args) : nullptr;
  }
  template <class T>
  void Show() {
    // Acts only on a panel that OpenFx recorded; one made with GenerateFx alone is not found here.
    if (T* fx = RegisteredFx<T>()) {
      fx->Show();
    } else {
      Foundation::LogUtility::LogError("Trying to show nonexistent fx.");
    }
  }
  template <class T>
  void HideFx() {
    if (T* fx = RegisteredFx<T>()) {
      fx->Hide();
    } else {
      Foundation::LogUtility::LogError("Trying to hide nonexistent fx.");
    }
  }
  template <class T>
  void CloseFx() {
    T* fx = RegisteredFx<T>();
    if (!fx) {
      engine::Log::warning("Trying to close nonexistent fx.");
      return;
    }
    // Both records go before Close runs, so an OpenFx of the same type called from within it makes
    // a new panel instead of finding the closing one.
    _FxDict.erase(Type<T>());
    std::erase(_FxTypeList, Type<T>());
    fx->Close();
  }

  // ---- blocker and loading overlays

  // One shared full-screen blocker; no count, so one hide ends every show.
  void ShowBlocker();
  // The argument is ignored: false shows the blocker too.
  void ShowBlocker(bool /*isSet*/) { ShowBlocker(); }
  void ShowBlockerSetting(bool /*isSet*/) {}
  void HideBlocker();
  // With force the blocker object goes; the next show makes a new one.
  void HideBlocker(bool force);
  engine::SceneObject* Blocker() const { return _Blocker.get(); }
  bool IsBlockerShown() const;
  void ShowLoadingPanel();
  void HideLoadingPanel();
  void ShowLoadingWithBG();
  void HideLoadingWithBG();

  // Path used by EnterMainPage, which assigns it anew on each call.
  std::string MainPage{UIPrefabPath::UI_MainPage};

 protected:
  void awake() override;
  void update() override;

 private:
  template <class T>
  static std::type_index Type() {
    // The key is the exact type named by the caller. A page opened as a base class is not found
    // under its derived class, nor the other way round, so open and close must name the same T.
    return std::type_index(typeid(T));
  }
  template <class T>
  T* Generate(const engine::Template& tpl, engine::Transform* parent) {
    // Null comes back both when no instance was made and when the instance lacks a T on its own
    // object; the same error is logged for either.
    engine::SceneObject* made = engine::instantiate(tpl, parent);
    T* component = made ? made->getComponent<T>() : nullptr;
    if (!component)
      Foundation::LogUtility::LogError(
          engine::text::format("Component [{0}] not find.", std::string(Foundation::TypeName<T>::name)));
    return component;
  }
  template <class T>
  T* RegisteredFx() const {
    auto it = _FxDict.find(Type<T>());
    // A destroyed fx panel leaves a null handle, and casting null gives null, so it reads the same
    // as one never opened.
    return it == _FxDict.end() ? nullptr : dynamic_cast<T*>(it->second.get());
  }

  static std::shared_ptr<engine::Template> LoadTemplate(std::string_view path);
  static std::shared_ptr<engine::Template> LoadTemplateOrError(std::string_view path);
  // A listed type whose page is gone is dropped from the list.
  bool IsListed(std::type_index type);
  // A plain lookup that leaves stale entries in place, unlike IsListed.
  UIPage* RegisteredPage(std::type_index type) const;
  // A listed page returns to the top without Init; asking for the current page only warns.
  UIPage* BringPageBack(std::type_index type);
  UIPage* BringTopPageBack(std::type_index type);
  void RegisterPage(std::type_index type, UIPage* page);
  void UnregisterPage(std::type_index type);
  void MoveToTop(std::type_index type);
  void HidePageOf(std::type_index type, bool currentIsType);
  void ClosePageOf(std::type_index type, bool currentIsType);
  void BackToListedPage(std::type_index type);
  UIPage* PageOrError(std::string_view message) const;
  UIPage* PageForWindow(bool closeCurrentWin, bool hideCurrentWin);
  template <class T>
  T* ShowWindow(T* window, const std::any& arg) {
    // Init runs on each opening, so a reused window gets the new argument before it is opened.
    window->Init(arg);
    window->Open();
    SetActiveUIPanel(window);
    return window;
  }
  static void CloseAtOnce(UIPage* page);
  void HandleBackKey();

  // The window opened last through ShowWindow, or set from outside; popups do not change it.
  engine::Handle<UIWindow> uiPanel;
  engine::Handle<engine::Canvas> _uiCanvas;
  // Current page of the ordinary layer, the one that receives windows, popups and the back key.
  engine::Handle<UIPage> _CurrentPage;
  engine::Handle<UIPage> _CurrentTopPage;
  std::unordered_map<std::type_index, engine::Handle<UIPage>> _PageDict;
  std::unordered_map<std::type_index, engine::Handle<UIFx>> _FxDict;
  // Opening order with the most recent last; going back relies on this order, which the map cannot
  // give.
  std::vector<std::type_index> _PageTypeList;
  std::vector<std::type_index> _FxTypeList;
  engine::Handle<engine::Transform> _UIContent;
  engine::Handle<engine::Transform> _uiSceenRoot;
  engine::Handle<engine::Transform> _gameRoot;
  engine::Handle<engine::Transform> _blockerRoot;
  engine::Handle<engine::Transform> _fxRoot;
  engine::Handle<engine::Transform> _uiTopRoot;
  // Kept after the first load, so a blocker removed by force is rebuilt without loading again.
  std::shared_ptr<engine::Template> _BlockerPrefab;
  engine::Handle<engine::SceneObject> _Blocker;
  std::shared_ptr<engine::Template> _LoadingPanelPrefab;
  engine::Handle<engine::SceneObject> _LoadingPanel;
  std::shared_ptr<engine::Template> _LoadingWithBGPrefab;
  engine::Handle<engine::SceneObject> _LoadingWithBG;
  // True between a first back press and the end of the quit window; _closeTime counts only while
  // it is set.
  bool _isQuit = false;
  float _closeTime = 0.f;
};
