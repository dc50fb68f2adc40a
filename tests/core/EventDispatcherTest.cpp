/*
 * Checks how EventDispatcher stores listeners by event type and calls them: order, identity,
 * changes during a dispatch, nesting, payload casts, failures and destroyed receivers. Recorder
 * objects write their labels into the fixture's journal, raise sends an event, and take returns
 * the journal and empties it, so a comparison covers the dispatches since the last take. The
 * dispatcher is a shared instance, so the fixture resets static state before and after each of its
 * tests. The global operator new is replaced for the whole program, which lets one test count the
 * heap allocations of a nested dispatch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineHarness.h"

// Heap allocations of this program, counted only while a test asks for it. The counting operator new pairs
// malloc with free on purpose; g++ sees through the replacement once inlined and flags the pair.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
namespace {
// Both are constant-initialised, so they are ready even when another static object allocates
// before main runs.
std::atomic<bool> countingAllocations{false};
std::atomic<long> allocations{0};
}  // namespace

// Replaces the allocator for the whole test program, so the delete forms below must release with
// free. The default array new calls this one and is counted too. A zero size becomes 1 because
// malloc(0) may return null, which would be taken for a failure here.
void* operator new(std::size_t size) {
  if (countingAllocations.load(std::memory_order_relaxed))
    allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
// The compiler may pick this sized form when it knows the size, so it has to reach the same heap.
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
// The library's temporary buffers take the nothrow form; it must come from the same heap as the rest.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (countingAllocations.load(std::memory_order_relaxed))
    allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}

namespace {

using engine::LogLevel;
using Type = EnumEventType;

// A plain receiver whose handler writes its label into a shared journal.
struct Recorder {
  std::vector<std::string>* journal;
  std::string label;
  // Runs after the label is written, so a receiver that throws or changes the table here still
  // shows in the journal.
  std::function<void(BaseEventArgs&)> extra;
  void Hear(BaseEventArgs& args) {
    journal->push_back(label);
    if (extra) extra(args);
  }
  void Other(BaseEventArgs&) { journal->push_back(label + "/other"); }
};

class EventDispatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::StaticReset::runAll();
    engine::Log::resetForTests();
    engine::Log::setConsoleOutput(false);
  }
  void TearDown() override { engine::StaticReset::runAll(); }

  EventDispatcher& bus() { return *EventDispatcher::Instance(); }
  // Held through unique_ptr so that the address stays the same when the vector grows: listeners
  // and the references returned here both depend on it.
  Recorder& recorder(std::string label) {
    recorders.push_back(std::make_unique<Recorder>(Recorder{&journal, std::move(label), {}}));
    return *recorders.back();
  }
  // Builds a new listener on each call; removal works with it because equality rests on receiver
  // and method, not on the listener object passed.
  static Listener hear(Recorder& r) { return Listener::of<&Recorder::Hear>(&r); }
  void raise(Type type = Type::Event_Game_Start) {
    BaseEventArgs e(type);
    bus().TriggerEvent(e);
  }
  std::vector<std::string> take() { return std::exchange(journal, {}); }

  std::vector<std::string> journal;
  std::vector<std::unique_ptr<Recorder>> recorders;
};

TEST(EnumEventType, HasSeventySevenValuesInDeclarationOrderWithNames) {
  EXPECT_EQ(static_cast<int>(Type::EventTypeEnd), 76);
  EXPECT_EQ(static_cast<int>(Type::Event_Game_Start), 17);
  EXPECT_EQ(static_cast<int>(Type::Event_BossSkill_Trigger), 66);
  EXPECT_EQ(std::size(engine::EnumNames<Type>::entries), 77u);
  int i = 0;
  // Walking the table with i++ proves there is no gap or swap: the first entry has value 0 and the
  // last 76, which makes 77 with EventTypeEnd included.
  for (const auto& [value, name] : engine::EnumNames<Type>::entries)
    EXPECT_EQ(static_cast<int>(value), i++) << name;
  EXPECT_EQ(engine::enumToString(Type::Event_AirVehicleFilledPiece), "Event_AirVehicleFilledPiece");
}

TEST_F(EventDispatcherTest, ListenersRunInSubscriptionOrderAndDuplicatesTwice) {
  Recorder& a = recorder("A");
  Recorder& b = recorder("B");
  bus().AddListener(Type::Event_Game_Start, hear(a));
  bus().AddListener(Type::Event_Game_Start, hear(b));
  bus().AddListener(Type::Event_Game_Start, hear(a));
  raise();
  EXPECT_EQ(take(), (std::vector<std::string>{"A", "B", "A"}));
  bus().RemoveListener(Type::Event_Game_Start, hear(a));  // a fresh but equal listener: the last A goes
  raise();
  EXPECT_EQ(take(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(EventDispatcherTest, IdentityIsReceiverAndMethod) {
  Recorder& a = recorder("A");
  Recorder& b = recorder("B");
  bus().AddListener(Type::Event_Game_Start, hear(a));
  bus().AddListener(Type::Event_Game_Start, Listener::of<&Recorder::Other>(&a));
  bus().RemoveListener(Type::Event_Game_Start, hear(b));  // other receiver
  bus().RemoveListener(Type::Event_Game_Next, hear(a));   // key without an entry
  bus().RemoveListener(Type::Event_Game_Start, Listener::of<&Recorder::Other>(&a));
  raise();
  EXPECT_EQ(take(), (std::vector<std::string>{"A"}));
}

TEST_F(EventDispatcherTest, LambdasAreRemovedOnlyThroughTheirToken) {
  int calls = 0;
  auto body = [&](BaseEventArgs&) { ++calls; };
  // The returned listener is the handle for removal, since two lambdas made from the same body do
  // not compare equal.
  Listener token = bus().AddListener(Type::Event_Game_Start, Listener::lambda(body));
  bus().RemoveListener(Type::Event_Game_Start, Listener::lambda(body));  // a new lambda never equals
  raise();
  EXPECT_EQ(calls, 1);
  bus().RemoveListener(Type::Event_Game_Start, token);
  raise();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(bus().Router().contains(Type::Event_Game_Start));
}

TEST_F(EventDispatcherTest, KeyEntryExistsOnlyWhileItHoldsListeners) {
  Recorder& a = recorder("A");
  EXPECT_EQ(bus().Router().keyCount(), 0);
  raise();  // no entry: nothing happens
  bus().AddListener(Type::Event_Game_Start, hear(a));
  EXPECT_TRUE(bus().Router().contains(Type::Event_Game_Start));
  bus().RemoveListener(Type::Event_Game_Start, hear(a));
  EXPECT_FALSE(bus().Router().contains(Type::Event_Game_Start));
  bus().AddListener(Type::Event_Game_Start, hear(a));
  ASSERT_TRUE(bus().Router().contains(Type::Event_Game_Start));
  EXPECT_EQ(bus().Router().find(Type::Event_Game_Start)->size(), 1u);
  bus().Clear();
  EXPECT_EQ(bus().Router().keyCount(), 0);
}

TEST_F(EventDispatcherTest, ChangesDuringDispatchShowFromTheNextDispatch) {
  Recorder& a = recorder("A");
  Recorder& b = recorder("B");
  Recorder& c = recorder("C");
  Recorder& d = recorder("D");
  // Changes the table while it is being walked. C is still called and D is not, because the
  // running dispatch keeps to the listeners it began with; the next one gives A, B, D.
  a.extra = [&](BaseEventArgs&) {
    bus().RemoveListener(Type::Event_Game_Start, hear(c));
    bus().AddListener(Type::Event_Game_Start, hear(d));
  };
  for (Recorder* r : {&a, &b, &c}) bus().AddListener(Type::Event_Game_Start, hear(*r));
  raise();
  EXPECT_EQ(take(), (std::vector<std::string>{"A", "B", "C"}));
  // Without this the second dispatch would add D once more.
  a.extra = nullptr;
  raise();
  EXPECT_EQ(take(), (std::vector<std::string>{"A", "B", "D"}));
}

TEST_F(EventDispatcherTest, NestedDispatchRunsToItsEndInsideTheListener) {
  Recorder& a = recorder("A");
  Recorder& inner = recorder("inner");
  Recorder& b = recorder("B");
  a.extra = [&](BaseEventArgs&) { raise(Type::Event_Game_Next); };
  bus().AddListener(Type::Event_Game_Start, hear(a));
  bus().AddListener(Type::Event_Game_Start, hear(b));
  bus().AddListener(Type::Event_Game_Next, hear(inner));
  raise();
  EXPECT_EQ(take(), (std::vector<std::string>{"A", "inner", "B"}));
}

// A shot's ask sets off a bomb, whose erase is announced, which sets off the next: dispatches nest four
// deep inside one frame. Each level runs to its end inside its listener, and none of it touches the heap.
TEST_F(EventDispatcherTest, DispatchesNestedFourDeepRunInOrderWithoutAllocating) {
  const Type chain[] = {Type::Event_BossSkill_Trigger, Type::Event_Cell_EraseMask,
                        Type::Event_BossSkill_BombTrigger, Type::Event_Map_Attack};
  // A plain array, because growing a vector would add allocations of the test's own to the count.
  int order[8] = {};
  int steps = 0;
  for (int depth = 0; depth < 4; ++depth) {
    // depth is captured by value since the loop variable is gone when the listener runs; the rest
    // is captured by reference and outlives the dispatches in this test.
    bus().AddListener(chain[depth], Listener::lambda([&, depth](BaseEventArgs& args) {
                        auto* two = dynamic_cast<EventArgsTwo<int, float>*>(&args);
                        ASSERT_NE(two, nullptr);
                        EXPECT_EQ(two->param1, depth);
                        if (steps < 8) order[steps++] = depth;
                        if (depth + 1 < 4) {
                          EventArgsTwo<int, float> inner(chain[depth + 1], depth + 1, 0.5f);
                          bus().TriggerEvent(inner);
                        }
                        // Reached after the deeper dispatch has returned. Depth 3 raises nothing
                        // further, so it writes 3 and then 13, and the outer levels follow with
                        // 12, 11 and 10.
                        if (steps < 8) order[steps++] = 10 + depth;
                      }));
  }
  auto run = [&] {
    steps = 0;
    EventArgsTwo<int, float> outer(chain[0], 0, 1.f);
    bus().TriggerEvent(outer);
  };
  run();  // first use of everything on the way
  allocations = 0;
  // Nothing but the second run may stand between the two switches, as allocations of the whole
  // program are counted.
  countingAllocations = true;
  run();
  countingAllocations = false;
  EXPECT_EQ(allocations.load(), 0);
  const int expected[8] = {0, 1, 2, 3, 13, 12, 11, 10};
  EXPECT_TRUE(std::equal(std::begin(order), std::end(order), std::begin(expected)));
}

TEST_F(EventDispatcherTest, PayloadChangesReachLaterListenersAndWiderPayloadsWiden) {
  std::vector<std::string> seen;
  bus().AddListener(Type::Event_Game_ChangeModel, Listener::lambda([&](BaseEventArgs& args) {
                      // The cast to the two-value type succeeds on a three-value event, so a
                      // listener can ask for fewer values than were sent.
                      auto* two = dynamic_cast<EventArgsTwo<int, bool>*>(&args);
                      ASSERT_NE(two, nullptr);
                      seen.push_back(std::to_string(two->param1) + (two->param2 ? "/true" : "/false"));
                      // Written into the sender's own object, which is passed by reference, so the
                      // next listener reads 9 in place of 3.
                      two->param1 = 9;
                    }));
  bus().AddListener(Type::Event_Game_ChangeModel, Listener::lambda([&](BaseEventArgs& args) {
                      auto* three = dynamic_cast<EventArgsThree<int, bool, std::string>*>(&args);
                      ASSERT_NE(three, nullptr);
                      seen.push_back(std::to_string(three->param1) + "/" + three->param3);
                      using Four = EventArgsFour<int, bool, std::string, int>;
                      EXPECT_EQ(dynamic_cast<Four*>(&args), nullptr);
                    }));
  EventArgsThree<int, bool, std::string> e(Type::Event_Game_ChangeModel, 3, true, "rival");
  bus().TriggerEvent(e);
  EXPECT_EQ(seen, (std::vector<std::string>{"3/true", "9/rival"}));
}

TEST_F(EventDispatcherTest, FailingListenerStopsTheDispatchAndIsRethrownNested) {
  Recorder& a = recorder("A");
  Recorder& b = recorder("B");
  Recorder& c = recorder("C");
  // Thrown after Hear has written "B", so the journal ends with B and C is missing.
  b.extra = [](BaseEventArgs&) { throw std::invalid_argument("bad cell"); };
  for (Recorder* r : {&a, &b, &c}) bus().AddListener(Type::Event_Game_Start, hear(*r));
  try {
    raise();
    FAIL() << "no error reached the caller";
  } catch (const EventDispatchError& e) {
    EXPECT_STREQ(e.what(), "TriggerEvent error");
    try {
      // Throws the cause held inside the error; with no cause it returns, and the FAIL below
      // reports that case.
      std::rethrow_if_nested(e);
      FAIL() << "no cause";
    } catch (const std::invalid_argument& cause) {
      EXPECT_STREQ(cause.what(), "bad cell");
    }
  }
  EXPECT_EQ(take(), (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(engine::Log::contains("TriggerEvent Event_Game_Start error: bad cell", LogLevel::Error));
  auto console = engine::Log::recorded();
  EXPECT_TRUE(std::any_of(console.begin(), console.end(), [](const engine::LogEntry& l) {
    return l.channel == "console" && l.text == "TriggerEvent Event_Game_Start error: bad cell";
  }));
  EXPECT_THROW(raise(), EventDispatchError);  // the table is unchanged: A and B run again
  EXPECT_EQ(take(), (std::vector<std::string>{"A", "B"}));
}

// An engine component as receiver, so that its life is ended by the scene and not by the test.
class Hearer : public engine::Behaviour {
 public:
  int heard = 0;
  void Hear(BaseEventArgs&) { ++heard; }
};

TEST_F(EventDispatcherTest, ListenersOfDestroyedReceiversAreSkippedAndDropped) {
  engine::testing::EngineHarness harness;
  Hearer* doomed = engine::SceneObject::create("Doomed")->addComponent<Hearer>();
  Hearer* alive = engine::SceneObject::create("Alive")->addComponent<Hearer>();
  bus().AddListener(Type::Event_Map_Attack, Listener::of<&Hearer::Hear>(doomed));
  bus().AddListener(Type::Event_Map_Attack, Listener::of<&Hearer::Hear>(alive));
  // Merely marks the object; the removal happens during the step, so the raise before it still
  // counts.
  engine::Object::destroy(&doomed->sceneObject());
  raise(Type::Event_Map_Attack);  // pending destruction: still called
  EXPECT_EQ(doomed->heard, 1);
  harness.step();
  raise(Type::Event_Map_Attack);
  EXPECT_EQ(alive->heard, 2);
  // One listener is left although RemoveListener was not called. doomed is no longer valid after
  // the step, so its counter is not read again.
  EXPECT_EQ(bus().Router().find(Type::Event_Map_Attack)->size(), 1u);
}

}  // namespace
