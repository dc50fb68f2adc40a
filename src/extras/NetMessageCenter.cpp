#include "extras/NetMessageCenter.h"

#include <exception>

#include "engine/core/Log.h"

namespace PelkFramework::NetWork {

void NetMessageCenter::Init() {
  std::scoped_lock lock(lock_);
  NetMessageQueue = std::make_unique<std::deque<NetMessageData>>();
}

bool NetMessageCenter::Enqueue(NetMessageData message) {
  std::scoped_lock lock(lock_);
  if (!NetMessageQueue) return false;
  NetMessageQueue->push_back(std::move(message));
  return true;
}

int NetMessageCenter::QueuedCount() const {
  std::scoped_lock lock(lock_);
  return NetMessageQueue ? static_cast<int>(NetMessageQueue->size()) : 0;
}

void NetMessageCenter::Update(float /*deltaTime*/) {
  for (int handled = 0; handled < perHandleCnt; ++handled) {
    NetMessageData message;
    {
      std::scoped_lock lock(lock_);
      if (!NetMessageQueue || NetMessageQueue->empty()) return;
      message = std::move(NetMessageQueue->front());
      NetMessageQueue->pop_front();
    }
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
  OnMessage = nullptr;
}

}  // namespace PelkFramework::NetWork
