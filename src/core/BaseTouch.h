#pragma once
// A component that reacts to a single finger: one handler call per frame while exactly one touch is listed.
#include <functional>
#include <utility>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace Foundation {

using TouchEventHandler = std::function<void(engine::Vector3)>;

// A callback list; a handler is removed by the id its Add returned.
class TouchEventList {
 public:
  int Add(TouchEventHandler handler) {
    entries_.emplace_back(nextId_, std::move(handler));
    return nextId_++;
  }
  void Remove(int id) {
    std::erase_if(entries_, [id](const auto& e) { return e.first == id; });
  }
  void Reset(TouchEventHandler only) {
    entries_.clear();
    Add(std::move(only));
  }
  void Invoke(engine::Vector3 position) const {
    auto snapshot = entries_;
    for (auto& [id, handler] : snapshot) handler(position);
  }
  int Count() const { return static_cast<int>(entries_.size()); }

 private:
  std::vector<std::pair<int, TouchEventHandler>> entries_;
  int nextId_ = 1;
};

class BaseTouch : public engine::Behaviour {
 public:
  TouchEventList onTouchBegan;
  TouchEventList onTouchMoved;
  TouchEventList onTouchEnded;

  virtual void OnTouchBegan(engine::Vector3 /*touchPos*/) {}
  virtual void OnTouchMoved(engine::Vector3 /*touchPos*/) {}
  virtual void OnTouchEnded(engine::Vector3 /*touchPos*/) {}

 protected:
  void start() override;
  void update() override;
};

}  // namespace Foundation
