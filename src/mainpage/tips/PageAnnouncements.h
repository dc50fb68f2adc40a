#pragma once
// The two announcements the main page and the guide page show alike: the buff tip when a prop starts,
// and the boss warning when the game moves on to a boss map.
#include <functional>

#include "data/tables/GameEnums.h"
#include "engine/animation/Tween.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UIMainPageTip;

namespace PageAnnouncements {

struct BuffTipViews {
  engine::SceneObject* tips = nullptr;
  engine::Image* icon = nullptr;
  engine::Text* desc = nullptr;
  UIMainPageTip* tip = nullptr;
};

// Shows the tip with the prop's icon and text (a prop with none keeps the last tip's) until its
// animation ends.
void ShowBuffTip(const BuffTipViews& views, PropType type);

// On a boss map of the player's level: the banner blinks while the boss-arrival effect plays over the
// screen; hideBanner runs when the effect ends. Nothing on other maps.
void ShowBossWarning(engine::RectTransform* banner, engine::Image* image, engine::Sequence& blink,
                     std::function<void()> hideBanner);

// Plays the effect's "start" once and runs done when it ends (at once when it has nothing to play).
void PlaySpineEffect(engine::SceneObject* effect, std::function<void()> done);

}  // namespace PageAnnouncements
