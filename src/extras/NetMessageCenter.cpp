/*
 * A bounded queue between the receiving thread and the main thread. Enqueue charges each message
 * against a count limit and a byte limit, and Update takes messages off, gives the bytes back and
 * calls the handler. One mutex guards the queue, its byte total and the limits; the handler and
 * the per-frame count are outside it.
 */
#include "extras/NetMessageCenter.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

namespace PelkFramework::NetWork {

namespace {

// An empty message still costs its record, so a flood of empty frames counts too.
size_t CostOf(const NetMessageData& message) {
  return sizeof(NetMessageData) + message.eventData.size();
}

}  // namespace

void NetMessageCenter::Init() {
  std::scoped_lock lock(lock_);
  NetMessageQueue = std::make_unique<std::deque<NetMessageData>>();
  // Init replaces the queue, so the byte total must restart with it.
  queuedBytes_ = 0;
}

NetMessageCenter::EnqueueResult NetMessageCenter::Enqueue(NetMessageData message) {
  std::scoped_lock lock(lock_);
  if (!NetMessageQueue) return EnqueueResult::NoQueue;
  const size_t cost = CostOf(message);
  // Compares with the room left rather than adding, which could overflow: with a limit of 100 and
  // 90 queued, a cost of 20 exceeds 10 and is Full. The min stops the unsigned subtraction
  // wrapping after the limit is lowered below what is queued.
  if (static_cast<int>(NetMessageQueue->size()) >= maxMessages_ ||
      cost > maxBytes_ - std::min(maxBytes_, queuedBytes_))
    return EnqueueResult::Full;
  queuedBytes_ += cost;
  NetMessageQueue->push_back(std::move(message));
  return EnqueueResult::Queued;
}

void NetMessageCenter::SetQueueLimits(int maxMessages, size_t maxBytes) {
  std::scoped_lock lock(lock_);
  maxMessages_ = maxMessages;
  maxBytes_ = maxBytes;
}

int NetMessageCenter::MaxQueuedMessages() const {
  std::scoped_lock lock(lock_);
  return maxMessages_;
}

size_t NetMessageCenter::MaxQueuedBytes() const {
  std::scoped_lock lock(lock_);
  return maxBytes_;
}

int NetMessageCenter::QueuedCount() const {
  std::scoped_lock lock(lock_);
  return NetMessageQueue ? static_cast<int>(NetMessageQueue->size()) : 0;
}

void NetMessageCenter::Update(float /*deltaTime*/) {
  // With the default of 3, ten waiting messages take four frames.
  for (int handled = 0; handled < perHandleCnt; ++handled) {
    NetMessageData message;
    {
      std::scoped_lock lock(lock_);
      if (!NetMessageQueue || NetMessageQueue->empty()) return;
      message = std::move(NetMessageQueue->front());
      NetMessageQueue->pop_front();
      // Measured on the moved-out message, whose payload is intact, so it matches the charge made
      // in Enqueue.
      queuedBytes_ -= std::min(queuedBytes_, CostOf(message));
    }
    // Without a handler the message is dropped but still uses up one of the frame's turns.
    if (!OnMessage) continue;
    try {
      OnMessage(message.protocol, message.eventData);
    } catch (const std::exception& e) {
      engine::Log::error(std::string("try to handle message error!") + e.what(), "game");
    } catch (...) {
      engine::Log::error("try to handle message error!unknown exception", "game");
    }
  }
}

void NetMessageCenter::Dispose() {
  std::scoped_lock lock(lock_);
  if (NetMessageQueue) NetMessageQueue->clear();
  NetMessageQueue.reset();
  queuedBytes_ = 0;
  OnMessage = nullptr;
}

}  // namespace PelkFramework::NetWork
