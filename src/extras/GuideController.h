#pragma once
// A step-by-step highlight guide read from a text file: each line names a control under a root; a mask
// covers the screen and one control at a time is lifted above it until the player clicks it.
#include <string>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

namespace UIFramework {

struct GuideUI {
  GuideUI(engine::SceneObject* object, std::string path) : go(object), hierarchyPath(std::move(path)) {}
  engine::Handle<engine::SceneObject> go;
  std::string hierarchyPath;
  std::string speak;
  std::string name;
  std::string nextNameUI;
};

// Holds a step list for a mask template; no behaviour of its own.
class MakeGuide : public engine::Behaviour {
 public:
  std::vector<GuideUI> guideList;
};

class GuideController : public Foundation::MonoSingleton<GuideController> {
 public:
  static constexpr float kPollSeconds = 0.3f;
  static constexpr int kHighlightOrder = 15;

  // Starts over: the file and the mask template of makeId (0 for the main guide, else guideId).
  void Init(engine::Transform* parent, int guideId, bool isMain, engine::Transform* InitParent = nullptr);
  void Next();
  void ShowHightLight(int stepIndex, bool checkIsClone);
  void CancelHightLight(engine::SceneObject* object);
  engine::SceneObject* Find(const std::string& name) const;
  // Stores "1" under the key the first time only.
  static void GuideAnalytics(const std::string& guide);

  void ReadGuide();
  void CreateMakeGuide();

  const std::vector<GuideUI>& Steps() const { return guideList; }
  engine::SceneObject* Mask() const { return maskTra.get(); }
  int NowIndex() const { return nowIndex; }
  const std::string& FileDir() const { return fileDir; }

 private:
  engine::Routine FindUI(int stepIndex);
  engine::Routine DelaySibling(engine::Handle<engine::SceneObject> object, float t);
  void RemoveHook();

  engine::Handle<engine::Transform> target;
  engine::Handle<engine::SceneObject> maskTra;
  int nowIndex = 0;
  std::string fileDir = "GuideFile/Guide";
  std::vector<std::string> nameArray;
  std::vector<GuideUI> guideList;
  int _guideId = 0;
  int makeId = 0;
  engine::Handle<engine::Transform> _InitParent;
  // The one guide click hook: the button it is on and its listener id.
  engine::Handle<engine::Button> hookedButton;
  int hookId = -1;
};

}  // namespace UIFramework
