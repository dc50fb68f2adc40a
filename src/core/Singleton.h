#pragma once
// A plain manager made on the first read of its instance and kept for the run.
#include <memory>
#include <string>

#include "core/SingletonException.h"
#include "core/TypeName.h"
#include "engine/core/StaticReset.h"

namespace Foundation {

template <class T>
class Singleton {
 public:
  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;
  virtual ~Singleton() = default;

  // Never null.
  static T* Instance() {
    auto& slot = Slot();
    if (!slot) slot.reset(new T());
    return slot.get();
  }
  // The next read makes a new T.
  static void Release() { Slot().reset(); }

  // Not called by Instance(): whoever needs the data loaded calls it once after the first read.
  virtual void Init() {}

 protected:
  // During the first read the slot is still empty while T is being made, so only a second T fails.
  Singleton() {
    if (Slot()) {
      throw SingletonException("This " + std::string(TypeName<T>::full) +
                               " Singleton Instance is not null !!!");
    }
  }

 private:
  static std::unique_ptr<T>& Slot() {
    static std::unique_ptr<T> slot;
    static const bool registered = (engine::StaticReset::add(&slot, [] { Release(); }), true);
    (void)registered;
    return slot;
  }
};

}  // namespace Foundation
