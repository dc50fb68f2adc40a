#pragma once
// The Finished event of the framework's tasks. Adding and removing swap the handler list with a
// compare-and-exchange, retrying until it succeeds, so they never take a lock.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class FinishedEvent {
 public:
  using FinishedHandler = std::function<void(bool manual)>;

  // Returns the id that removes the handler.
  uint64_t Add(FinishedHandler handler) {
    const uint64_t id = nextId_.fetch_add(1);
    Swap([&](Handlers& list) { list.emplace_back(id, handler); });
    return id;
  }
  void Remove(uint64_t id) {
    Swap([&](Handlers& list) { std::erase_if(list, [id](const auto& entry) { return entry.first == id; }); });
  }
  bool HasHandlers() const {
    auto list = handlers_.load();
    return list && !list->empty();
  }
  // Calls the handlers of the moment in the order they were added.
  void Raise(bool manual) const {
    auto list = handlers_.load();
    if (!list) return;
    for (const auto& entry : *list) entry.second(manual);
  }

 private:
  using Handlers = std::vector<std::pair<uint64_t, FinishedHandler>>;

  template <class Edit>
  void Swap(Edit edit) {
    std::shared_ptr<const Handlers> seen = handlers_.load();
    while (true) {
      auto next = std::make_shared<Handlers>(seen ? *seen : Handlers{});
      edit(*next);
      if (handlers_.compare_exchange_weak(seen, std::shared_ptr<const Handlers>(std::move(next)))) return;
    }
  }

  std::atomic<std::shared_ptr<const Handlers>> handlers_;
  std::atomic<uint64_t> nextId_{1};
};
