/*
 * Keeps the page list, the type-to-page map and the current page in step as pages open, hide,
 * close or are returned to. The template methods of the class reduce their page type to a
 * type_index and pass it here, so the stack rules exist once for every type. The last list entry
 * is the top; moves back reorder or trim the list, then show the page that became current. Objects
 * are held through handles and read again at each use, since a page, blocker or overlay may have
 * been destroyed in between. Windows are left to the current page, and update() feeds the back
 * key.
 */
#include "ui/UIController.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/core/StaticReset.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerInput.h"

namespace {

// The handle lives inside the function, so it exists before its first use whatever the start-up
// order. The second static makes the reset registration run once, on the first call; its lambda
// empties the handle.
engine::Handle<UIController>& StoredInstance() {
  static engine::Handle<UIController> instance;
  static const bool registered = (engine::StaticReset::add(&instance, [] { instance = {}; }), true);
  (void)registered;
  return instance;
}

// Looks at immediate children only and takes the first match. A missing name gives an empty
// handle, so the root getters then return null.
engine::Handle<engine::Transform> DirectChild(engine::Transform& parent, std::string_view name) {
  for (engine::Transform* child : parent.children())
    if (child->sceneObject().name() == name) return engine::Handle<engine::Transform>(child);
  return {};
}

}  // namespace

// Makes the two overlay templates settable by name from template data; an overlay whose template
// stays unset is never shown.
void UIController::Bind(engine::Binder<UIController>& b) {
  b.field("_LoadingPanelPrefab", &UIController::_LoadingPanelPrefab)
      .field("_LoadingWithBGPrefab", &UIController::_LoadingWithBGPrefab);
}

// Tries the cheapest source first: the live handle, then a canvas object found by name, then a new
// one from the template. A destroyed controller reads as null from the handle, so the next call
// during play looks for or builds another.
UIController* UIController::Instance() {
  engine::Handle<UIController>& stored = StoredInstance();
  if (UIController* live = stored.get()) return live;
  // Nothing is made once the application has begun to quit.
  if (!engine::Application::isPlaying()) return nullptr;
  engine::SceneObject* canvas = engine::SceneObject::find(UIName::UICanvas);
  // The new canvas is given the name searched for above, so a later lookup by name finds it
  // instead of making a second one.
  if (!canvas) {
    auto tpl = LoadTemplate(UIPrefabPath::UI_CANVAS);
    if (!tpl) return stored.get();
    canvas = engine::instantiate(*tpl);
    if (!canvas) return stored.get();
    canvas->setName(std::string(UIName::UICanvas));
  }
  UIController* controller = canvas->getComponent<UIController>();
  // A canvas that carries no controller gets one here, so the template need not include it.
  if (!controller) controller = canvas->addComponent<UIController>();
  stored = engine::Handle<UIController>(controller);
  engine::SceneObject::keepAcrossScenes(canvas);
  return controller;
}

UIController* UIController::getInstance() {
  return StoredInstance().get();
}

engine::Transform* UIController::UIRoot() {
  UIController* controller = Instance();
  return controller ? &controller->transform() : nullptr;
}

void UIController::awake() {
  // The first live controller keeps the slot; a later one does not replace it by waking up.
  if (!StoredInstance().get()) StoredInstance() = engine::Handle<UIController>(this);
  // An existing content object is used with its layout untouched. Only one made here is stretched:
  // anchors (0,0) to (1,1) with zero size delta make it follow its parent's rectangle.
  engine::SceneObject* content = engine::SceneObject::find(UIName::UIContent);
  if (!content) {
    content = engine::SceneObject::create(std::string(UIName::UIContent), &transform(), true);
    // Pages fill the canvas.
    if (engine::RectTransform* rect = content->rectTransform()) {
      rect->setAnchorMin(engine::Vector2(0.f, 0.f));
      rect->setAnchorMax(engine::Vector2(1.f, 1.f));
      rect->setSizeDelta(engine::Vector2::zero());
    }
    content->transform().setLocalPosition(engine::Vector3::zero());
    content->transform().setLocalRotation(engine::Quaternion::identity());
    content->transform().setLocalScale(engine::Vector3::one());
  }
  _UIContent = engine::Handle<engine::Transform>(&content->transform());
  // These roots are looked up once. A child added or renamed later is not noticed.
  _uiSceenRoot = DirectChild(transform(), "UISceenRoot");
  _gameRoot = DirectChild(transform(), "UIGameRoot");
  _blockerRoot = DirectChild(transform(), "UIBlockerRoot");
  _fxRoot = DirectChild(transform(), "UIFxRoot");
  _uiTopRoot = DirectChild(transform(), "UITopRoot");

  // A template cannot name a scene object: the canvas takes the boot scene's UI camera.
  if (engine::Canvas* canvas = UICanvas(); canvas && !canvas->worldCamera()) {
    if (engine::SceneObject* camera = engine::SceneObject::find(kUICameraName))
      canvas->setWorldCamera(camera->getComponent<engine::Camera>());
  }

  // The event objects are found by name too, so a scene that already has them does not get a
  // second set. They are kept across scenes along with the canvas, which needs them for input.
  engine::SceneObject* events = engine::SceneObject::find("EventSystem");
  if (!events) {
    events = engine::SceneObject::create("EventSystem");
    events->addComponent<engine::EventSystem>();
    events->addComponent<engine::PointerInput>();
  }
  engine::SceneObject::keepAcrossScenes(events);
  engine::SceneObject::keepAcrossScenes(&sceneObject());
}

engine::Canvas* UIController::UICanvas() {
  // Looked up on first use and again whenever the handle has gone empty.
  if (!_uiCanvas.get()) _uiCanvas = engine::Handle<engine::Canvas>(getComponent<engine::Canvas>());
  return _uiCanvas.get();
}

engine::Camera* UIController::UICamera() {
  engine::Canvas* canvas = UICanvas();
  return canvas ? canvas->worldCamera() : nullptr;
}

// Returns the size of the laid-out rectangle, not the transform's size delta, which would be zero
// for a fully stretched rectangle. Without a rectangle the result is zero.
engine::Vector2 UIController::GetSizeDelta() const {
  const engine::RectTransform* rect = sceneObject().rectTransform();
  return rect ? rect->rect().size() : engine::Vector2::zero();
}

std::shared_ptr<engine::Template> UIController::LoadTemplate(std::string_view path) {
  return Foundation::AssetLoader::Load<engine::Template>(path);
}

std::shared_ptr<engine::Template> UIController::LoadTemplateOrError(std::string_view path) {
  auto tpl = LoadTemplate(path);
  if (!tpl) Foundation::LogUtility::LogError("Prefab NO FOUND! Path:" + std::string(path));
  return tpl;
}

// ---- page stack

bool UIController::IsListed(std::type_index type) {
  // This query can change state: a type found in the list with a dead page is removed from both
  // list and map, and the answer is false. Callers may therefore register the type again without
  // creating a duplicate.
  if (std::find(_PageTypeList.begin(), _PageTypeList.end(), type) == _PageTypeList.end()) return false;
  if (RegisteredPage(type)) return true;
  // Its page was destroyed by other means: the type may open afresh.
  UnregisterPage(type);
  return false;
}

// Null means either that the type is unknown or that its page has been destroyed.
UIPage* UIController::RegisteredPage(std::type_index type) const {
  auto it = _PageDict.find(type);
  return it == _PageDict.end() ? nullptr : it->second.get();
}

// Erasing before appending keeps a type in the list once: [A, B, C] with A moved becomes [B, C,
// A].
void UIController::MoveToTop(std::type_index type) {
  std::erase(_PageTypeList, type);
  _PageTypeList.push_back(type);
}

// Appends without looking for the type, so the caller must have checked IsListed first.
void UIController::RegisterPage(std::type_index type, UIPage* page) {
  _CurrentPage = engine::Handle<UIPage>(page);
  _PageTypeList.push_back(type);
  _PageDict[type] = engine::Handle<UIPage>(page);
}

void UIController::UnregisterPage(std::type_index type) {
  _PageDict.erase(type);
  std::erase(_PageTypeList, type);
}

// Expects a type that IsListed has just confirmed. The exact runtime type of the current page is
// compared, and a match leaves list and page untouched.
UIPage* UIController::BringPageBack(std::type_index type) {
  UIPage* current = CurrentPage();
  if (current && std::type_index(typeid(*current)) == type) {
    Foundation::LogUtility::LogWarning("Trying to show current window.");
    return current;
  }
  MoveToTop(type);
  // The old page is hidden before the handle moves on, since afterwards CurrentPage() no longer
  // leads to it.
  if (current) current->Hide();
  _CurrentPage = engine::Handle<UIPage>(RegisteredPage(type));
  if (UIPage* page = CurrentPage()) page->Open();
  return CurrentPage();
}

// Same steps as BringPageBack, but it hides and replaces the top layer's current page; the
// ordinary current page stays as it is.
UIPage* UIController::BringTopPageBack(std::type_index type) {
  UIPage* current = CurrentTopPage();
  if (current && std::type_index(typeid(*current)) == type) {
    engine::Log::warning("Trying to show current window.");
    return current;
  }
  MoveToTop(type);
  if (current) current->Hide();
  _CurrentTopPage = engine::Handle<UIPage>(RegisteredPage(type));
  if (UIPage* page = CurrentTopPage()) page->Open();
  return CurrentTopPage();
}

// Hiding keeps the page alive and listed, so opening its type later brings the same instance back.
// The caller works out currentIsType because the cast needs the static type; true also guarantees
// that the current page is not null.
void UIController::HidePageOf(std::type_index type, bool currentIsType) {
  if (!IsListed(type)) {
    Foundation::LogUtility::LogError("Trying to hide nonexistent page.");
    return;
  }
  if (!currentIsType) {
    Foundation::LogUtility::LogInfo("The page is hide now.");
    return;
  }
  CurrentPage()->Hide();
  if (_PageTypeList.size() < 2) {
    Foundation::LogUtility::LogWarning("There is no page.");
    return;
  }
  // Swaps the last two entries: with [A, B, C] and C hidden, B is taken from index 1 and moved up,
  // giving [A, C, B]. B is then shown.
  const std::type_index below = _PageTypeList[_PageTypeList.size() - 2];
  MoveToTop(below);
  _CurrentPage = engine::Handle<UIPage>(RegisteredPage(below));
  if (UIPage* page = CurrentPage()) page->Show();
}

// Emptying the animation list first leaves nothing to play, so a page that is not in view does not
// delay its own removal.
void UIController::CloseAtOnce(UIPage* page) {
  if (!page) return;
  page->CloseAnimation.clear();
  page->PlayCloseAniAndDestory(true);
}

void UIController::ClosePageOf(std::type_index type, bool currentIsType) {
  if (!IsListed(type)) {
    Foundation::LogUtility::LogError("Trying to close nonexistent page.");
    return;
  }
  std::erase(_PageTypeList, type);
  // The pointer must be read before the map entry goes, as the map is the only way from the type
  // to the page.
  UIPage* page = RegisteredPage(type);
  _PageDict.erase(type);
  if (!currentIsType) {
    CloseAtOnce(page);
    return;
  }
  // Pages are never parked: the close animations play, then the page goes.
  if (page) page->PlayCloseAniAndDestory(true);
  if (_PageTypeList.empty()) {
    Foundation::LogUtility::LogWarning("There is no page.");
    return;
  }
  // The type is already out of the list, so the last entry is the page to uncover.
  _CurrentPage = engine::Handle<UIPage>(RegisteredPage(_PageTypeList.back()));
  if (UIPage* below = CurrentPage()) below->Show();
}

// Counts steps down from the top. With three entries, n = 1 gives index 1 and n = 2 gives index 0;
// n = 3 gives -1, which is logged and changes nothing.
void UIController::BackToPageByNum(int n) {
  if (n <= 0) {
    Foundation::LogUtility::LogWarning("Error, you have to go back at least 1 panel.");
    return;
  }
  if (_PageDict.empty()) {
    Foundation::LogUtility::LogError("Error, there is no panel.");
    return;
  }
  const int index = static_cast<int>(_PageTypeList.size()) - 1 - n;
  if (index < 0) {
    Foundation::LogUtility::LogError(
        engine::text::format("Error, trying to go back to panel of index: {0}", index));
    return;
  }
  BackToListedPage(_PageTypeList[static_cast<size_t>(index)]);
}

void UIController::BackToPageByType(const PanelType& type) {
  if (!type.isPage) {
    Foundation::LogUtility::LogError("Error, input paramater is not an UIPage.");
    return;
  }
  BackToListedPage(type.id);
}

// Closes what lies above the wanted page and shows that page. The type is taken by value on
// purpose: BackToPageByNum passes a list element, and the list is edited below.
void UIController::BackToListedPage(std::type_index type) {
  UIPage* current = CurrentPage();
  if (current && std::type_index(typeid(*current)) == type) {
    Foundation::LogUtility::LogError("Error, you can not go back to current panel.");
    return;
  }
  auto position = std::find(_PageTypeList.begin(), _PageTypeList.end(), type);
  if (position == _PageTypeList.end()) {
    Foundation::LogUtility::LogError("Trying to access to a nonexistent page.");
    return;
  }
  // With [A, B, C, D], D current and A wanted, first is 1 and the loop collects B and C; D is left
  // for the step after. The types are copied out because UnregisterPage shifts the list while it
  // is being emptied.
  const size_t first = static_cast<size_t>(position - _PageTypeList.begin()) + 1;
  std::vector<std::type_index> between;
  for (size_t i = first; i + 1 < _PageTypeList.size(); ++i) between.push_back(_PageTypeList[i]);
  for (const std::type_index& t : between) {
    CloseAtOnce(RegisteredPage(t));
    UnregisterPage(t);
  }
  // Only the page in view plays its close animations. It is unregistered beforehand, so its type
  // no longer counts as listed while they run.
  if (current) {
    UnregisterPage(std::type_index(typeid(*current)));
    current->PlayCloseAniAndDestory(true);
  }
  _CurrentPage = engine::Handle<UIPage>(RegisteredPage(type));
  if (UIPage* page = CurrentPage()) page->Show();
}

// Takes a page that already exists instead of making one from a template. It becomes current
// without being opened and without hiding the previous page.
void UIController::AddPageForTest(UIPage* page) {
  if (!page) return;
  page->Init(std::any{});
  RegisterPage(std::type_index(typeid(*page)), page);
  Foundation::LogUtility::LogInfo("Add");
}

// ---- windows

UIPage* UIController::PageOrError(std::string_view message) const {
  UIPage* page = CurrentPage();
  if (!page) Foundation::LogUtility::LogError(message);
  return page;
}

// Runs before the new window is looked up or made, so the old window is told to close first. Null
// tells the caller to give up; the error is already logged.
UIPage* UIController::PageForWindow(bool closeCurrentWin, bool hideCurrentWin) {
  UIPage* page = PageOrError("No opened page, cannot open a window.");
  // Either flag closes the current window; neither hides one.
  if (page && (closeCurrentWin || hideCurrentWin)) page->CloseCurrentWindow();
  return page;
}

void UIController::BackToLastWindow() {
  if (UIPage* page = PageOrError("No opened page, cannot close a window.")) page->BackToLastWindow();
}

void UIController::BackToWindowByType(const PanelType& type) {
  if (UIPage* page = PageOrError("No opened page, cannot close a window.")) page->BackToWindowByType(type);
}

// ---- blocker and overlays

void UIController::ShowBlocker() {
  // The template is loaded once and kept, while the instance is made again whenever it has been
  // destroyed. If loading fails nothing is shown, and the next call tries again.
  if (!_BlockerPrefab) _BlockerPrefab = LoadTemplate(UIPrefabPath::UI_Blocker);
  if (!_Blocker.get() && _BlockerPrefab)
    _Blocker = engine::Handle<engine::SceneObject>(engine::instantiate(*_BlockerPrefab, BlockerRoot()));
  if (engine::SceneObject* blocker = _Blocker.get()) blocker->setActive(true);
}

void UIController::HideBlocker() {
  if (engine::SceneObject* blocker = _Blocker.get()) blocker->setActive(false);
}

void UIController::HideBlocker(bool force) {
  if (!force) return HideBlocker();
  if (engine::SceneObject* blocker = _Blocker.get()) engine::Object::destroy(blocker);
  _Blocker = {};  // gone at the end of the frame; a show before then makes a new one
}

// Reads the object's own active flag, so an inactive parent does not change the answer.
bool UIController::IsBlockerShown() const {
  const engine::SceneObject* blocker = _Blocker.get();
  return blocker && blocker->activeSelf();
}

// Does nothing when the overlay is already up, so repeated shows leave one instance. Hiding
// destroys it rather than switching it off.
void UIController::ShowLoadingPanel() {
  if (_LoadingPanel.get() || !_LoadingPanelPrefab) return;
  _LoadingPanel =
      engine::Handle<engine::SceneObject>(engine::instantiate(*_LoadingPanelPrefab, BlockerRoot()));
}

void UIController::HideLoadingPanel() {
  if (engine::SceneObject* panel = _LoadingPanel.get()) engine::Object::destroy(panel);
  _LoadingPanel = {};
}

void UIController::ShowLoadingWithBG() {
  if (_LoadingWithBG.get() || !_LoadingWithBGPrefab) return;
  _LoadingWithBG =
      engine::Handle<engine::SceneObject>(engine::instantiate(*_LoadingWithBGPrefab, BlockerRoot()));
}

void UIController::HideLoadingWithBG() {
  if (engine::SceneObject* panel = _LoadingWithBG.get()) engine::Object::destroy(panel);
  _LoadingWithBG = {};
}

// ---- back key

void UIController::update() {
  HandleBackKey();
}

// The first press arms quitting and a second within the window quits: presses 0.6 apart quit,
// while at 1.2 apart the flag has already dropped and the second press arms again. An open window
// takes the key before any of this.
void UIController::HandleBackKey() {
  // Real time, so that at time scale 0 one press never arms quitting for good.
  if (_isQuit) {
    _closeTime += engine::Time::unscaledDeltaTime();
    if (_closeTime > kQuitPressWindow) _isQuit = false;
  }
  if (!engine::Input::getKeyDown(engine::KeyCode::Escape)) return;
  UIPage* page = CurrentPage();
  if (!page) return;
  if (UIWindow* window = page->CurrentWindow()) {
    // A window that returns true from OnBackKey has dealt with the key itself; otherwise it is
    // closed.
    if (!window->OnBackKey()) page->CloseCurrentWindow();
  } else if (_isQuit && _closeTime < kQuitPressWindow) {
    engine::Application::quit();
  } else {
    _isQuit = true;
    _closeTime = 0.f;
  }
}
