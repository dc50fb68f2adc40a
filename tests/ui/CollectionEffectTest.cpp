// The coin burst from the pool: five coins, bursts 0.05 s apart, 0.3 s bursts, 0.5 s flights, each flight
// 0.1 s later per coin.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "UiFixture.h"
#include "data/tables/FxPrefabPath.h"
#include "engine/template/TemplatePool.h"
#include "engine/time/Time.h"
#include "ui/PelkFramework/CollectionEffectSystem.h"

namespace quarnfell_test {
namespace {

using PelkFramework::CollectionEffectSystem;

// Plays the pooled coin effect towards a counter and measures, frame by frame, when coins appear
// and vanish, when the callback runs and when the effect goes back to the pool. Spawn takes an
// effect from the pool and sets its timings, Play notes the start time, and Now gives the time
// since then, so all expected times count from the latest Play. The effect pointer stays in use
// after the return, since the pool keeps the object and may hand it out again.
class CollectionEffectTest : public UiFixture {
 protected:
  CollectionEffectTest() {
    counter = engine::SceneObject::create("Counter", ui().UIContent(), true);
    counter->rectTransform()->setAnchoredPosition({300.f, 800.f});
    effect = Spawn();
    h->step();
  }
  CollectionEffectSystem* Spawn() {
    engine::SceneObject* o = engine::TemplatePool::shared().spawn(FxPrefabPath::fx_Coins, ui().UIContent());
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value; on
    // failure the caller gets null.
    EXPECT_TRUE(o);
    auto* fx = o ? o->getComponent<CollectionEffectSystem>() : nullptr;
    if (!fx) return nullptr;
    // Set on every spawn, because the pool can hand out an effect that was used before. The
    // destination is read from counter, which must be a live object at this point.
    fx->SetParticlesCount(5);
    fx->SetExplosionQueuingTime(0.05f);
    fx->SetExplosionTime(0.3f);
    fx->SetMoveQueuingTime(0.1f);
    fx->SetMoveTime(0.5f);
    fx->SetIsTargetResponse(true);
    fx->SetDestination(counter->rectTransform());
    return fx;
  }
  void Play(std::function<void()> done) {
    // Noted before the effect starts, so that a callback can already use Now().
    start = engine::Time::timeAsDouble();
    effect->Play(ui().UIContent(), engine::Vector3(-2.f, -3.f, 0.f), std::move(done), false);
  }
  double Now() const { return engine::Time::timeAsDouble() - start; }
  bool CoinShown(int i) { return effect->GetChild(i)->sceneObject().activeSelf(); }
  bool Pooled() { return engine::TemplatePool::shared().isFree(&effect->sceneObject()); }

  engine::SceneObject* counter = nullptr;
  CollectionEffectSystem* effect = nullptr;
  double start = 0.0;
};

// Within two frames after the due time: a step reaches a due time in the frame that passes it.
constexpr double kSlack = 2.5 / 60.0;

TEST_F(CollectionEffectTest, BurstsFlightsCompletionAndReturnKeepTheirTimes) {
  std::vector<double> completions;
  Play([&] { completions.push_back(Now()); });
  std::vector<std::optional<double>> shown(5), hidden(5);
  std::optional<double> pooled;
  while (Now() < 2.5) {
    h->step();
    // Coins are read only while the effect is out of the pool, so a coin switched off by the
    // return itself is not taken for an arrival.
    for (int i = 0; i < 5 && !Pooled(); ++i) {
      if (CoinShown(i) && !shown[i]) shown[i] = Now();
      // Coins start out hidden, so one counts as arrived only after it has been seen. Both arrays
      // keep the first time and ignore later changes.
      if (shown[i] && !CoinShown(i) && !hidden[i]) hidden[i] = Now();
    }
    if (Pooled() && !pooled) pooled = Now();
  }
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(shown[i]);
    EXPECT_NEAR(*shown[i], 0.05 * (i + 1), kSlack);
    // Arrival: the burst, the queue wait of 0.1 s per coin, the flight.
    ASSERT_TRUE(hidden[i]);
    // Coin 0 is due at 0.05 + 0.3 + 0 + 0.5 = 0.85 s, coin 4 at 0.25 + 0.3 + 0.4 + 0.5 = 1.45 s.
    // The slack is doubled because each stage can start a little late.
    EXPECT_NEAR(*hidden[i], 0.05 * (i + 1) + 0.3 + 0.1 * i + 0.5, 2 * kSlack);
  }
  ASSERT_EQ(completions.size(), 1u);
  // The callback does not wait for the last coin: it is due 0.3 s before that arrival, and the
  // return to the pool 0.3 s after it.
  EXPECT_NEAR(completions[0], 1.15, 2 * kSlack);
  ASSERT_TRUE(pooled);
  EXPECT_NEAR(*pooled, 1.75, 2 * kSlack);
  EXPECT_EQ(engine::TemplatePool::shared().counts().despawns, 1);
}

TEST_F(CollectionEffectTest, StandsStillAtTimeScaleZero) {
  int completions = 0;
  engine::Time::setTimeScale(0.f);
  Play([&] { ++completions; });
  h->runFor(2.f);
  // In running time the first coin would have shown after 0.05 s.
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(CoinShown(i));
  engine::Time::setTimeScale(1.f);
  h->runFor(2.f);
  EXPECT_EQ(completions, 1);
}

TEST_F(CollectionEffectTest, ASecondPlayReplacesTheFirstOnesCallbackAndTimers) {
  int first = 0, second = 0;
  Play([&] { ++first; });
  // By now every coin has burst out, the last at 0.25 s, but none has arrived and the first
  // callback is still to come.
  h->runFor(0.5f);
  Play([&] { ++second; });
  const double restarted = start;
  std::optional<double> completedAt;
  // A leftover timer of the first play would complete about 0.65 s after the restart; the loop
  // runs well past that and past the new due time.
  while (engine::Time::timeAsDouble() - restarted < 3.0) {
    const int before = second;
    h->step();
    if (second != before) completedAt = engine::Time::timeAsDouble() - restarted;
  }
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  ASSERT_TRUE(completedAt);
  EXPECT_NEAR(*completedAt, 1.15, 2 * kSlack);
  EXPECT_EQ(engine::TemplatePool::shared().counts().despawns, 1);
}

TEST_F(CollectionEffectTest, ADestinationKilledMidBurstCompletesOnceAndTheEffectIsReusable) {
  int completions = 0;
  Play([&] { ++completions; });
  h->runFor(0.5f);
  // The effect was given this object's transform and has to finish without it: one callback and
  // one return to the pool.
  engine::Object::destroy(counter);
  h->runFor(2.f);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(Pooled());
  EXPECT_EQ(engine::TemplatePool::shared().counts().despawns, 1);
  EXPECT_EQ(engine::TemplatePool::shared().counts().doubleReturns, 0);

  counter = engine::SceneObject::create("Counter", ui().UIContent(), true);
  CollectionEffectSystem* again = Spawn();
  // Play works on effect, so the second half holds only if the pool gave back the same instance.
  ASSERT_EQ(again, effect) << "the pooled effect is handed out again";
  int later = 0;
  Play([&] { ++later; });
  h->runFor(2.f);
  EXPECT_EQ(later, 1);
  // The callback of the earlier use must not run again with the new one.
  EXPECT_EQ(completions, 1);
}

TEST_F(CollectionEffectTest, WithoutADestinationTheCoinsFlyBackToTheEffect) {
  // Undoes the destination that Spawn had set.
  effect->SetDestination(nullptr);
  int completions = 0;
  Play([&] { ++completions; });
  h->runFor(2.f);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(Pooled());
}

}  // namespace
}  // namespace quarnfell_test
