#pragma once
// What the desktop store and the test double share: the handlers and the delivery of events at the next
// frame begin, so that no event ever runs inside the call that caused it.
#include <functional>
#include <memory>
#include <utility>

#include "device/StoreClient.h"

namespace device {

class StoreClientBase : public StoreClient, public std::enable_shared_from_this<StoreClientBase> {
 public:
  void subscribe(StoreEvents events) override { events_ = std::move(events); }

 protected:
  // Runs fn(events) at the next frame begin with the handlers of that moment; dropped when the client
  // has gone by then.
  void post(std::function<void(const StoreEvents&)> fn);

  StoreEvents events_;
};

}  // namespace device
