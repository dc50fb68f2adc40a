/*
 * Lets blocks answer the level's erase events on their own, while the skill only decides which of
 * them are open. An event first passes the pixel test, which stores the hit pixel in
 * _currentPixel; an armoured block then blinks, and an open one clears a circle around that pixel.
 * Tests and erasing share _texColors, so a hole already cleared no longer counts as a hit. Init
 * has to run before SetDefense, which reads the two colours Init fills in.
 */
#include "battle/boss/BossDefensesKill.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "battle/boss/BossSkillNotices.h"
#include "battle/detail/Lookups.h"
#include "battle/map/CellEvents.h"
#include "battle/map/MapCtrl.h"
#include "core/EventDispatcher.h"
#include "core/Timer.h"
#include "core/Utils.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/FixScreen.h"
#include "engine/animation/Tweening.h"
#include "engine/asset/Sprite.h"
#include "engine/core/Cast.h"
#include "engine/scene/SceneObject.h"

using battle::detail::Events;
using engine::Vector2Int;
using engine::Vector3;

BossDefensesBlock::BossDefensesBlock() {
  // Circle refills this list at every erase, so the room is taken once: an unclipped circle of
  // radius 55 adds roughly 9,700 points and still fits.
  _circleVecs.reserve(kCirclePointsReserve);
}

// Hits and erasing work on a private copy of the image, so every block starts whole.
void BossDefensesBlock::Init() {
  ChildTrigger::Init();
  engine::SpriteRenderer* sp = _sp.get();
  if (sp && _tex) {
    auto copy = std::make_shared<engine::Texture2D>(_tex->width(), _tex->height(), _tex->format(), false);
    copy->setPixels32(_tex->pixelData());
    copy->apply();
    sp->sprite = engine::Sprite::whole(copy);
    // _texColors is a span and owns nothing, so _tex must go on holding the copy for as long as
    // the span is used.
    _tex = copy;
    _texColors = copy->pixelData();
  }
  _beatColor = Utils::HexToColor("C40010");
  _defenColor = Utils::HexToColor("430002");
  Events().AddListener(EnumEventType::Event_Cell_EraseMask,
                       Listener::of<&BossDefensesBlock::OnEraseMask>(this));
}

void BossDefensesBlock::onDestroy() {
  Events().RemoveListener(EnumEventType::Event_Cell_EraseMask,
                          Listener::of<&BossDefensesBlock::OnEraseMask>(this));
  ChildTrigger::onDestroy();
}

void BossDefensesBlock::SetDefense(bool b) {
  // The blink is stopped before the colour is written; left running, it would go on changing the
  // alpha of the new colour.
  _seq.kill(true);
  _isDefense = b;
  if (engine::SpriteRenderer* sp = _sp.get()) {
    sp->color = b ? _defenColor : _beatColor;
    sp->color.a = 1.f;
  }
}

// Every sub-step of every shot raises an erase: the plain form is told by its type alone, and the
// others (the forced form derives from it) take the full cast.
const EraseMaskArgs* BossDefensesBlock::AsErase(BaseEventArgs& args) {
  if (typeid(args) == typeid(EraseMaskArgs)) return static_cast<const EraseMaskArgs*>(&args);
  return dynamic_cast<const EraseMaskArgs*>(&args);
}

void BossDefensesBlock::OnEraseMask(BaseEventArgs& args) {
  const EraseMaskArgs* erase = AsErase(args);
  // Args that are no erase are tested at the world origin with power 0.
  const Vector3 position = erase ? erase->param1 : Vector3();
  // The test must come first, because EraseMask takes its centre from the _currentPixel written
  // here.
  if (!OnTrigger(position, _currentPixel)) return;
  const float power = erase ? erase->param2 : 0.f;
  if (_isDefense) {
    engine::SpriteRenderer* sp = _sp.get();
    _seq.kill(false);
    if (sp) {
      _seq = engine::tween::sequence(&sceneObject());
      _seq.append(engine::tween::fade(*sp, 0.5f, 0.5f)).append(engine::tween::fade(*sp, 1.f, 0.5f));
      _seq.setLoops(2, engine::LoopType::Restart);
    }
  } else {
    EraseMask(position, power, nullptr, false);
  }
  // The sender's callback runs for armoured and open blocks alike, but not for a miss.
  if (erase && erase->param3) erase->param3();
}

bool BossDefensesBlock::OnTrigger(Vector3 pos, Vector2Int& pixel) const {
  const engine::Transform* sprite = View().spriteTransform;
  if (!sprite) return false;
  const engine::Vector2 q = _spriteLocal.ToLocal(*sprite, pos);
  if (FarBeyondImage(q, _width, _height) || !_tex || _texColors.empty()) return false;
  const int width = engine::truncToInt32(_width);
  const int height = engine::truncToInt32(_height);
  // The offset from the centre is cut towards zero before the half-size is added: in an image 101
  // pixels high, an offset of 10.8 pixels gives row 10 + 50 = 60.
  const int y = engine::truncToInt32(q.y / Orvane::FixScreen::unit) + height / 2;
  if (y >= height) return false;
  const int x = engine::truncToInt32(q.x / Orvane::FixScreen::unit) + width / 2;
  if (x < 0 || y < 0 || x >= width || x >= _tex->width() || y >= _tex->height()) return false;
  pixel = Vector2Int(x, y);
  return _texColors[static_cast<size_t>(y) * static_cast<size_t>(_tex->width()) + x].a != 0;
}

// Walks one quarter of the disc and mirrors each point into the other three. Points on the axes
// are therefore added more than once, the centre four times; EraseMask passes over the repeats
// because their alpha is already 0. The flag parameter is not written.
void BossDefensesBlock::Circle(int centerX, int centerY, int radius, bool&) {
  if (radius < 0) return;
  const int width = engine::truncToInt32(_width);
  const int height = engine::truncToInt32(_height);
  auto add = [&](int x, int y) {
    if (x >= 0 && x < width && y >= 0 && y < height) _circleVecs.emplace_back(x, y);
  };
  // Squared in 64 bits, since a radius of 50000 would already overflow an int.
  const int64_t r2 = static_cast<int64_t>(radius) * radius;
  // Columns beyond the image would add nothing.
  const int lastColumn = std::min(radius, std::max(centerX, width - 1 - centerX));
  // Each column reaches up to the circle's edge: with radius 5, column 3 gets h = floor(sqrt(25 -
  // 9)) = 4. As i never exceeds the radius, the root is never taken of a negative number.
  for (int i = 0; i <= lastColumn; ++i) {
    const int h =
        engine::truncToInt32(std::floor(std::sqrt(static_cast<double>(r2 - static_cast<int64_t>(i) * i))));
    const int lastRow = std::min(h, std::max(centerY, height - 1 - centerY));
    for (int j = 0; j <= lastRow; ++j) {
      add(centerX + i, centerY + j);
      add(centerX - i, centerY + j);
      add(centerX + i, centerY - j);
      add(centerX - i, centerY - j);
    }
  }
}

// Writes only the pixels it clears; pays the map's erase price once and announces the erase to bombs.
bool BossDefensesBlock::EraseMask(Vector3 contactPos, float rd, const std::shared_ptr<engine::Texture2D>&,
                                  bool) {
  MapCtrl* map = MapCtrl::Instance();
  const float factor = map ? map->MapFactor() : 1.f;
  // The power loses its fraction before scaling and the product loses it again: rd 10.9 with
  // factor 1.5 gives 15, not 16.
  const int radius = engine::truncToInt32(static_cast<float>(engine::truncToInt32(rd)) * factor);
  _circleVecs.clear();
  bool inCenter = false;
  Circle(_currentPixel.x, _currentPixel.y, radius, inCenter);
  if (_tex && !_texColors.empty()) {
    const std::span<engine::Color32> pixels = _texColors;
    const size_t stride = static_cast<size_t>(engine::truncToInt32(_width));
    bool cleared = false;
    // The bounds start at the hit pixel and grow with each cleared one. Both ends are inclusive,
    // hence the + 1 in the rectangle: columns 4 to 6 make a width of 3.
    int minX = _currentPixel.x, maxX = _currentPixel.x, minY = _currentPixel.y, maxY = _currentPixel.y;
    for (const Vector2Int& p : _circleVecs) {
      const size_t idx = static_cast<size_t>(p.y) * stride + static_cast<size_t>(p.x);
      if (idx >= pixels.size() || pixels[idx].a == 0) continue;
      pixels[idx].a = 0;
      cleared = true;
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
    if (cleared) _tex->markDirty(engine::RectInt(minX, minY, maxX - minX + 1, maxY - minY + 1));
  }
  PlayerMgr* players = PlayerMgr::Instance();
  if (map && map->MapConfig() && players && players->GetPlayer())
    players->AddMoney(map->MapConfig()->erasePrice);
  if (auto& told = BossSkillNotices::Instance()->blockErased) told();
  // Bombs get the unscaled rd, not the radius in pixels worked out above. The callback is left
  // empty because OnEraseMask runs the sender's own once this returns.
  BombTriggerArgs bomb(EnumEventType::Event_BossSkill_BombTrigger, contactPos, rd, EraseCallback());
  Events().TriggerEvent(bomb);
  return true;
}

void BossDefensesKill::awake() {
  for (BossDefensesBlock* block : getComponentsInChildren<BossDefensesBlock>()) _blocks.emplace_back(block);
}

void BossDefensesKill::DeploySkill(const std::shared_ptr<BossSkillConfig>& config) {
  std::vector<std::any> none;
  // The first pair opens at once instead of after a full interval.
  Deploy(none);
  engine::Handle<BossDefensesKill> self(this);
  _timerEvent = Foundation::Timer::Instance()
                    ->Register(config->otherInfo, -1,
                               [self](std::vector<std::any>& para) {
                                 if (BossDefensesKill* skill = self.get()) skill->Deploy(para);
                               })
                    .AddTo(&sceneObject());
}

void BossDefensesKill::Deploy(std::vector<std::any>&) {
  // The indices move before they are used, so from -1 and 0 the first call opens blocks 0 and 1.
  // The fifth call reaches 4 and 5 and opens blocks 4 and 0. A block at position 5 or later
  // matches neither remainder and stays armoured.
  ++_dIndex1;
  ++_dIndex2;
  for (size_t i = 0; i < _blocks.size(); ++i) {
    BossDefensesBlock* block = _blocks[i].get();
    if (!block) continue;
    const int index = static_cast<int>(i);
    block->SetDefense(!(index == _dIndex1 % kRing || index == _dIndex2 % kRing));
  }
}
