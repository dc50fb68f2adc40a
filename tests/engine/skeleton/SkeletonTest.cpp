// Skeletal animation: the data file, the order of events and completions, replacement of a playing
// entry, the frame an entry first moves in, and what an inactive skeleton does.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/TempAssets.h"
#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "engine/skeleton/UISkeletonPlayer.h"
#include "engine/template/Template.h"
#include "engine/time/Time.h"

using engine::AnimTrack;
using engine::SceneObject;
using engine::SkeletonData;
using engine::SkeletonEvent;
using engine::SkeletonPlayer;

namespace {

// "start" lasts 1 s with keys at 0, 0.25 and 1 (the last one on the end); "idle" 0.5 s without keys.
constexpr const char* kSkeleton = R"({
  "animations": {
    "start": {"duration": 1.0, "events": [{"name": "shoot", "time": 0.25, "int": 7},
                                          {"name": "end", "time": 1.0}, {"name": "begin", "time": 0.0}]},
    "idle": {"duration": 0.5}
  },
  "events": {"shoot": {"int": 1, "float": 2.5, "string": "bang"}, "end": {}, "begin": {}},
  "slots": [{"name": "paotai", "attachment": "gun"}, {"name": "glow"}],
  "boundingBoxes": [{"slot": "paotai", "name": "hit", "vertices": [0, 0, 1, 0, 1, 1]}],
  "bounds": [-1, -2, 2, 4]
})";

// Each test gets its own copy of the trace, so what one test records cannot leak into another. The
// skeleton data is served from a temporary file under the short path Fx/star, and the tests tell
// whether a report came at once or during a step by reading the trace before and after the call.
class SkeletonTest : public quarnfell_test::AssetsFixture {
 protected:
  void SetUp() override {
    // The load path leaves out the ending: Fx/star.skel.json is loaded as Fx/star.
    files.write("Fx/star.skel.json", kSkeleton);
    AssetsFixture::SetUp();
  }

  // A player on a new object, with a trace of everything its state reports.
  SkeletonPlayer* Player(const char* initial = "") {
    // The listeners are attached before the first animation is set, so nothing the state reports
    // about that entry is missed. They capture the fixture, which must therefore outlive any step
    // in which the player still runs. The order of the trace is the order in which the state calls
    // its listeners.
    SceneObject* o = SceneObject::create("Star");
    auto* p = o->addComponent<SkeletonPlayer>();
    p->setSkeletonData(engine::Assets::load<SkeletonData>("Fx/star"));
    p->state().onStart([this](AnimTrack& t) { trace.push_back("start " + t.animationName()); });
    p->state().onInterrupt([this](AnimTrack& t) { trace.push_back("interrupt " + t.animationName()); });
    p->state().onEnd([this](AnimTrack& t) { trace.push_back("end " + t.animationName()); });
    p->state().onComplete([this](AnimTrack& t) { trace.push_back("complete " + t.animationName()); });
    p->state().onEvent([this](AnimTrack&, const SkeletonEvent& e) { trace.push_back("event " + e.name()); });
    // Tests the first character, so initial must not be null. The empty default leaves track 0
    // without an entry, for tests that want to set a looping entry or add their own listeners.
    if (*initial) p->state().setAnimation(0, initial, false);
    return p;
  }

  std::vector<std::string> trace;
};

TEST_F(SkeletonTest, DataFileGivesAnimationsEventsSlotsAndBounds) {
  auto data = engine::Assets::load<SkeletonData>("Fx/star");
  ASSERT_NE(data, nullptr);
  ASSERT_NE(data->findAnimation("start"), nullptr);
  EXPECT_FLOAT_EQ(data->findAnimation("start")->duration, 1.f);
  EXPECT_EQ(data->findAnimation("nope"), nullptr);
  const engine::EventData* shoot = data->findEvent("shoot");
  ASSERT_NE(shoot, nullptr);
  EXPECT_EQ(shoot->stringValue, "bang");
  const auto& keys = data->findAnimation("start")->events;
  // Fatal on a wrong size, because the lines below index into the list.
  ASSERT_EQ(keys.size(), 3u);
  // The file lists shoot, end, begin at 0.25, 1.0 and 0.0; after loading the order is begin,
  // shoot, end.
  EXPECT_EQ(keys[0].data->name, "begin") << "keys are kept in time order";
  // The shoot key carries 7 while the declaration under "events" says 1. The key has no float, so
  // the next check finds the declared 2.5.
  EXPECT_EQ(keys[1].intValue, 7) << "a key's own value wins";
  EXPECT_FLOAT_EQ(keys[1].floatValue, 2.5f) << "other values come from the declaration";
  EXPECT_EQ(data->findSlot("paotai")->attachment, "gun");
  // The six numbers in the file are read as pairs: (0, 0), (1, 0) and (1, 1).
  EXPECT_EQ(data->findBoundingBox("paotai", "hit")->vertices.size(), 3u);
  EXPECT_EQ(data->bounds(), engine::Rect(-1, -2, 2, 4));
}

TEST_F(SkeletonTest, BadDataFilesLoadAsNullWithAnError) {
  // Each case pairs the text of a broken file with a fragment of the error it must log, so a file
  // refused for the wrong reason fails the test as well.
  const std::pair<const char*, const char*> cases[] = {
      {"not json", "not a JSON object"},
      {R"({"animations": {"a": {}}})", "needs a non-negative 'duration'"},
      {R"({"animations": {"a": {"duration": 1, "events": [{"name": "x", "time": 0}]}}})", "is not declared"},
      {R"({"bounds": [1, 2]})", "'bounds' must be four numbers"},
      {R"({"regions": [{"slot": "a", "name": "b"}]})", "a region needs a 'slot', a 'name' and a 'sprite'"},
      {R"({"regions": [{"slot": "a", "name": "b", "sprite": "s", "rotation": "x"}]})",
       "region 'rotation' must be a number"},
  };
  int n = 0;
  for (auto [text, why] : cases) {
    // Every case has a path of its own, so no load can be answered with the result of an earlier
    // one.
    std::string path = "Bad/b" + std::to_string(n++);
    files.write(path + ".skel.json", text);
    // Without this a message left by an earlier case could satisfy the check below.
    engine::Log::clearRecorded();
    EXPECT_EQ(engine::Assets::load<SkeletonData>(path), nullptr) << text;
    EXPECT_TRUE(engine::Log::contains(why, engine::LogLevel::Error)) << text;
  }
}

TEST_F(SkeletonTest, EventsFireInTimeOrderThenOneCompletionPerCycle) {
  SkeletonPlayer* p = Player();
  p->state().setAnimation(0, "start", true);
  harness->step(0.1f);
  EXPECT_EQ(trace, (std::vector<std::string>{"start start", "event begin"})) << "a key at 0 fires at once";
  trace.clear();
  // The step passes shoot at 0.25, end at 1.0, begin again as the second cycle opens, shoot at
  // 1.25, end at 2.0, begin, and shoot at 2.25. The completions for the ends at 1.0 and 2.0 are
  // not mixed in between: both are reported after the last event of the step.
  harness->step(2.2f);  // 0.1 -> 2.3 crosses two ends
  EXPECT_EQ(trace,
            (std::vector<std::string>{"event shoot", "event end", "event begin", "event shoot", "event end",
                                      "event begin", "event shoot", "complete start", "complete start"}));
}

TEST_F(SkeletonTest, NonLoopingEntryCompletesOnceAndStaysCurrent) {
  SkeletonPlayer* p = Player("start");
  harness->step(1.5f);
  // The first step already ran past the end at 1.0. This one shows that further time neither
  // repeats events nor completes the entry again.
  harness->step(1.f);
  EXPECT_EQ(trace, (std::vector<std::string>{"start start", "event begin", "event shoot", "event end",
                                             "complete start"}));
  ASSERT_NE(p->state().getCurrent(0), nullptr);
  EXPECT_TRUE(p->state().getCurrent(0)->isComplete());
}

TEST_F(SkeletonTest, ReplacingAPlayingEntryInterruptsAndEndsItWithoutCompleting) {
  SkeletonPlayer* p = Player("start");
  harness->step(0.5f);
  trace.clear();
  // The entry is halfway through its 1 s, so no completion is due. Interrupt and end are reported
  // inside this call, before any step, while the start of the new entry waits until it first
  // moves.
  AnimTrack* again = p->state().setAnimation(0, "start", false);  // the same animation restarts
  EXPECT_EQ(trace, (std::vector<std::string>{"interrupt start", "end start"}));
  EXPECT_FLOAT_EQ(again->trackTime(), 0.f);
  trace.clear();
  harness->step(0.1f);
  EXPECT_EQ(trace, (std::vector<std::string>{"start start", "event begin"})) << "it moves in this frame";
  // Like a replacement, clearing reports the end immediately and needs no step.
  p->state().clearTrack(0);
  EXPECT_EQ(trace.back(), "end start") << "a cleared entry ends without an interrupt";
  EXPECT_EQ(p->state().getCurrent(0), nullptr);
}

TEST_F(SkeletonTest, AnEntrySetFromACompletionFirstMovesInTheNextFrame) {
  SkeletonPlayer* p = Player("idle");
  // This replaces the entry while its own completion is being reported, so the state must cope
  // with a track that changes in the middle of an update.
  p->state().getCurrent(0)->onComplete([p](AnimTrack&) { p->state().setAnimation(0, "start", false); });
  // Idle ends at 0.5, which leaves 0.1 s of the step. The new entry does not receive it, unlike a
  // queued entry, which does.
  harness->step(0.6f);
  // Read again from the track, since the idle entry has been replaced by now.
  AnimTrack* next = p->state().getCurrent(0);
  ASSERT_EQ(next->animationName(), "start");
  EXPECT_FLOAT_EQ(next->trackTime(), 0.f);
  EXPECT_NE(std::find(trace.begin(), trace.end(), "end idle"), trace.end());
  harness->step(0.3f);
  EXPECT_FLOAT_EQ(next->trackTime(), 0.3f);
}

TEST_F(SkeletonTest, TrackListenersRunBeforeStateListeners) {
  SkeletonPlayer* p = Player();
  // The state's own listeners were attached earlier, in Player(), yet the entry's listener has to
  // come first in the trace. The order therefore depends on the kind of listener, not on when it
  // was added.
  AnimTrack* t = p->state().setAnimation(0, "idle", false);
  t->onComplete([this](AnimTrack&) { trace.push_back("track complete"); });
  // onComplete returns an id by which the listener can be taken off again; "removed" must not show
  // up in the trace.
  int removed = t->onComplete([this](AnimTrack&) { trace.push_back("removed"); });
  t->remove(removed);
  harness->step(1.f);
  EXPECT_EQ(trace, (std::vector<std::string>{"start idle", "track complete", "complete idle"}));
}

TEST_F(SkeletonTest, UnknownAnimationIsNullAndNamesTheData) {
  SkeletonPlayer* p = Player("start");
  // The failed call returns null without touching the track, so callers have to check the result
  // before using it.
  EXPECT_EQ(p->state().setAnimation(0, "nope", false), nullptr);
  EXPECT_TRUE(engine::Log::contains("animation not found: nope (Fx/star)", engine::LogLevel::Error));
  EXPECT_EQ(p->state().getCurrent(0)->animationName(), "start") << "the playing entry is kept";
}

TEST_F(SkeletonTest, ScalesMultiplyAndAnInactiveSkeletonNeitherMovesNorCatchesUp) {
  SkeletonPlayer* p = Player("start");
  p->timeScale = 2.f;
  p->state().timeScale = 0.5f;
  p->state().getCurrent(0)->timeScale = 0.25f;
  engine::Time::setTimeScale(0.5f);
  // In steps: 0.2 becomes 0.1 by the global scale, 0.2 by the player, 0.1 by the state and 0.025
  // by the entry.
  harness->step(0.2f);  // 0.2 x 0.5 x 2 x 0.5 x 0.25
  EXPECT_FLOAT_EQ(p->state().getCurrent(0)->trackTime(), 0.025f);
  p->sceneObject().setActive(false);
  // At the same scales this second would add 0.125 if it counted. The final 0.05 is just the two
  // active steps of 0.025.
  harness->step(1.f);
  p->sceneObject().setActive(true);
  harness->step(0.2f);
  EXPECT_FLOAT_EQ(p->state().getCurrent(0)->trackTime(), 0.05f);
}

TEST_F(SkeletonTest, QueuedEntryStartsAtThePreviousEnd) {
  SkeletonPlayer* p = Player("idle");
  // With a delay of 0 the entry waits for the end of the one before it, and idle stays current
  // until then.
  p->state().addAnimation(0, "start", false, 0.f);
  harness->step(0.4f);
  EXPECT_EQ(p->state().getCurrent(0)->animationName(), "idle");
  harness->step(0.2f);  // idle ends at 0.5; the rest (0.1) goes to the queued entry
  ASSERT_EQ(p->state().getCurrent(0)->animationName(), "start");
  // Compared with a tolerance because 0.4 + 0.2 - 0.5 does not come out as exactly 0.1 in floating
  // point.
  EXPECT_NEAR(p->state().getCurrent(0)->trackTime(), 0.1f, 1e-6);
  // Idle has completed by the time it gives way, and it still reports an interrupt before its end.
  EXPECT_EQ(trace, (std::vector<std::string>{"start idle", "complete idle", "interrupt idle", "end idle",
                                             "start start", "event begin"}));
}

TEST_F(SkeletonTest, TemplatePlayerStartsItsInitialAnimationAndSlotsTakeSprites) {
  files.write("Fx/boom.template.json", R"({"format": 1, "root": {"name": "Boom", "components": [
      {"type": "SkeletonPlayer", "fields": {"data": "Fx/star", "initialAnimation": "start"}}]}})");
  auto t = engine::Assets::load<engine::Template>("Fx/boom");
  ASSERT_NE(t, nullptr);
  SceneObject* o = engine::instantiate(*t);
  auto* p = o->getComponent<SkeletonPlayer>();
  ASSERT_NE(p, nullptr);
  // No step has run since the object was built, so the initial animation is already set when
  // instantiate returns.
  ASSERT_NE(p->state().getCurrent(0), nullptr);
  EXPECT_EQ(p->state().getCurrent(0)->animationName(), "start");
  EXPECT_EQ(p->skeleton().findSlot("paotai")->attachmentName(), "gun");
  // The data gives glow no attachment, so the name read back below can have come from this call
  // alone. An unknown slot makes the call return false.
  EXPECT_TRUE(p->skeleton().setAttachment("glow", "on"));
  EXPECT_FALSE(p->skeleton().setAttachment("nope", "on"));
  EXPECT_EQ(p->skeleton().findSlot("glow")->attachmentName(), "on");
}

TEST_F(SkeletonTest, AUiSkeletonAdvancesLikeAWorldOne) {
  SceneObject* o = SceneObject::create("UnlockShow", nullptr, true);
  auto* p = o->addComponent<engine::UISkeletonPlayer>();
  ASSERT_NE(p, nullptr);
  p->setSkeletonData(engine::Assets::load<SkeletonData>("Fx/star"));
  p->timeScale = 2.f;
  bool completed = false;
  p->state().setAnimation(0, "idle", false)->onComplete([&completed](AnimTrack&) { completed = true; });
  harness->step(0.2f);
  // 0.2 s at a player scale of 2 gives 0.4. The next step adds 0.2 and reaches 0.6, past idle's
  // end at 0.5.
  EXPECT_FLOAT_EQ(p->state().getCurrent(0)->trackTime(), 0.4f);
  harness->step(0.1f);
  EXPECT_TRUE(completed);
  EXPECT_NE(p->skeleton().findSlot("paotai"), nullptr);
}

TEST_F(SkeletonTest, AUiTemplatePlayerTakesTheSharedFields) {
  files.write("UI/unlock.template.json", R"({"format": 1, "root": {"name": "Unlock", "layer": "UI",
      "rect": {"sizeDelta": [200, 200]}, "components": [{"type": "UISkeletonPlayer", "fields": {
      "data": "Fx/star", "initialAnimation": "idle", "initialLoop": true, "timeScale": 2}}]}})");
  auto t = engine::Assets::load<engine::Template>("UI/unlock");
  ASSERT_NE(t, nullptr);
  auto* p = engine::instantiate(*t)->getComponent<engine::UISkeletonPlayer>();
  ASSERT_NE(p, nullptr);
  AnimTrack* entry = p->state().getCurrent(0);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->animationName(), "idle");
  int completions = 0;
  // Attached after instantiate but before the first step, so no completion is missed. The ends
  // passed are at 0.5 and 1.0; the remaining 0.2 s belongs to the third cycle.
  entry->onComplete([&completions](AnimTrack&) { ++completions; });
  harness->step(0.6f);  // 1.2 s of a looping 0.5 s entry
  EXPECT_EQ(completions, 2);
  EXPECT_FALSE(entry->isComplete()) << "a looping entry never holds its last pose";
}

}  // namespace
