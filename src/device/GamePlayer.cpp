/*
 * Holds the one installed platform object and carries replies back to the game. postReply queues a
 * reply on the main thread, through sendWhenDue if it is delayed, and sendToReplyObject finally
 * delivers it as a message.
 */
#include "device/GamePlayer.h"

#include <fmt/format.h>

#include <any>

#include "device/DesktopGamePlayer.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/StaticReset.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace device {

namespace {

// The reset hook is registered once, on first use, and puts a new desktop player in place of
// whatever setGamePlayer installed.
std::shared_ptr<GamePlayer>& installed() {
  static std::shared_ptr<GamePlayer> player = [] {
    engine::StaticReset::add(&player, [] { player = std::make_shared<DesktopGamePlayer>(); });
    return std::make_shared<DesktopGamePlayer>();
  }();
  return player;
}

void sendToReplyObject(const std::string& method, const std::string& text) {
  // Looked up at delivery, not when the reply is posted, so the object may appear in between.
  engine::SceneObject* target = engine::SceneObject::find(kReplyObject);
  if (!target) {
    engine::Log::warning(fmt::format("platform reply {} dropped: no {} object", method, kReplyObject),
                         "device");
    return;
  }
  target->sendMessage(method, std::any(text));
}

// Re-posts itself every frame until the real-time clock reaches dueAt.
void sendWhenDue(std::string method, std::string text, double dueAt) {
  // The lambda is mutable so that the strings can be moved on into the next post.
  engine::MainThreadQueue::post([method = std::move(method), text = std::move(text), dueAt]() mutable {
    if (engine::Time::realtimeAsDouble() < dueAt) {
      sendWhenDue(std::move(method), std::move(text), dueAt);
      return;
    }
    sendToReplyObject(method, text);
  });
}

}  // namespace

// Presence is asked again on each call, so the result can change while the same object stays
// installed.
std::shared_ptr<GamePlayer> gamePlayer() {
  const std::shared_ptr<GamePlayer>& player = installed();
  return player && player->present() ? player : nullptr;
}

void setGamePlayer(std::shared_ptr<GamePlayer> player) {
  installed() = std::move(player);
}

void postReply(std::string method, std::string text, double delaySeconds) {
  if (delaySeconds > 0.0) {
    // A 0.5 second delay asked at 10.0 is due at 10.5 and goes out on the first frame at or after
    // that.
    sendWhenDue(std::move(method), std::move(text), engine::Time::realtimeAsDouble() + delaySeconds);
    return;
  }
  engine::MainThreadQueue::post(
      [method = std::move(method), text = std::move(text)] { sendToReplyObject(method, text); });
}

}  // namespace device
