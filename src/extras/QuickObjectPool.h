#pragma once
// An unbounded stack pool that makes its objects with their default constructor and counts them.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Log.h"

namespace PelkFramework {

template <class T>
class QuickObjectPool {
 public:
  using ObjectAction = std::function<void(const std::shared_ptr<T>&)>;

  explicit QuickObjectPool(ObjectAction actionOnGet = {}, ObjectAction actionOnRelease = {})
      : m_ActionOnGet(std::move(actionOnGet)), m_ActionOnRelease(std::move(actionOnRelease)) {}

  int countAll() const { return m_countAll; }
  int countInactive() const { return static_cast<int>(m_Stack.size()); }
  // Negative after a double release, which is caught only when the object is still on top.
  int countActive() const { return m_countAll - countInactive(); }

  std::shared_ptr<T> Get() {
    std::shared_ptr<T> element;
    if (m_Stack.empty()) {
      element = std::make_shared<T>();
      ++m_countAll;
    } else {
      element = std::move(m_Stack.back());
      m_Stack.pop_back();
    }
    if (m_ActionOnGet) m_ActionOnGet(element);
    return element;
  }

  void Release(std::shared_ptr<T> element) {
    if (!m_Stack.empty() && m_Stack.back() == element) {
      engine::Log::error("release error. Trying to destroy object that is already released to pool.", "game");
    }
    if (m_ActionOnRelease) m_ActionOnRelease(element);
    m_Stack.push_back(std::move(element));
  }

 private:
  std::vector<std::shared_ptr<T>> m_Stack;
  ObjectAction m_ActionOnGet;
  ObjectAction m_ActionOnRelease;
  int m_countAll = 0;
};

}  // namespace PelkFramework
