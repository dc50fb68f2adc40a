/*
 * Acts as a platform object that a test scripts and then inspects. The platform calls go through
 * record, which notes them and may throw a scripted failure, before they return a flag or do
 * anything else. Both kinds of ad show share show, which takes the next script from its own queue
 * or else the default, and either posts a reply or parks the show in pending_ for answer.
 */
#include "device/GamePlayerDouble.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/time/Time.h"

namespace device {

namespace {
std::string replyText(const std::string& tag) {
  return nlohmann::ordered_json{{"tag", tag}}.dump();
}
std::string boolText(bool value) {
  return value ? "true" : "false";
}
}  // namespace

// Arguments are joined without quotes or escapes, so an argument with a comma looks like two; a
// call without arguments reads "GameQuit()".
std::string GamePlayerCall::text() const {
  return fmt::format("{}({})", method, fmt::join(args, ","));
}

// Scripts are used in the order queued, one per show.
void GamePlayerDouble::queueReward(AdOutcome outcome, double delaySeconds) {
  rewardQueue_.push_back({outcome, delaySeconds});
}

void GamePlayerDouble::queueInter(AdOutcome outcome, double delaySeconds) {
  interQueue_.push_back({outcome, delaySeconds});
}

// A second call for the same method replaces its message. The failure stays in force, and clear
// does not lift it.
void GamePlayerDouble::failOn(std::string method, std::string message) {
  failures_.insert_or_assign(std::move(method), std::move(message));
}

std::vector<std::string> GamePlayerDouble::texts() const {
  std::vector<std::string> out;
  out.reserve(calls_.size());
  for (const auto& call : calls_) out.push_back(call.text());
  return out;
}

// Returns copies in call order, so the result stays valid after clear or further calls.
std::vector<GamePlayerCall> GamePlayerDouble::callsTo(std::string_view method) const {
  std::vector<GamePlayerCall> out;
  for (const auto& call : calls_)
    if (call.method == method) out.push_back(call);
  return out;
}

// Later shows move down one place after an answer: with three pending, answering 0 turns the old 1
// into the new 0.
void GamePlayerDouble::answer(std::size_t index, bool success) {
  if (index >= pending_.size()) throw std::out_of_range("no pending show at that index");
  // Copied out because the erase would leave a reference pointing at another show or past the end.
  PendingShow show = pending_[index];
  pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(index));
  postReply(success ? show.okMethod : show.failMethod, replyText(show.tag));
}

// Flags, default scripts and failures set by failOn stay as they are, and replies already posted
// still arrive.
void GamePlayerDouble::clear() {
  calls_.clear();
  pending_.clear();
  rewardQueue_.clear();
  interQueue_.clear();
}

// Records first, so that a scripted failure still shows as an attempted call.
void GamePlayerDouble::record(std::string method, std::vector<std::string> args) {
  int64_t frame = engine::Time::frameCount();
  // The method name is copied, not moved, because the failure lookup below still needs it.
  calls_.push_back({method, std::move(args), frame});
  if (auto failure = failures_.find(method); failure != failures_.end())
    throw std::runtime_error(failure->second);
}

void GamePlayerDouble::show(std::string method, std::deque<AdScript>& queue, const AdScript& fallback,
                            const std::string& tag, const std::string& okMethod,
                            const std::string& failMethod) {
  // Comes first so that a scripted failure throws before a script is taken from the queue; that
  // script then serves the next show.
  record(method, {tag, okMethod, failMethod});
  // An untouched default is Manual, so an unscripted show waits in pending_ until the test answers
  // it.
  AdScript script = fallback;
  if (!queue.empty()) {
    script = queue.front();
    queue.pop_front();
  }
  switch (script.outcome) {
    case AdOutcome::Success:
      postReply(okMethod, replyText(tag), script.delaySeconds);
      break;
    case AdOutcome::Failure:
      postReply(failMethod, replyText(tag), script.delaySeconds);
      break;
    // Posts two separate replies with the same delay, which lets a test check that a reward is not
    // granted twice.
    case AdOutcome::Twice:
      postReply(okMethod, replyText(tag), script.delaySeconds);
      postReply(okMethod, replyText(tag), script.delaySeconds);
      break;
    // The script's delay plays no part here; the reply is posted when answer is called.
    case AdOutcome::Manual:
      pending_.push_back({std::move(method), tag, okMethod, failMethod});
      break;
    // The show is still recorded and its script used up, but nothing is sent.
    case AdOutcome::Never:
    default:
      break;
  }
}

void GamePlayerDouble::initTreskSDK(const std::string& activity, const std::string& options) {
  record("initTreskSDK", {activity, options});
}
void GamePlayerDouble::CloseOpenAd() {
  record("CloseOpenAd", {});
}
// Queries are recorded like actions, so they also appear in calls() and can be made to throw. The
// flag is read at the time of the call.
bool GamePlayerDouble::isTreskRewardLoaded() {
  record("isTreskRewardLoaded", {});
  return rewardLoaded;
}
void GamePlayerDouble::showTreskRewardAd(const std::string& tag, const std::string& okMethod,
                                         const std::string& failMethod) {
  show("showTreskRewardAd", rewardQueue_, rewardDefault, tag, okMethod, failMethod);
}
void GamePlayerDouble::TrackRewardButtonClick(const std::string& tag) {
  record("TrackRewardButtonClick", {tag});
}
bool GamePlayerDouble::isTreskInterLoaded() {
  record("isTreskInterLoaded", {});
  return interLoaded;
}
// Has its own queue and default, so scripts for reward ads do not affect these shows.
void GamePlayerDouble::showTreskInterAd(const std::string& tag, const std::string& okMethod,
                                        const std::string& failMethod) {
  show("showTreskInterAd", interQueue_, interDefault, tag, okMethod, failMethod);
}
void GamePlayerDouble::showTreskBannerAd() {
  record("showTreskBannerAd", {});
}
void GamePlayerDouble::hideTreskBannerAd() {
  record("hideTreskBannerAd", {});
}
void GamePlayerDouble::showComment() {
  record("showComment", {});
}
void GamePlayerDouble::GameQuit() {
  record("GameQuit", {});
}
// Returns whatever the test set in abTest, which starts as true, unlike the desktop player's
// option.
bool GamePlayerDouble::TreskABTest() {
  record("TreskABTest", {});
  return abTest;
}
void GamePlayerDouble::TAEventPropertie(const std::string& key, const std::string& jsonStr) {
  record("TAEventPropertie", {key, jsonStr});
}
// The flag is recorded as text, so a call reads "TreskAdjustEvent(abc,true)".
void GamePlayerDouble::TreskAdjustEvent(const std::string& token, bool isSetOrderId) {
  record("TreskAdjustEvent", {token, boolText(isSetOrderId)});
}
void GamePlayerDouble::TreskAnalyticsPurchaseSecondVerify(const std::string& number,
                                                          const std::string& currency,
                                                          const std::string& token,
                                                          const std::string& productId, int purchaseType,
                                                          const std::string& orderId) {
  // The token is kept here, unlike in the desktop events file, so a test can check each argument;
  // the purchase type is stored as its decimal digits.
  record("TreskAnalyticsPurchaseSecondVerify",
         {number, currency, token, productId, fmt::format("{}", purchaseType), orderId});
}
void GamePlayerDouble::TreskAboutFirebase(const std::string& category, const std::string& action,
                                          const std::string& label) {
  record("TreskAboutFirebase", {category, action, label});
}
bool GamePlayerDouble::isPrivacySettingsButtonEnabled() {
  record("isPrivacySettingsButtonEnabled", {});
  return privacyEnabled;
}
// Only recorded: no reply is posted, so a test that expects one sends it with deliver.
void GamePlayerDouble::PresentCMPForm() {
  record("PresentCMPForm", {});
}

}  // namespace device
