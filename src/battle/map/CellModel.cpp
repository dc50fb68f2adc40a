/*
 * Owns the map's destructible picture and edits its pixels in place. Erase events reach EraseMask,
 * which maps the hit to a pixel, clears a disc of alpha, pays the player, checks the core and
 * raises the bomb trigger. While the boss can recover, the erased colours go into a PixelMask that
 * moves from the free list to a stack, and RecoverPixel pops the newest one, paints it back and
 * returns it. A core hit in a running fight leads to Death and, after a timer, to the event that
 * moves the game on.
 */
#include "battle/map/CellModel.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include <fmt/format.h>

#include "battle/BattleEvents.h"
#include "battle/boss/BossSkillCtrl.h"
#include "battle/boss/BossSkillNotices.h"
#include "battle/detail/Lookups.h"
#include "battle/flow/BattleServices.h"
#include "battle/flow/GameCtrl.h"
#include "battle/fx/FxCtrl.h"
#include "battle/map/CellEvents.h"
#include "battle/map/MapCtrl.h"
#include "core/EventDispatcher.h"
#include "core/EventPayloads.h"
#include "core/Timer.h"
#include "core/VibrationCtrl.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/FixScreen.h"
#include "data/tables/FxPrefabPath.h"
#include "engine/asset/Sprite.h"
#include "engine/core/Cast.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

using battle::detail::Events;
using engine::Color32;
using engine::Vector2Int;
using engine::Vector3;

namespace {

// The cut-out buffer's first size; PrepareCutOut grows it on demand. A radius of 27 needs 54 x 54
// = 2916 colours and fits, while 28 needs 3136 and makes it grow.
constexpr int kMaskColorsAtStart = 3000;
const Color32 kClearWhite(255, 255, 255, 0);

}  // namespace

void CellModel::awake() {
  _sp = engine::Handle<engine::SpriteRenderer>(getComponent<engine::SpriteRenderer>());
  if (!_sp)
    _sp = engine::Handle<engine::SpriteRenderer>(sceneObject().addComponent<engine::SpriteRenderer>());
  _circleVecs.reserve(kCirclePointsReserve);
  _maskTex = std::make_shared<engine::Texture2D>(1, 1, engine::TextureFormat::ARGB32, false);
  _maskTexColors.assign(kMaskColorsAtStart, Color32());
  _pixelMasks.reserve(kFreeMasks);
  _pixelMaskStack.reserve(kFreeMasks);
  for (int i = 0; i < kFreeMasks; ++i) _pixelMasks.push_back(std::make_unique<PixelMask>());
  Events().AddListener(EnumEventType::Event_Cell_EraseMask, Listener::of<&CellModel::OnEraseMask>(this));
  Events().AddListener(EnumEventType::Event_Cell_EraseMask_Tex,
                       Listener::of<&CellModel::OnEraseMaskTex>(this));
  Events().AddListener(EnumEventType::Event_Cell_EraseMask_Ufo,
                       Listener::of<&CellModel::OnEraseMaskUfo>(this));
  Events().AddListener(EnumEventType::Event_Cell_Death, Listener::of<&CellModel::OnCellDeath>(this));
}

void CellModel::onDestroy() {
  Events().RemoveListener(EnumEventType::Event_Cell_EraseMask, Listener::of<&CellModel::OnEraseMask>(this));
  Events().RemoveListener(EnumEventType::Event_Cell_EraseMask_Tex,
                          Listener::of<&CellModel::OnEraseMaskTex>(this));
  Events().RemoveListener(EnumEventType::Event_Cell_EraseMask_Ufo,
                          Listener::of<&CellModel::OnEraseMaskUfo>(this));
  Events().RemoveListener(EnumEventType::Event_Cell_Death, Listener::of<&CellModel::OnCellDeath>(this));
}

void CellModel::Init(std::shared_ptr<engine::Texture2D> tex, int index, int centerWidth, int centerHeight,
                     CellType cellType) {
  _tex = std::move(tex);
  // Without a texture both sides are 0, so PixelAt answers Off for every point and no erase gets
  // through.
  m_Width = _tex ? _tex->width() : 0;
  m_Height = _tex ? _tex->height() : 0;
  m_scaleMul = 1.f;
  if (engine::SpriteRenderer* sp = _sp.get()) {
    sp->sprite = _tex ? engine::Sprite::whole(_tex) : nullptr;
    sp->setSortingOrder(index);
  }
  transform().setLocalScale(Vector3(1.f, 1.f, 1.f));
  m_centerWidth = centerWidth;
  m_centerHeight = centerHeight;
  if (_tex) _tex->apply();
  _cellType = cellType;
  sceneObject().setName(fmt::format("cell_{}", index));
  _isDeath = false;
  if (MapCtrl* map = MapCtrl::Instance()) map->AddCellModel(this);
}

// Maps a world point to a texture pixel, with the picture's middle at local zero. In a texture 200
// wide, a local x of -30.7 units truncates to -30 and lands in column 70. `pixel` is written only
// when the point is on the texture, so it must not be used after Off.
CellModel::Hit CellModel::PixelAt(Vector3 pos, Vector2Int& pixel) const {
  const engine::Vector2 local = _local.ToLocal(transform(), pos);
  const int py = engine::truncToInt32(local.y / Orvane::FixScreen::unit) + m_Height / 2;
  if (py >= m_Height) return Hit::Off;
  const int px = engine::truncToInt32(local.x / Orvane::FixScreen::unit) + m_Width / 2;
  if (py < 0 || px < 0 || px >= m_Width || !_tex) return Hit::Off;
  pixel = Vector2Int(px, py);
  return _tex->pixelData()[static_cast<size_t>(py) * m_Width + px].a != 0 ? Hit::Opaque : Hit::Transparent;
}

bool CellModel::OnTrigger(Vector3 pos, Vector2Int& pixel) const {
  return PixelAt(pos, pixel) == Hit::Opaque;
}

// Appends the disc's pixels that lie on the texture to _circleVecs and does not clear it, so the
// caller has to. One quadrant is walked and mirrored, which lists pixels on the two axes twice and
// the centre four times; users of the list must tolerate repeats.
const std::vector<Vector2Int>& CellModel::Circle(int centerX, int centerY, int radius, bool& isIncenter) {
  if (radius < 0) return _circleVecs;
  const int coreX = m_Width / 2;
  const int coreY = m_Height / 2;
  // The core's squared radius, with m_centerWidth as its diameter: 40 gives 400, a radius of 20
  // pixels around the texture's middle.
  const int coreLimit = (m_centerWidth * m_centerWidth) / 4;
  // Columns and rows beyond the texture would append nothing; leave them out of the walk.
  const int reachX = std::max(centerX, m_Width - 1 - centerX);
  const int reachY = std::max(centerY, m_Height - 1 - centerY);
  // In a texture 100 wide with the centre at column 90, reachX is 90, so a radius of 500 walks 90
  // columns out, not 500.
  const int lastColumn = std::min(radius, std::max(reachX, 0));
  // 64 bits, because the square of a radius above 46340 does not fit in an int.
  const int64_t r2 = static_cast<int64_t>(radius) * radius;
  auto add = [&](int x, int y) {
    if (x < 0 || x >= m_Width || y < 0 || y >= m_Height) return;
    _circleVecs.emplace_back(x, y);
    if (!isIncenter) {
      // One core pixel is enough; after that the test is skipped for the rest of the disc.
      const int dx = coreX - x;
      const int dy = coreY - y;
      isIncenter = dx * dx + dy * dy <= coreLimit;
    }
  };
  for (int i = 0; i <= lastColumn; ++i) {
    const float rest = static_cast<float>(r2 - static_cast<int64_t>(i) * i);
    // The column's half height: radius 5 at column offset 3 gives sqrt(25 - 9) = 4 rows up and
    // down.
    const int h = engine::truncToInt32(std::floor(std::sqrt(rest)));
    const int lastRow = std::min(h, std::max(reachY, 0));
    for (int j = 0; j <= lastRow; ++j) {
      add(centerX + i, centerY + j);
      add(centerX - i, centerY + j);
      add(centerX + i, centerY - j);
      add(centerX - i, centerY - j);
    }
  }
  return _circleVecs;
}

int CellModel::EraseRadius(float rd) const {
  // Truncates before the map factor and again after it. With m_scaleMul 1, rd 15.5 and factor 1.5,
  // the result is 15 * 1.5 = 22.5, so 22, where a single truncation would give 23.
  const int scaled = engine::truncToInt32(m_scaleMul * rd);
  const float factor = MapCtrl::Instance() ? MapCtrl::Instance()->MapFactor() : 1.f;
  return engine::truncToInt32(static_cast<float>(scaled) * factor);
}

// Returns the front of the free list but leaves it there. EraseMask takes it out only if it
// recorded something; otherwise the next erase gets the same record again.
CellModel::PixelMask* CellModel::TakeFreeMask() {
  if (_pixelMasks.empty()) {
    auto made = std::make_unique<PixelMask>();
    made->pixelDict.reserve(kCirclePointsReserve);
    _pixelMasks.push_back(std::move(made));
  }
  PixelMask* mask = _pixelMasks.front().get();
  // Records are sized on first use rather than all at once: a level without a restoring boss never
  // needs them.
  if (mask->pixelDict.capacity() == 0) mask->pixelDict.reserve(kCirclePointsReserve);
  return mask;
}

// A square of side 2 x radius around the hit, at least one pixel, cleared to transparent white.
void CellModel::PrepareCutOut(engine::Texture2D& tex, int radius) {
  // The clamp keeps the texture within the largest side allowed.
  const int side = std::clamp(radius, 0, engine::Texture2D::kMaxSide / 2) * 2;
  const int size = std::max(side, 1);
  tex.resize(size, size, engine::TextureFormat::ARGB32, false);
  const size_t needed = static_cast<size_t>(size) * size;
  if (_maskTexColors.size() < needed) _maskTexColors.resize(needed);
  std::fill(_maskTexColors.begin(), _maskTexColors.end(), kClearWhite);
  tex.setPixels32(_maskTexColors);
}

// Returns true when the erase took place, which is also the condition for running the sender's
// callback. With AlphaTrigger set, that includes a hit on a spot already cleared. It reads the old
// colours before clearing them, and the cut-out is finished before any event goes out.
bool CellModel::EraseMask(Vector3 contactPos, float rd, const std::shared_ptr<engine::Texture2D>& tex,
                          bool AlphaTrigger) {
  Vector2Int pixel(0, 0);
  const Hit hit = PixelAt(contactPos, pixel);
  // Off the texture nothing is erased, not even a forced erase: it would land on the corner pixel.
  if (hit == Hit::Off || (hit == Hit::Transparent && !AlphaTrigger)) return false;
  _circleVecs.clear();
  const int cx = pixel.x;
  const int cy = pixel.y;
  const int radius = EraseRadius(rd);
  bool inCore = false;
  Circle(cx, cy, radius, inCore);

  PixelMask* mask = TakeFreeMask();
  mask->radius = radius;
  mask->pixelCenter = pixel;
  if (tex) PrepareCutOut(*tex, radius);

  const BossSkillCtrl* boss = BossSkillCtrl::Instance();
  const bool record = boss && boss->m_hasRecover;
  auto pixels = _tex->pixelData();
  const int cutWidth = tex ? tex->width() : 0;
  const int cutHeight = tex ? tex->height() : 0;
  // Starting from the hit pixel keeps the dirty rectangle at least 1 x 1.
  int minX = cx, maxX = cx, minY = cy, maxY = cy;
  for (const Vector2Int& p : _circleVecs) {
    const size_t idx = static_cast<size_t>(m_Width) * p.y + p.x;
    if (idx >= pixels.size()) continue;
    Color32& c = pixels[idx];
    // Recording comes before the alpha is cleared. A repeated pixel has alpha 0 on its second
    // visit, so it is stored once.
    if (c.a != 0 && record) mask->pixelDict.emplace_back(p, c);
    if (tex) {
      // Shifts the disc so that its left edge is column 0. With radius 10 the offsets run from 0
      // to 20 in a texture 20 wide, so the bounds test drops the last one.
      const int gx = p.x - cx + radius;
      const int gy = p.y - cy + radius;
      if (gx >= 0 && gx < cutWidth && gy >= 0 && gy < cutHeight && c.a != 0) {
        Color32& into = _maskTexColors[static_cast<size_t>(gx) + static_cast<size_t>(gy) * cutWidth];
        if (into.a == 0) into = c;
      }
    }
    // Only alpha changes; the red, green and blue values stay in the texture.
    c.a = 0;
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  if (tex) {
    tex->setPixels32(_maskTexColors);
    tex->apply();
  }
  // Both ends are included: columns 10 to 14 make a width of 5.
  _tex->markDirty(engine::RectInt(minX, minY, maxX - minX + 1, maxY - minY + 1));
  if (!mask->pixelDict.empty()) {
    // The move leaves a null pointer at the front, so that slot is erased at once.
    _pixelMaskStack.push_back(std::move(_pixelMasks.front()));
    _pixelMasks.erase(_pixelMasks.begin());
  }
  Pay();
  if (inCore && !_isDeath) Death();
  // Carries the sender's radius, before any scaling. It is raised after the pixel loop because a
  // listener that starts another erase refills _circleVecs.
  BombTriggerArgs bomb(EnumEventType::Event_BossSkill_BombTrigger, contactPos, rd, EraseCallback());
  Events().TriggerEvent(bomb);
  return true;
}

// A flat price per successful erase, whatever the number of pixels; without a map config or a
// player nothing is paid.
void CellModel::Pay() const {
  MapCtrl* map = MapCtrl::Instance();
  PlayerMgr* players = PlayerMgr::Instance();
  if (!map || !map->MapConfig() || !players || !players->GetPlayer()) return;
  players->AddMoney(map->MapConfig()->erasePrice);
}

// Only a running fight can be won: a core hit while the map still scales in (a bomb prop) would set the
// slow motion with nobody left to lift it.
void CellModel::Death() {
  GameCtrl* game = GameCtrl::Instance();
  if (!game || game->GetGameState() != GameState::start) return;
  PlayerMgr* players = PlayerMgr::Instance();
  if (players && players->GetPlayer() && players->player().isVibrate) {
    if (auto* vibration = Foundation::VibrationCtrl::Instance()) vibration->TriggerVibrate(1500, 250);
  }
  // Set only past the state check, so a core hit before the fight runs does not use up the cell's
  // one death.
  _isDeath = true;
  engine::Time::setTimeScale(0.3f);
  // The timer may fire after the cell is gone; the handle then yields null and nothing is raised.
  engine::Handle<CellModel> self(this);
  Foundation::Timer::Instance()
      ->Register(0.3f,
                 [self](std::vector<std::any>&) {
                   if (CellModel* cell = self.get()) cell->OnWinTimer();
                 })
      .AddTo(&sceneObject());
}

// Reads the mode when the timer fires, not when the core was hit. In pve the game goes to the next
// level; activity and rank raise a mode change to the mode they are already in.
void CellModel::OnWinTimer() {
  GameCtrl* game = GameCtrl::Instance();
  if (!game) return;
  switch (game->m_gameModel) {
    case GameModel::pve: {
      GameNextArgs next(EnumEventType::Event_Game_Next);
      Events().TriggerEvent(next);
      break;
    }
    case GameModel::activity:
    case GameModel::rank: {
      GameChangeModelArgs change(EnumEventType::Event_Game_ChangeModel, game->m_gameModel, true);
      Events().TriggerEvent(change);
      break;
    }
    default:
      break;
  }
}

// Restores one patch per call, newest first. An erase records only pixels that are still opaque,
// so overlapping patches of one texture do not store the same pixel twice. An inactive object
// keeps its stack untouched.
void CellModel::RecoverPixel() {
  if (_pixelMaskStack.empty() || !sceneObject().activeInHierarchy() || !_tex) return;
  std::unique_ptr<PixelMask> mask = std::move(_pixelMaskStack.back());
  _pixelMaskStack.pop_back();
  if (auto& told = BossSkillNotices::Instance()->patchRecovered) told();
  auto pixels = _tex->pixelData();
  for (const auto& [p, colour] : mask->pixelDict) {
    const size_t idx = static_cast<size_t>(p.x) + static_cast<size_t>(p.y) * m_Width;
    if (idx < pixels.size()) pixels[idx] = colour;
  }
  const int r = mask->radius;
  _tex->markDirty(engine::RectInt(mask->pixelCenter.x - r, mask->pixelCenter.y - r, 2 * r + 1, 2 * r + 1));
  // Must be empty before going back to the free list: EraseMask only appends, and leftovers would
  // be painted again with a later patch.
  mask->pixelDict.clear();
  // The reverse of PixelAt: column 70 of 200 is (70 - 100) = -30 units from the middle. The offset
  // is then turned by the cell's current z angle, so the flash sits on the patch of a rotated map.
  const Vector3 offset(
      (static_cast<float>(mask->pixelCenter.x) - static_cast<float>(m_Width) / 2.f) * Orvane::FixScreen::unit,
      (static_cast<float>(mask->pixelCenter.y) - static_cast<float>(m_Height) / 2.f) *
          Orvane::FixScreen::unit,
      0.f);
  const float angle = transform().eulerAngles().z;
  const Vector3 turned = engine::Quaternion::euler(0.f, 0.f, angle) * offset;
  MapCtrl* map = MapCtrl::Instance();
  const Vector3 position = (map ? map->CenterPos : Vector3()) + turned;
  if (FxCtrl* fx = FxCtrl::Instance())
    fx->PlayFx(FxPrefabPath::fx_Boss_Recover, {std::any(position), std::any(mask->radius)});
  _pixelMasks.push_back(std::move(mask));
}

void CellModel::OnEraseMask(BaseEventArgs& args) {
  // The shots' plain form first, by its exact type: a failed cast to the forced form costs a walk of the
  // class tree at every sub-step of every shot.
  if (typeid(args) == typeid(EraseMaskArgs)) {
    auto& plain = static_cast<EraseMaskArgs&>(args);
    if (EraseMask(plain.param1, plain.param2, nullptr, false) && plain.param3) plain.param3();
    return;
  }
  if (auto* forced = dynamic_cast<ForcedEraseMaskArgs*>(&args)) {
    if (EraseMask(forced->param1, forced->param2, nullptr, forced->param4) && forced->param3)
      forced->param3();
    return;
  }
  // Reached by payloads derived from EraseMaskArgs, which the exact type test above does not
  // match.
  if (auto* plain = dynamic_cast<EraseMaskArgs*>(&args)) {
    if (EraseMask(plain->param1, plain->param2, nullptr, false) && plain->param3) plain->param3();
    return;
  }
  // Any other payload erases at the world origin with radius 0, which is a single pixel, and only
  // if it is opaque.
  EraseMask(Vector3(), 0.f, nullptr, false);
}

// The cut-out forms read their payload unchecked, as their senders are the skills that expect them.
void CellModel::OnEraseMaskTex(BaseEventArgs& args) {
  // A payload of another type makes this reference cast throw std::bad_cast.
  auto& a = dynamic_cast<EraseMaskTexArgs&>(args);
  // Forced, so it also cuts at a cleared spot. The callback shares _maskTex itself, and the next
  // cut-out of either form overwrites it.
  if (EraseMask(a.param1, a.param2, _maskTex, true) && a.param3) a.param3(_maskTex);
}

void CellModel::OnEraseMaskUfo(BaseEventArgs& args) {
  auto& a = dynamic_cast<EraseMaskTexArgs&>(args);
  // Unlike the form above, this one needs an opaque pixel under the point.
  if (EraseMask(a.param1, a.param2, _maskTex, false) && a.param3) a.param3(_maskTex);
}

void CellModel::OnCellDeath(BaseEventArgs&) {
  // Death does not test the flag itself, so its callers must, or a second timer would start.
  if (!_isDeath) Death();
}
