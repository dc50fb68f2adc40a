/*
 * Runs a step-by-step guide: a text file lists the controls, a mask covers the screen area, and
 * one control at a time is lifted by its own sorting canvas. Init loads everything and calls Next,
 * which starts FindUI for the current step; that waits for the control and hands it to
 * DelaySibling. A click on the hooked button then goes through CancelHightLight back to Next,
 * until the list ends and the mask is destroyed.
 */
#include "extras/GuideController.h"

#include "core/AssetLoader.h"
#include "engine/asset/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/save/Prefs.h"
#include "engine/scene/RectTransform.h"
#include "engine/template/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRaycaster.h"

namespace UIFramework {

namespace {

// Splits only at the pair "\r\n" and drops empty lines: "a\r\n\r\nb" gives "a" and "b". A lone
// line feed stays inside its line.
std::vector<std::string> SplitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find("\r\n", start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty()) lines.push_back(std::move(line));
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return lines;
}

// Keeps empty fields, so positions stay fixed: "a@@b" gives "a", "" and "b". A line without "@"
// gives one field.
std::vector<std::string> SplitAt(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (true) {
    size_t at = line.find('@', start);
    fields.push_back(line.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return fields;
    start = at + 1;
  }
}

void ResetAnchored(engine::SceneObject* mask) {
  if (engine::RectTransform* rect = mask ? mask->rectTransform() : nullptr) {
    rect->setAnchoredPosition3D({0.f, 0.f, 0.f});
  }
}

}  // namespace

void GuideController::Init(engine::Transform* parent, int guideId, bool isMain,
                           engine::Transform* InitParent) {
  // The target has to be set before ReadGuide, which searches for the controls under it.
  target = engine::Handle<engine::Transform>(parent);
  _InitParent = engine::Handle<engine::Transform>(InitParent);
  _guideId = guideId;
  // The main guide uses number 0 whatever its id; a side guide with id 7 loads the step file and
  // the mask numbered 7.
  makeId = isMain ? 0 : guideId;
  nowIndex = 0;
  guideList.clear();
  // A new guide drops what the last one left running.
  stopAllRoutines();
  RemoveHook();
  if (maskTra) engine::Object::destroy(maskTra.get());
  maskTra = {};
  // The order counts: Next needs both the step list and the mask. If the step file is missing, the
  // list is empty and Next removes the new mask at once.
  ReadGuide();
  CreateMakeGuide();
  Next();
}

void GuideController::ReadGuide() {
  nameArray.clear();
  const std::string path = fileDir + std::to_string(makeId);
  auto file = Foundation::AssetLoader::Load<engine::TextAsset>(path);
  if (!file) {
    engine::Log::warning("引导文件" + path + "不存在");
    return;
  }
  nameArray = SplitCrLf(file->text());
  for (const std::string& line : nameArray) {
    std::vector<std::string> fields = SplitAt(line);
    // The fields are the control's path, the spoken text and the name, in that order; further ones
    // are ignored.
    if (fields.size() < 3) {
      engine::Log::warning("引导文件" + path + "的行\"" + line + "\"少于三段，已跳过");
      continue;
    }
    // The control may not exist yet. An empty handle is accepted here because FindUI searches
    // again by the stored path.
    GuideUI step(Find(fields[0]), fields[0]);
    step.speak = fields[1];
    step.name = fields[2];
    step.nextNameUI = fields[2];
    guideList.push_back(std::move(step));
  }
}

void GuideController::CreateMakeGuide() {
  const std::string path = "UI/MakeGuide/MakeUI_" + std::to_string(makeId);
  auto tpl = Foundation::AssetLoader::Load<engine::Template>(path);
  if (!tpl) {
    engine::Log::warning("引导遮罩" + path + "不存在");
    // Without a mask, Next returns immediately, so no step is shown.
    return;
  }
  engine::SceneObject* mask = engine::instantiate(*tpl);
  if (!mask) return;
  engine::Transform* parent = _InitParent ? _InitParent.get() : target.get();
  if (parent) mask->transform().setParent(parent, true);
  if (engine::RectTransform* rect = mask->rectTransform()) {
    // Zero offsets and unit scale replace whatever values the mask received when it was attached
    // to its parent.
    rect->setOffsetMin({0.f, 0.f});
    rect->setOffsetMax({0.f, 0.f});
    rect->setAnchoredPosition3D({0.f, 0.f, 0.f});
  }
  mask->transform().setLocalScale({1.f, 1.f, 1.f});
  maskTra = engine::Handle<engine::SceneObject>(mask);
}

// nowIndex is the step to show next. With two steps, Init shows 0, the first click shows 1, and
// the second finds 2 >= 2 and ends the guide.
void GuideController::Next() {
  engine::SceneObject* mask = maskTra.get();
  if (!mask) return;
  ResetAnchored(mask);
  if (nowIndex >= static_cast<int>(guideList.size())) {
    engine::Object::destroy(mask);
    maskTra = {};
    return;
  }
  ShowHightLight(nowIndex, false);
  ++nowIndex;
}

void GuideController::ShowHightLight(int stepIndex, bool /*checkIsClone*/) {
  // The index is passed by value, so the increment in Next doesn't affect the waiting routine.
  startRoutine(FindUI(stepIndex));
}

engine::SceneObject* GuideController::Find(const std::string& name) const {
  engine::Transform* root = target.get();
  engine::Transform* found = root ? root->find(name) : nullptr;
  return found ? &found->sceneObject() : nullptr;
}

engine::Routine GuideController::FindUI(int stepIndex) {
  co_await engine::WaitSeconds{kPollSeconds};
  while (true) {
    engine::Log::info("wait");
    // Checked after each wait, since the list can change while the routine is suspended; the
    // reference below is taken anew for the same reason and is not held across a wait.
    if (stepIndex >= static_cast<int>(guideList.size())) co_return;
    GuideUI& step = guideList[static_cast<size_t>(stepIndex)];
    // Looked up again on every poll, so a control made after the file was read is found.
    if (!step.go) step.go = engine::Handle<engine::SceneObject>(Find(step.hierarchyPath));
    if (step.go) break;
    co_await engine::WaitSeconds{kPollSeconds};
  }
  if (engine::SceneObject* mask = maskTra.get()) {
    ResetAnchored(mask);
    // Moves the mask behind no sibling in order before the control is raised over it.
    mask->transform().setAsLastSibling();
  }
  startRoutine(DelaySibling(guideList[static_cast<size_t>(stepIndex)].go, 0.f));
}

// Takes a handle because the control may be destroyed during the wait; a delay of 0 still waits
// one frame.
engine::Routine GuideController::DelaySibling(engine::Handle<engine::SceneObject> object, float t) {
  if (t > 0.f) {
    co_await engine::WaitSeconds{t};
  } else {
    co_await engine::NextFrame{};
  }
  engine::SceneObject* go = object.get();
  if (!go) co_return;
  engine::Canvas* canvas = go->getComponent<engine::Canvas>();
  // An existing canvas is reused, and the override makes the sorting order below count apart from
  // the parent canvas.
  if (!canvas) canvas = go->addComponent<engine::Canvas>();
  canvas->setOverrideSorting(true);
  canvas->setSortingOrder(kHighlightOrder);
  if (!go->getComponent<engine::UiRaycaster>()) go->addComponent<engine::UiRaycaster>();
  // Drops the previous listener first, so at most one button is hooked and hookId belongs to it.
  // Only a Button on the control itself is hooked, not one on a child.
  RemoveHook();
  if (engine::Button* button = go->getComponent<engine::Button>()) {
    hookedButton = engine::Handle<engine::Button>(button);
    // Captures the handle, so a control destroyed meanwhile arrives as null and the guide still
    // moves on.
    hookId = button->onClick.addListener([this, object] { CancelHightLight(object.get()); });
  }
}

// Can be called with nothing hooked: the empty handle skips the removal.
void GuideController::RemoveHook() {
  if (engine::Button* button = hookedButton.get()) button->onClick.removeListener(hookId);
  hookedButton = {};
  hookId = -1;
}

void GuideController::CancelHightLight(engine::SceneObject* object) {
  if (object) {
    if (auto* raycaster = object->getComponent<engine::UiRaycaster>()) engine::Object::destroy(raycaster);
    if (auto* canvas = object->getComponent<engine::Canvas>()) engine::Object::destroy(canvas);
  }
  // The hook goes before Next, so the finished step can't advance the guide a second time.
  RemoveHook();
  Next();
}

void GuideController::GuideAnalytics(const std::string& guide) {
  // Writes the mark once per guide name; later calls leave the stored value alone.
  if (engine::Prefs::hasKey(guide)) return;
  engine::Prefs::setString(guide, "1");
}

}  // namespace UIFramework
