#pragma once
// The boss parts that hear shots, asked in one loop per ask instead of one bus listener each. A table
// holds one place on the bus: parts join the table whose listener is the bus's last, else a new one
// behind it, so the parts are still asked in the order they started listening and in turn with every
// other listener. Within an ask a table keeps the bus's rules: a part that stops listening meanwhile is
// still asked in the asks already under way, one joining meanwhile only in later ones, and a destroyed
// part is skipped.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/BaseEventArgs.h"
#include "core/Listener.h"
#include "engine/core/Handle.h"

class ChildTrigger;

class BossPartTable {
 public:
  // The table the part now belongs to; keep it for Leave.
  static std::shared_ptr<BossPartTable> Join(ChildTrigger& part);
  BossPartTable() = default;
  BossPartTable(const BossPartTable&) = delete;
  BossPartTable& operator=(const BossPartTable&) = delete;
  ~BossPartTable();
  void Leave(const ChildTrigger& part);

  int PartCount() const { return static_cast<int>(_parts.size()); }

 private:
  struct Member {
    engine::Handle<ChildTrigger> part;
    const ChildTrigger* identity = nullptr;
    uint64_t joinedAfterAsk = 0;  // the asks begun on the bus when it joined
    uint64_t leftDuringAsk = 0;   // the asks begun on the bus by then; 0 while listening
  };
  static constexpr uint64_t kListening = 0;

  void Add(ChildTrigger& part);
  void OnAsk(BaseEventArgs& args);
  bool AskedIn(const Member& member, uint64_t ask) const;
  void DropLeavers();
  void TakeOffBus();

  std::vector<Member> _parts;
  std::optional<Listener> _token;  // while on the bus
};
