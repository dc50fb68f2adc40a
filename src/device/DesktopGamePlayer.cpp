/*
 * Stands in for the phone's platform on a desktop. Ad shows are answered through postReply with
 * the tag they were given, while each analytics or attribution report becomes one JSON object that
 * append adds to the events file. The "method" field comes first in each line and tells the kinds
 * of report apart.
 */
#include "device/DesktopGamePlayer.h"

#include <fmt/format.h>

#include <filesystem>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/save/FileWrites.h"

namespace device {

namespace {
// The reply carries the show's tag back, so tag bonus gives {"tag":"bonus"}.
std::string adReplyText(const std::string& tag) {
  return nlohmann::ordered_json{{"tag", tag}}.dump();
}
}  // namespace

// The fail method is left unnamed because a desktop show has no failing path; the ok reply waits
// for adDelaySeconds.
void DesktopGamePlayer::showTreskRewardAd(const std::string& tag, const std::string& okMethod,
                                          const std::string&) {
  postReply(okMethod, adReplyText(tag), options_.adDelaySeconds);
}

void DesktopGamePlayer::showTreskInterAd(const std::string& tag, const std::string& okMethod,
                                         const std::string&) {
  postReply(okMethod, adReplyText(tag), options_.adDelaySeconds);
}

void DesktopGamePlayer::GameQuit() {
  engine::Application::quit();
}

void DesktopGamePlayer::TAEventPropertie(const std::string& key, const std::string& jsonStr) {
  append({{"method", "TAEventPropertie"}, {"key", key}, {"json", jsonStr}});
}

void DesktopGamePlayer::TreskAdjustEvent(const std::string& token, bool isSetOrderId) {
  append({{"method", "TreskAdjustEvent"}, {"token", token}, {"isSetOrderId", isSetOrderId}});
}

void DesktopGamePlayer::TreskAnalyticsPurchaseSecondVerify(const std::string& number,
                                                           const std::string& currency, const std::string&,
                                                           const std::string& productId, int purchaseType,
                                                           const std::string& orderId) {
  // The purchase token is a credential: it stays out of the file.
  append({{"method", "TreskAnalyticsPurchaseSecondVerify"},
          {"number", number},
          {"currency", currency},
          {"productId", productId},
          {"purchaseType", purchaseType},
          {"orderId", orderId}});
}

void DesktopGamePlayer::TreskAboutFirebase(const std::string& category, const std::string& action,
                                           const std::string& label) {
  append({{"method", "TreskAboutFirebase"}, {"category", category}, {"action", action}, {"label", label}});
}

// A path in the options wins; otherwise the file sits in the application's data folder. It is
// worked out again for each report.
std::string DesktopGamePlayer::eventsFile() const {
  if (!options_.eventsFile.empty()) return options_.eventsFile;
  return (std::filesystem::path(engine::Application::persistentDataPath()) / "platform_events.jsonl")
      .string();
}

void DesktopGamePlayer::append(const nlohmann::ordered_json& line) const {
  const std::string path = eventsFile();
  std::error_code ignored;
  // The error_code form does not throw, and its result is not looked at: a file that then cannot
  // be written is reported by the append below.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  // Invalid UTF-8 from outside text is replaced rather than thrown on.
  const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
  std::string error;
  // A failed write costs only this one line and a warning, so reporting does not stop the game.
  if (!engine::appendToFile(path, text, error))
    engine::Log::warning(fmt::format("platform events file {} not written: {}", path, error), "device");
}

}  // namespace device
