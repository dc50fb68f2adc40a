#pragma once
// The parked instances of one pool: returns go to the front, takes and trims come from the back, so the
// first instance returned is the first handed out. A ring over one vector: steady use allocates nothing.
#include <cstddef>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/SceneObject.h"

namespace PelkFramework::Foundation {

class ParkedInstances {
 public:
  using Item = engine::Handle<engine::SceneObject>;

  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  void pushFront(Item item) {
    if (count_ == items_.size()) grow();
    head_ = (head_ + items_.size() - 1) % items_.size();
    items_[head_] = item;
    ++count_;
  }
  Item popBack() {
    const size_t at = (head_ + count_ - 1) % items_.size();
    Item item = items_[at];
    items_[at] = {};
    --count_;
    return item;
  }
  void clear() {
    for (auto& i : items_) i = {};
    head_ = count_ = 0;
  }

 private:
  void grow() {
    std::vector<Item> bigger(items_.empty() ? 8 : items_.size() * 2);
    for (size_t i = 0; i < count_; ++i) bigger[i] = items_[(head_ + i) % items_.size()];
    items_.swap(bigger);
    head_ = 0;
  }
  std::vector<Item> items_;
  size_t head_ = 0;
  size_t count_ = 0;
};

}  // namespace PelkFramework::Foundation
