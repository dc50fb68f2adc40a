#pragma once
// The room of a per-frame snapshot list, kept from one frame to the next so a warm frame allocates
// nothing. take() hands out the kept room, empty; give() puts a list's room back. A nested take() (a
// snapshot taken while another is being walked) gets a fresh list, so the two never share storage.
#include <utility>
#include <vector>

namespace engine {

template <class T>
class ReusedBuffer {
 public:
  std::vector<T> take() {
    std::vector<T> list = std::move(spare_);
    list.clear();
    return list;
  }
  void give(std::vector<T>&& list) {
    list.clear();
    spare_ = std::move(list);
  }

 private:
  std::vector<T> spare_;
};

}  // namespace engine
