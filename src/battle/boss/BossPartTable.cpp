#include "battle/boss/BossPartTable.h"

#include <algorithm>

#include "battle/boss/BossTriggerArgs.h"
#include "battle/boss/ChildTrigger.h"
#include "core/EventDispatcher.h"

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
  _parts.push_back({engine::Handle<ChildTrigger>(&part), &part, Asks().asksBegun, kListening});
}

void BossPartTable::Leave(const ChildTrigger& part) {
  auto member = std::find_if(_parts.begin(), _parts.end(), [&](const Member& m) {
    return m.identity == &part && m.leftDuringAsk == kListening;
  });
  if (member == _parts.end()) return;
  member->leftDuringAsk = std::max<uint64_t>(Asks().asksBegun, 1);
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
  const size_t askedCount = _parts.size();
  struct UnderWay {
    BossPartTable& table;
    explicit UnderWay(BossPartTable& t) : table(t) { ++Asks().walksUnderWay; }
    ~UnderWay() {
      if (--Asks().walksUnderWay == 0) table.DropLeavers();
    }
  } underWay(*this);
  for (size_t i = 0; i < askedCount; ++i) {
    // Parts may join during the loop: index afresh each turn.
    if (!AskedIn(_parts[i], thisAsk)) continue;
    if (ChildTrigger* part = _parts[i].part.get()) part->OnShot(ask.param1, ask.param2);
  }
}

void BossPartTable::DropLeavers() {
  std::erase_if(_parts, [](const Member& m) { return m.leftDuringAsk != kListening || !m.part; });
  if (_parts.empty()) TakeOffBus();
}
