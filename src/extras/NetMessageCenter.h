#pragma once
// Received messages wait here until the main thread hands them to one handler, a few per frame.
#include <cstddef>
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

  enum class EnqueueResult { Queued, NoQueue, Full };
  // Any thread: NoQueue when the queue has not been made (Init) or was disposed; Full, and nothing
  // queued, when the message would pass either limit.
  EnqueueResult Enqueue(NetMessageData message);
  int QueuedCount() const;
  // A peer faster than the main thread's few messages a frame must not fill memory: past these the
  // receiver closes the connection.
  void SetQueueLimits(int maxMessages, size_t maxBytes);
  int MaxQueuedMessages() const;
  size_t MaxQueuedBytes() const;
  static constexpr int kDefaultMaxQueuedMessages = 10000;
  static constexpr size_t kDefaultMaxQueuedBytes = 64 * 1024 * 1024;

  NetMessageAction OnMessage;
  float TimeSinceUpdate = 0.f;

 private:
  mutable std::mutex lock_;
  std::unique_ptr<std::deque<NetMessageData>> NetMessageQueue;
  size_t queuedBytes_ = 0;  // payloads, plus a message's own record
  int maxMessages_ = kDefaultMaxQueuedMessages;
  size_t maxBytes_ = kDefaultMaxQueuedBytes;
  int perHandleCnt = 3;
};

}  // namespace PelkFramework::NetWork
