// The scene side of CommonHelper: button hooks, object lookups, projections, probes, text and textures.
#include <memory>

#include "core/PelkFramework/Timer.h"
#include "engine/asset/Sprite.h"
#include "engine/asset/Texture2D.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/LayerMask.h"
#include "engine/template/Template.h"
#include "engine/text/Utf16.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Text.h"
#include "extras/CommonHelper.h"
#include "extras/GameManager.h"
#include "extras/SceneCharacter.h"

namespace PelkFramework {

namespace {

// The two warnings tell a missing object from an object without a button; on null, both callers
// leave without touching anything.
engine::Button* ButtonOf(engine::SceneObject* buttonObj) {
  if (!buttonObj) {
    engine::Log::warning("ButtonObj为空！");
    return nullptr;
  }
  engine::Button* button = buttonObj->getComponent<engine::Button>();
  if (!button) engine::Log::warning("该按钮没有挂载button组件！");
  return button;
}

// Parents come before their children, and matching is case-sensitive: "item" finds "item_1" and
// "bigitem". An empty part matches each object, as find then succeeds at position 0.
void CollectNamesContaining(engine::SceneObject& object, std::string_view part,
                            std::vector<engine::SceneObject*>& found) {
  if (object.name().find(part) != std::string::npos) found.push_back(&object);
  for (engine::Transform* child : object.transform().children()) {
    CollectNamesContaining(child->sceneObject(), part, found);
  }
}

}  // namespace

// Lets the AddSingleComponent template warn while its header stays free of the log include.
void CommonHelper::WarnNoObjectToAddTo() {
  engine::Log::warning("要添加组件的物体为空！");
}

void CommonHelper::AddBtnMsg(engine::SceneObject* buttonObj, ButtonCallback callback) {
  engine::Button* button = ButtonOf(buttonObj);
  if (!button) return;
  button->onClick.removeAllListeners();
  // The listener keeps a handle, not a raw pointer, and resolves it at the click. An empty
  // callback still replaces the earlier hook; a click then does nothing.
  button->onClick.addListener([object = engine::Handle<engine::SceneObject>(buttonObj), callback] {
    if (callback) callback(object.get());
  });
}

void CommonHelper::RemoveBtnMsg(engine::SceneObject* buttonObj, const ButtonCallback& /*callback*/) {
  if (engine::Button* button = ButtonOf(buttonObj)) button->onClick.removeAllListeners();
}

engine::SceneObject* CommonHelper::InstantiateGoByPrefab(const engine::Template* prefab,
                                                         engine::Transform* parent) {
  // Local placement keeps the template's own local position, rotation and scale under the parent.
  return prefab ? engine::instantiate(*prefab, parent, false) : nullptr;
}

std::vector<engine::SceneObject*> CommonHelper::GetGameObjectsByName(engine::SceneObject* object,
                                                                     std::string_view childName) {
  std::vector<engine::SceneObject*> found;
  if (object) CollectNamesContaining(*object, childName, found);
  return found;
}

bool CommonHelper::isNotNull(const ISceneCharacter* character) {
  // A non-null pointer is not enough: the character must also report itself valid.
  return character && character->IsValid();
}

bool CommonHelper::IsArrayContainString(const std::optional<std::string>& key,
                                        const std::vector<std::string>* list) {
  if (!key || !list) return false;
  for (const std::string& element : *list) {
    if (element == *key) return true;
  }
  return false;
}

engine::Vector2 CommonHelper::WorldToUIPoint(const engine::Camera* gameCamera, const engine::Canvas* canvas,
                                             engine::Vector3 worldPos) {
  const engine::Vector2 screen = engine::ui::worldToScreenPoint(gameCamera, worldPos);
  // Returned as constructed when there is no canvas or the canvas has no rect.
  engine::Vector2 local;
  if (const engine::RectTransform* rect = canvas ? canvas->sceneObject().rectTransform() : nullptr) {
    engine::ui::screenPointToLocalPointInRectangle(*rect, screen, canvas->worldCamera(), local);
  }
  return local;
}

UIMgr* CommonHelper::GetUIMgr() {
  // Instance() is reached only once a manager exists; until then the result is null.
  return GameManager::Exists() ? GameManager::Instance()->GetUIMgr() : nullptr;
}

CheckFuncResult CommonHelper::CheckFuncOpen(std::string_view /*funcName*/, bool /*isTips*/) {
  return CheckFuncResult::True;
}

float CommonHelper::GetTerrainHeight(engine::Vector3 vPos, float fRadius) {
  const engine::Vector3 origin(vPos.x, vPos.y + 300.f, vPos.z);
  const engine::Vector3 down(0.f, -1.f, 0.f);
  const int terrain = engine::LayerMask::getMask({"Terrain"});
  engine::RaycastHit hit;
  // The probe's length grows with vPos.y, so its lower end is fixed: at y 20 a ray starts at 320,
  // runs 420 and ends at -100, while a sphere's centre runs 370 and ends at -50. A radius of
  // exactly zero picks the ray, which is what GetNavMeshHeight passes.
  const bool found = fRadius == 0.f
                         ? engine::Physics::raycast(origin, down, hit, vPos.y + 400.f, terrain)
                         : engine::Physics::sphereCast(origin, fRadius, down, hit, vPos.y + 350.f, terrain);
  return found ? hit.point.y : 0.f;
}

void CommonHelper::TextTyperEffect(engine::Text* text, const std::string& content, float delta,
                                   std::function<void()> onComplete) {
  // Returns before a timer exists, so onComplete does not run for a null text or empty content.
  if (!text || content.empty()) return;
  text->setText("");
  auto length = std::make_shared<size_t>(1);
  // Shared with the timer's function because the id is known only after RunBySeconds returns,
  // while the function needs it to cancel its own timer.
  auto timerId = std::make_shared<int64_t>(0);
  // Counted in UTF-16 units because utf16Substr cuts by them; a byte count would run past the end
  // for text beyond ASCII.
  const size_t total = engine::text::utf16Length(content);
  // The timer dies with the text, so a firing never reaches a destroyed one.
  *timerId = Timer::RunBySeconds(
      delta,
      [target = engine::Handle<engine::Text>(text), content, total, length, timerId, onComplete] {
        if (engine::Text* shown = target.get())
          shown->setText(engine::text::utf16Substr(content, 0, *length));
        ++*length;
        // For "abc" the firings show "a", "ab" and "abc"; after the third, length is 4 against a
        // total of 3, so the timer ends and onComplete runs in that same firing.
        if (*length <= total) return;
        Timer::Cancel(*timerId);
        if (onComplete) onComplete();
      },
      text);
}

std::shared_ptr<engine::Sprite> CommonHelper::SliceTextureToSprite(
    const std::shared_ptr<engine::Texture2D>& texture, float x, float y, float width, float height) {
  if (!texture) {
    engine::Log::warning("Texture2D 不能为空！");
    return nullptr;
  }
  const auto textureWidth = static_cast<float>(texture->width());
  const auto textureHeight = static_cast<float>(texture->height());
  // Clips the far edge by shortening: in a texture 256 wide, x 200 with width 100 becomes width
  // 56. The start stays where it was.
  if (x + width > textureWidth) {
    engine::Log::warning("the width is larger then texture2D width!");
    width = textureWidth - x;
  }
  if (y + height > textureHeight) {
    engine::Log::warning("the height is larger then texture2D height!");
    height = textureHeight - y;
  }
  return engine::Sprite::create(texture, engine::Rect(x, y, width, height), engine::Vector2(0.5f, 0.5f));
}

}  // namespace PelkFramework
