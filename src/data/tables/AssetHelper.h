#pragma once
// Shortcuts that load the sprites configuration rows name, each kind from its own folder, and play the
// pooled one-shot upgrade effect. A missing sprite logs its name and gives null; callers show no image.
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class ParticleSystem;
class Sprite;
class Transform;
}  // namespace engine

class AssetHelper {
 public:
  using SpritePtr = std::shared_ptr<engine::Sprite>;

  static SpritePtr GetSkinIconByIcon(std::string_view icon);
  static SpritePtr GetActivityItemBg(std::string_view icon);
  static SpritePtr GetTaskRewardTypeIcon(std::string_view name);
  static SpritePtr GetPowerPic(std::string_view name);
  static SpritePtr GetBatteryPic(std::string_view name);
  static SpritePtr GetCoinTypePic(std::string_view name);
  static SpritePtr GetSkillIcon(std::string_view name);
  static SpritePtr GetPropIcon(std::string_view name);
  static SpritePtr GetShopIcon(std::string_view name);
  // A leaderboard place's medal, "minCimedal<place>".
  static SpritePtr GetMinCiMedalPic(int minci);
  // A country's flag, "country<number>".
  static SpritePtr GetCountry(int country);

  // Takes the effect template `name` from the template pool, plays it under `parent` at the origin and
  // gives it back to the pool once it has played (scaled time). Null when the template is missing, or,
  // with a log line, when it has no particle system.
  static engine::ParticleSystem* PlayUpgradeEffect(const std::string& name, engine::Transform* parent);

 private:
  static SpritePtr LoadSprite(std::string_view folder, std::string_view name);
};
