#pragma once
// Event payloads. Each level derives from the previous one and adds one field, so a listener that
// expects a narrower payload also accepts a wider one with the same leading types.
#include <utility>

#include "core/EnumEventType.h"

class BaseEventArgs {
 public:
  explicit BaseEventArgs(EnumEventType type) : eventType(type) {}
  virtual ~BaseEventArgs() = default;

  EnumEventType eventType;
};

template <class T1>
class EventArgsOne : public BaseEventArgs {
 public:
  EventArgsOne(EnumEventType type, T1 p1) : BaseEventArgs(type), param1(std::move(p1)) {}

  T1 param1;
};

template <class T1, class T2>
class EventArgsTwo : public EventArgsOne<T1> {
 public:
  EventArgsTwo(EnumEventType type, T1 p1, T2 p2)
      : EventArgsOne<T1>(type, std::move(p1)), param2(std::move(p2)) {}

  T2 param2;
};

template <class T1, class T2, class T3>
class EventArgsThree : public EventArgsTwo<T1, T2> {
 public:
  EventArgsThree(EnumEventType type, T1 p1, T2 p2, T3 p3)
      : EventArgsTwo<T1, T2>(type, std::move(p1), std::move(p2)), param3(std::move(p3)) {}

  T3 param3;
};

template <class T1, class T2, class T3, class T4>
class EventArgsFour : public EventArgsThree<T1, T2, T3> {
 public:
  EventArgsFour(EnumEventType type, T1 p1, T2 p2, T3 p3, T4 p4)
      : EventArgsThree<T1, T2, T3>(type, std::move(p1), std::move(p2), std::move(p3)),
        param4(std::move(p4)) {}

  T4 param4;
};
