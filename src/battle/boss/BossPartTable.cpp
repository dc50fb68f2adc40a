#include "battle/boss/BossPartTable.h"

#include <algorithm>
#include <cmath>

#include "battle/boss/BossTriggerArgs.h"
#include "battle/boss/ChildTrigger.h"
#include "core/EventDispatcher.h"
#include "data/tables/FixScreen.h"
#include "engine/math/Matrix4x4.h"

namespace {

constexpr EnumEventType kAsk = EnumEventType::Event_BossSkill_Trigger;

// The table last put on the bus, while its listener is still the bus's last.
std::weak_ptr<BossPartTable>& LastTable() {
  static std::weak_ptr<BossPartTable> last;
  return last;
}

// Asks are counted by the first table on the bus, which every ask reaches before the others, so that a
// part leaving a table whose turn in an ask has not come yet is still asked in it, as the bus's own
// snapshot would have it.
struct AskCount {
  std::vector<const BossPartTable*> tablesOnBus;  // in bus order
  uint64_t asksBegun = 0;
  int walksUnderWay = 0;  // over all tables
};

AskCount& Asks() {
  static AskCount asks;
  return asks;
}

bool IsLastOnBus(const std::optional<Listener>& token) {
  const EventRouter::List* list = EventDispatcher::Instance()->Router().find(kAsk);
  return token && list && !list->empty() && list->back() == *token;
}

bool IsOnBus(const Listener& token) {
  const EventRouter::List* list = EventDispatcher::Instance()->Router().find(kAsk);
  return list && std::find(list->begin(), list->end(), token) != list->end();
}

}  // namespace

std::shared_ptr<BossPartTable> BossPartTable::Join(ChildTrigger& part) {
  std::shared_ptr<BossPartTable> table = LastTable().lock();
  if (!table || !IsLastOnBus(table->_token)) {
    table = std::make_shared<BossPartTable>();
    // The parts own the table; the last to go takes its listener off the bus.
    table->_token = EventDispatcher::Instance()->AddListener(
        kAsk, Listener::lambda([weak = std::weak_ptr<BossPartTable>(table)](BaseEventArgs& args) {
          if (std::shared_ptr<BossPartTable> live = weak.lock()) live->OnAsk(args);
        }));
    // A bus cleared or made afresh meanwhile no longer calls the tables it held.
    std::erase_if(Asks().tablesOnBus, [](const BossPartTable* t) { return !IsOnBus(*t->_token); });
    Asks().tablesOnBus.push_back(table.get());
    LastTable() = table;
  }
  table->Add(part);
  return table;
}

BossPartTable::~BossPartTable() {
  TakeOffBus();
}

void BossPartTable::TakeOffBus() {
  if (!_token) return;
  const Listener token = *_token;
  _token.reset();
  std::erase(Asks().tablesOnBus, this);
  if (EventDispatcher* events = EventDispatcher::Instance()) events->RemoveListener(kAsk, token);
}

void BossPartTable::Add(ChildTrigger& part) {
  Member member;
  member.part = engine::Handle<ChildTrigger>(&part);
  member.identity = &part;
  member.joinedAfterAsk = Asks().asksBegun;
  member.leftDuringAsk = kListening;
  _parts.push_back(member);
  _resolvedTree = nullptr;  // the newcomer is resolved with the rest at the next ask
}

void BossPartTable::Resolve(Member& member) {
  ChildTrigger* part = member.part.get();
  member.live = part;
  member.sprite = nullptr;
  member.fullTest = false;
  if (!part) return;
  engine::SpriteRenderer* sp = part->_sp.get();
  member.fullTest = part->_skeletonAnimation.get() != nullptr;
  if (sp && part->_tex && !member.fullTest) member.sprite = &sp->transform();
  member.reachX = ChildTrigger::ReachOf(part->_width);
  member.reachY = ChildTrigger::ReachOf(part->_height);
}

void BossPartTable::ResolveIn(const engine::SceneTree* tree) {
  _skeletalPart = false;
  for (Member& member : _parts) {
    Resolve(member);
    if (!member.live) _leaversPending = true;
    if (member.fullTest) _skeletalPart = true;
  }
  _resolvedTree = tree;
  _resolvedVersion = tree ? tree->structureVersion() : 0;
  _bound.made = false;
}

bool BossPartTable::BoundHolds() const {
  for (const Member& member : _parts) {
    if (member.live && member.sprite && member.sprite->worldStamp() != member.boundStamp) return false;
  }
  return true;
}

// The far-miss box of a flat part is a parallelogram in the world plane: local q = A p + c, so its corners
// are A^-1 (+-reach - c). Flat means the world z leaves q.x and q.y alone, as for every part turned only
// about the screen axis.
bool BossPartTable::MakeCircle(Member& member) {
  const engine::Matrix4x4& toWorld = member.sprite->localToWorldMatrix();
  member.boundStamp = member.sprite->worldStamp();
  const engine::Matrix4x4 toLocal = toWorld.inverse();
  if (toLocal(0, 2) != 0.f || toLocal(1, 2) != 0.f) return false;
  const double a = toLocal(0, 0), b = toLocal(0, 1), c = toLocal(1, 0), d = toLocal(1, 1);
  const double det = a * d - b * c;
  if (!std::isfinite(det) || det == 0.0) return false;
  auto solve = [&](double u, double v, double& x, double& y) {
    x = (d * u - b * v) / det;
    y = (a * v - c * u) / det;
  };
  solve(-static_cast<double>(toLocal(0, 3)), -static_cast<double>(toLocal(1, 3)), member.boundX,
        member.boundY);
  double x1, y1, x2, y2;
  solve(member.reachX, member.reachY, x1, y1);
  solve(member.reachX, -member.reachY, x2, y2);
  member.boundRadius = std::sqrt(std::max(x1 * x1 + y1 * y1, x2 * x2 + y2 * y2));
  return std::isfinite(member.boundX) && std::isfinite(member.boundY) && std::isfinite(member.boundRadius);
}

// Every sprite's stamp is taken, usable or not, so that the bound is made again only once a part moves.
void BossPartTable::MakeBound() {
  _bound.made = true;
  _bound.usable = false;
  bool circles = true;
  double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  for (Member& member : _parts) {
    if (!member.live || !member.sprite) continue;
    if (!MakeCircle(member)) circles = false;
    minX = std::min(minX, member.boundX - member.boundRadius);
    maxX = std::max(maxX, member.boundX + member.boundRadius);
    minY = std::min(minY, member.boundY - member.boundRadius);
    maxY = std::max(maxY, member.boundY + member.boundRadius);
  }
  if (!circles || !(minX <= maxX)) return;  // a part not flat, or no part with an image
  _bound.x = (minX + maxX) / 2.0;
  _bound.y = (minY + maxY) / 2.0;
  double radius = 0.0;
  for (const Member& member : _parts) {
    if (!member.live || !member.sprite) continue;
    radius =
        std::max(radius, std::hypot(member.boundX - _bound.x, member.boundY - _bound.y) + member.boundRadius);
  }
  // A percent and a pixel of slack: far above any rounding of the point's local sums.
  radius = radius * 1.01 + static_cast<double>(Orvane::FixScreen::unit);
  _bound.radiusSquared = radius * radius;
  _bound.usable = true;
}

// No part would answer: the point lies beyond the bound of every part's far-miss box. Not for a point the
// parts' own sums could not place (a coordinate not finite).
bool BossPartTable::MissesEveryPart(engine::Vector3 pos) {
  if (_skeletalPart) return false;
  if (!_bound.made || !BoundHolds()) MakeBound();
  if (!_bound.usable || !std::isfinite(pos.z)) return false;
  const double dx = static_cast<double>(pos.x) - _bound.x, dy = static_cast<double>(pos.y) - _bound.y;
  return dx * dx + dy * dy > _bound.radiusSquared;
}

// The sprite test's far miss, on the same inverse the part keeps; a part with neither a live look nor an
// image answers nothing.
inline bool BossPartTable::MayTouch(Member& member, engine::Vector3 pos) {
  if (member.fullTest) return true;
  if (!member.sprite) return false;
  return !ChildTrigger::Beyond(member.local.ToLocal(*member.sprite, pos), member.reachX, member.reachY);
}

void BossPartTable::Leave(const ChildTrigger& part) {
  auto member = std::find_if(_parts.begin(), _parts.end(), [&](const Member& m) {
    return m.identity == &part && m.leftDuringAsk == kListening;
  });
  if (member == _parts.end()) return;
  member->leftDuringAsk = std::max<uint64_t>(Asks().asksBegun, 1);
  _leaversPending = true;
  if (Asks().walksUnderWay == 0) DropLeavers();
}

bool BossPartTable::AskedIn(const Member& member, uint64_t ask) const {
  return member.joinedAfterAsk < ask && (member.leftDuringAsk == kListening || member.leftDuringAsk >= ask);
}

void BossPartTable::OnAsk(BaseEventArgs& args) {
  // Only shots' questions travel on this event.
  auto& ask = static_cast<BossTriggerArgs&>(args);
  AskCount& asks = Asks();
  if (!asks.tablesOnBus.empty() && asks.tablesOnBus.front() == this) ++asks.asksBegun;
  const uint64_t thisAsk = asks.asksBegun;
  const engine::SceneTree* tree = engine::SceneTree::current();
  if (!tree || tree != _resolvedTree || tree->structureVersion() != _resolvedVersion) ResolveIn(tree);
  const engine::Vector3 pos = ask.param1;
  if (MissesEveryPart(pos)) {
    if (asks.walksUnderWay == 0) DropLeavers();
    return;
  }
  const size_t askedCount = _parts.size();
  struct UnderWay {
    BossPartTable& table;
    explicit UnderWay(BossPartTable& t) : table(t) { ++Asks().walksUnderWay; }
    ~UnderWay() {
      if (--Asks().walksUnderWay == 0) table.DropLeavers();
    }
  } underWay(*this);
  for (size_t i = 0; i < askedCount; ++i) {
    // A reaction may change the scene, and parts may join during the loop: check and index afresh each turn.
    if (!tree || tree != _resolvedTree || tree->structureVersion() != _resolvedVersion) ResolveIn(tree);
    Member& member = _parts[i];
    if (!AskedIn(member, thisAsk) || !member.live || !MayTouch(member, pos)) continue;
    member.live->OnShot(pos, ask.param2);
  }
}

void BossPartTable::DropLeavers() {
  if (!_leaversPending) return;
  _leaversPending = false;
  std::erase_if(_parts, [](const Member& m) { return m.leftDuringAsk != kListening || !m.part; });
  if (_parts.empty()) TakeOffBus();
}
