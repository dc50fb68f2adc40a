/*
 * Runs callbacks after an interval, once or repeatedly, from the per-frame update. The Register
 * overloads end in Add, which reuses a returned record or makes a new one and puts it at the front
 * of m_timers. Tick walks that list from the back, Step adds up the time and calls Fire, and End
 * takes the record out and keeps it for reuse. Callbacks may register or end timers while this
 * goes on, so a record's generation is raised at each registration and each end, and code that
 * spans a callback compares it before touching the record again.
 */
#include "core/Timer.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "core/PelkFramework/TimerManagerDriver.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"

namespace Foundation {

namespace {

// The message with its causes, innermost last.
std::string fullText(const std::exception& e) {
  std::string text = e.what();
  try {
    // Does nothing unless the exception carries a nested one, in which case the catch below
    // recurses and the text reads "outer ---> inner".
    std::rethrow_if_nested(e);
  } catch (const std::exception& inner) {
    text += " ---> " + fullText(inner);
  } catch (...) {
    text += " ---> unknown error";
  }
  return text;
}

}  // namespace

void Timer::awake() {
  MonoSingleton::awake();
  // Room for the timers a level keeps running, so registering one mid-battle does not grow the lists.
  m_timers.reserve(kReservedTimers);
  m_returnTimers.reserve(kReservedTimers);
  // The framework timer service is driven from the same persistent object.
  if (!getComponent<PelkFramework::TimerManagerDriver>()) {
    sceneObject().addComponent<PelkFramework::TimerManagerDriver>();
  }
}

void Timer::update() {
  Tick(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime());
}

TimerEvent Timer::Register(float interval, TimerCallBack callBack, std::vector<std::any> objs) {
  // Without a key the timer gets its record's identity as text. A repeat count of 0 means a single
  // run.
  return Add(std::nullopt, interval, 0, false, std::move(callBack), std::move(objs));
}
TimerEvent Timer::Register(float interval, int repeatCount, TimerCallBack callBack,
                           std::vector<std::any> objs) {
  return Add(std::nullopt, interval, repeatCount, false, std::move(callBack), std::move(objs));
}
// Only the argument's type separates this overload from the one with a repeat count: true selects
// unscaled time, whereas 1 would be a number of runs.
TimerEvent Timer::Register(float interval, bool isIgnoreTimeScale, TimerCallBack callBack,
                           std::vector<std::any> objs) {
  return Add(std::nullopt, interval, 0, isIgnoreTimeScale, std::move(callBack), std::move(objs));
}
TimerEvent Timer::Register(std::string key, float interval, TimerCallBack callBack,
                           std::vector<std::any> objs) {
  return Add(std::move(key), interval, 0, false, std::move(callBack), std::move(objs));
}
TimerEvent Timer::Register(std::string key, float interval, int repeatCount, TimerCallBack callBack,
                           std::vector<std::any> objs) {
  return Add(std::move(key), interval, repeatCount, false, std::move(callBack), std::move(objs));
}
TimerEvent Timer::Register(std::string key, float interval, bool isIgnoreTimeScale, TimerCallBack callBack,
                           std::vector<std::any> objs) {
  return Add(std::move(key), interval, 0, isIgnoreTimeScale, std::move(callBack), std::move(objs));
}
TimerEvent Timer::Register(std::string key, float interval, int repeatCount, bool isIgnoreTimeScale,
                           TimerCallBack callBack, std::vector<std::any> objs) {
  return Add(std::move(key), interval, repeatCount, isIgnoreTimeScale, std::move(callBack), std::move(objs));
}
TimerEvent Timer::AddTimer(std::string key, float interval, int repeatCount, bool isIgnoreTimeScale,
                           TimerCallBack callBack, std::vector<std::any> objs) {
  return Add(std::move(key), interval, repeatCount, isIgnoreTimeScale, std::move(callBack), std::move(objs));
}

TimerEvent Timer::Add(std::optional<std::string> key, float interval, int repeatCount, bool isIgnoreTimeScale,
                      TimerCallBack callBack, std::vector<std::any> objs) {
  Record timer;
  if (!m_returnTimers.empty()) {
    // The record returned longest ago is reused first. Its identity stays the same, so a later
    // timer without a key can get the same key text as an earlier one.
    timer = m_returnTimers.front();
    m_returnTimers.erase(m_returnTimers.begin());
  } else {
    timer = std::make_shared<TimerRecord>();
    timer->identity = nextIdentity_++;
  }
  timer->m_key = key ? std::move(*key) : fmt::format("{}", timer->identity);
  timer->m_interval = interval;
  timer->m_repeatCount = repeatCount;
  timer->m_isIgnoreTimeScale = isIgnoreTimeScale;
  timer->m_callBack = std::move(callBack);
  timer->m_objs = std::move(objs);
  timer->m_currentTimer = 0.f;
  timer->m_currentRepeat = 0;
  timer->m_isDone = false;
  timer->m_hasAutoDestroyOwner = false;
  timer->m_autoDestroyOwner = {};
  timer->registered = true;
  // Raised even for a reused record, so code that noted the previous number can tell that the
  // record now serves another registration.
  ++timer->generation;
  // New timers go to the front; with Tick counting down from the back, older ones run first.
  m_timers.insert(m_timers.begin(), timer);
  return TimerEvent(timer);
}

void Timer::Tick(float deltaTime, float unscaledDeltaTime) {
  // By index from the oldest; callbacks may change the list, and the index is not adjusted for it.
  for (int i = static_cast<int>(m_timers.size()) - 1; i >= 0; --i) {
    try {
      // The copied pointer keeps the record alive if a callback removes it from the list.
      // Callbacks that end several timers can leave i past the end; at() then throws, and the
      // error is logged instead of reading out of bounds.
      Record timer = m_timers.at(static_cast<size_t>(i));
      if (timer) Step(timer, deltaTime, unscaledDeltaTime);
    } catch (const std::exception& e) {
      engine::Log::error(engine::text::format("Index:{0},count:{1},ex={2}", i, m_timers.size(), e.what()));
    }
  }
}

void Timer::Step(const Record& timer, float deltaTime, float unscaledDeltaTime) {
  // Checked before any time is added, so a timer whose owner is gone ends without running its
  // callback.
  if (timer->m_hasAutoDestroyOwner && timer->m_autoDestroyOwner.get() == nullptr) {
    End(timer);
    return;
  }
  timer->m_currentTimer += timer->m_isIgnoreTimeScale ? unscaledDeltaTime : deltaTime;
  if (timer->m_currentTimer >= timer->m_interval) timer->m_isDone = true;
  if (!timer->m_isDone) return;

  const uint32_t generation = timer->generation;
  Fire(*timer);
  // The record may already be back in the reuse list or serve a new timer, so nothing more may be
  // changed on it.
  if (timer->generation != generation) return;  // the callback ended this registration itself
  if (timer->m_repeatCount > 0) ++timer->m_currentRepeat;
  // With a count of 3 the runs leave 1, 2 and 3, and the third match ends the timer. A count of 0
  // matches at once, so it runs once just like 1; a negative count is never matched and repeats
  // until the timer is ended.
  if (timer->m_currentRepeat != timer->m_repeatCount) {
    timer->m_isDone = false;
    timer->m_currentTimer = 0.f;  // the overshoot is dropped
  }
  // Read again because a callback may have reset its own timer, which clears the flag and lets a
  // timer with count 0 run another interval.
  if (timer->m_isDone) End(timer);
}

void Timer::Fire(TimerRecord& timer) {
  if (!timer.m_callBack) return;
  // Moved out for the call: the callback may end this registration and the record be handed out again.
  const uint32_t generation = timer.generation;
  TimerCallBack callBack = std::move(timer.m_callBack);
  std::vector<std::any> objs = std::move(timer.m_objs);
  try {
    callBack(objs);
  } catch (const std::exception& e) {
    // An exception stops here, so a failing callback neither ends its timer nor holds up the
    // others.
    engine::Log::error(fullText(e));
  } catch (...) {
    engine::Log::error("unknown error");
  }
  // Put back only for the same registration; otherwise this could overwrite the callback of a new
  // timer that took over the record.
  if (timer.generation == generation) {
    timer.m_callBack = std::move(callBack);
    timer.m_objs = std::move(objs);
  }
}

// Callers pass a pointer of their own, not a reference to the element in m_timers, which the erase
// would invalidate before ReturnForReuse uses it.
void Timer::End(const Record& timer) {
  auto it = std::find(m_timers.begin(), m_timers.end(), timer);
  if (it != m_timers.end()) m_timers.erase(it);
  ReturnForReuse(timer);
}

void Timer::ReturnForReuse(const Record& timer) {
  timer->m_hasAutoDestroyOwner = false;
  timer->m_autoDestroyOwner = {};
  timer->m_currentTimer = 0.f;
  timer->m_currentRepeat = 0;
  timer->m_isDone = false;
  // Raised only while registered, so returning a record twice counts as one end.
  if (timer->registered) ++timer->generation;
  timer->registered = false;
  // A record listed twice could be handed to two timers at the same time.
  if (std::find(m_returnTimers.begin(), m_returnTimers.end(), timer) == m_returnTimers.end()) {
    m_returnTimers.push_back(timer);
  }
}

Timer::Record Timer::Registered(const TimerEvent& timer) const {
  if (!timer.get()) return nullptr;
  Record record = timer.record_.lock();
  // A record waiting for reuse still exists, so being in m_timers is what shows that the timer is
  // running.
  if (std::find(m_timers.begin(), m_timers.end(), record) == m_timers.end()) return nullptr;
  return record;
}

void Timer::DestroyTimer(const TimerEvent& timer, bool isCallBack) {
  Record record = Registered(timer);
  if (!record) return;
  if (isCallBack) {
    Fire(*record);
    // The callback may have ended this timer itself, and a second End would touch a record that is
    // no longer its own.
    if (!Registered(timer)) return;  // the callback ended it already
  }
  End(record);
}

void Timer::UnRegister(const std::string& key, bool isCallBack) {
  // Matches are collected first because DestroyTimer and the callbacks change m_timers. A match
  // that an earlier callback has ended is skipped by DestroyTimer.
  std::vector<TimerEvent> matching;
  for (const Record& timer : m_timers) {
    if (timer->m_key == key) matching.push_back(TimerEvent(timer));
  }
  for (const TimerEvent& timer : matching) DestroyTimer(timer, isCallBack);
}

void Timer::UnRegister(bool isCallBack) {
  if (isCallBack) {
    // Works on a copy for the same reason; the registered test passes over timers that an earlier
    // callback ended. Timers added by callbacks are cleared below with the rest.
    std::vector<Record> snapshot = m_timers;
    for (const Record& timer : snapshot) {
      if (timer->registered) Fire(*timer);
    }
  }
  for (const Record& timer : m_timers) {
    timer->registered = false;
    // Tells a Step or Fire still in progress, when this is called from a callback, that its
    // registration is gone.
    ++timer->generation;
  }
  m_timers.clear();  // these records are not kept for reuse
}

void Timer::ResetTimer(const TimerEvent& timer) {
  Record record = Registered(timer);
  if (!record) {
    engine::Log::error("Dont exist timer:" + timer.ToString());
    return;
  }
  // The owner link is dropped as well, so after a reset the timer no longer ends with that owner.
  // Key, interval, repeat count and callback stay.
  record->m_hasAutoDestroyOwner = false;
  record->m_autoDestroyOwner = {};
  record->m_currentTimer = 0.f;
  record->m_currentRepeat = 0;
  record->m_isDone = false;
}

void Timer::ResetTimer(const std::string& key) {
  std::vector<TimerEvent> matching;
  for (const Record& timer : m_timers) {
    if (timer->m_key == key) matching.push_back(TimerEvent(timer));
  }
  for (const TimerEvent& timer : matching) ResetTimer(timer);
}

TimerEvent Timer::GetTimer(const std::string& key) const {
  // The newest timer is at the front, so among equal keys the one registered last is found.
  for (const Record& timer : m_timers) {
    if (timer->m_key == key) return TimerEvent(timer);
  }
  return {};
}

bool Timer::GetIsExistTimer(const std::string& key) const {
  return std::any_of(m_timers.begin(), m_timers.end(), [&](const Record& t) { return t->m_key == key; });
}

}  // namespace Foundation
