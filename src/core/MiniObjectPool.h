#pragma once
// A stack of ready objects of one class: the last released is the first handed out.
#include <memory>
#include <vector>

namespace PelkFramework {

template <class T>
class MiniObjectPool {
 public:
  explicit MiniObjectPool(int initCount) {
    for (int i = 0; i < initCount; ++i) _pool.push_back(std::make_shared<T>());
  }

  std::shared_ptr<T> Get() {
    if (_pool.empty()) return std::make_shared<T>();
    std::shared_ptr<T> top = std::move(_pool.back());
    _pool.pop_back();
    return top;
  }

  // No check of origin or of double release, no reset, no bound: callers own those rules.
  void Release(std::shared_ptr<T> obj) {
    if (obj) _pool.push_back(std::move(obj));
  }

  int Count() const { return static_cast<int>(_pool.size()); }

 private:
  std::vector<std::shared_ptr<T>> _pool;
};

}  // namespace PelkFramework
