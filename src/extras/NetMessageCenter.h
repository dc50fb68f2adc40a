#pragma once
// Received messages wait here until the main thread hands them to one handler, a few per frame.
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "core/Singleton.h"
#include "extras/NetConstants.h"

namespace PelkFramework::NetWork {

class NetMessageCenter : public ::Foundation::Singleton<NetMessageCenter> {
 public:
  using NetMessageAction = std::function<void(int protocol, const std::vector<uint8_t>& byteMsg)>;

  // Main thread. Until Init runs, enqueuing fails.
  void Init() override;
  void SetPerFrameHandleCnt(int value) { perHandleCnt = value; }
  int PerFrameHandleCnt() const { return perHandleCnt; }
  // Hands at most perHandleCnt messages to OnMessage in arrival order. The queue is tested and popped
  // under its lock; the handler runs outside it, so a slow handler never holds up the receiver. A
  // handler's exception is logged and the next message goes on.
  void Update(float deltaTime);
  void Dispose();

  // Any thread: false when the queue has not been made (Init) or was disposed.
  bool Enqueue(NetMessageData message);
  int QueuedCount() const;

  NetMessageAction OnMessage;
  float TimeSinceUpdate = 0.f;

 private:
  mutable std::mutex lock_;
  std::unique_ptr<std::deque<NetMessageData>> NetMessageQueue;
  int perHandleCnt = 3;
};

}  // namespace PelkFramework::NetWork
