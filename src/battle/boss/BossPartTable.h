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

#include "battle/boss/LocalPointCache.h"
#include "core/BaseEventArgs.h"
#include "core/Listener.h"
#include "engine/core/Handle.h"
#include "engine/scene/SceneTree.h"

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
    // What the part's shot test starts from, resolved for the scene state the table last saw, kept here
    // side by side so that the many asks that miss every part read a few lines in a row. A part's look
    // and size are set by its creation step, before it joins.
    ChildTrigger* live = nullptr;
    const engine::Transform* sprite = nullptr;  // a sprite part with an image to test
    bool fullTest = false;                      // a skeletal part: its own test decides
    float reachX = 0.f, reachY = 0.f;           // of the far-miss test
    LocalPointCache local;                      // the sprite's space, as the part's own
    uint64_t boundStamp = 0;                    // the sprite's world matrix the table's bound was made from
    double boundX = 0.0, boundY = 0.0, boundRadius = 0.0;  // a world circle around the far-miss box
  };
  // A world circle around every sprite part's far-miss box, good while none of their world matrices has
  // been rebuilt since it was made: most asks fall outside it and skip the parts altogether.
  struct Bound {
    bool made = false;
    bool usable = false;  // false when a part is not a flat, invertible image
    double x = 0.0, y = 0.0, radiusSquared = 0.0;
  };
  static constexpr uint64_t kListening = 0;

  void Add(ChildTrigger& part);
  void OnAsk(BaseEventArgs& args);
  bool AskedIn(const Member& member, uint64_t ask) const;
  // The members' parts and looks for the scene as it now stands (a null tree: resolved afresh each time).
  void ResolveIn(const engine::SceneTree* tree);
  static void Resolve(Member& member);
  // False when the part's own test would surely find nothing at that point.
  static bool MayTouch(Member& member, engine::Vector3 pos);
  bool MissesEveryPart(engine::Vector3 pos);
  bool BoundHolds() const;
  void MakeBound();
  static bool MakeCircle(Member& member);
  void DropLeavers();
  void TakeOffBus();

  std::vector<Member> _parts;
  std::optional<Listener> _token;  // while on the bus
  const engine::SceneTree* _resolvedTree = nullptr;
  uint64_t _resolvedVersion = 0;
  Bound _bound;
  bool _skeletalPart = false;    // then every ask goes part by part
  bool _leaversPending = false;  // a part left or was found destroyed since the last drop
};
