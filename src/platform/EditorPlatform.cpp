/*
 * Answers an ad request that carries a callback with success inside the call itself, before the
 * show returns, and writes analytics text to the log.
 */
#include "platform/EditorPlatform.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"

void EditorPlatform::initSDK() {
  engine::Log::info("EditorPlatform initSDK");
}

void EditorPlatform::showInterAd(ResultCallback actionCallBack) {
  if (actionCallBack) actionCallBack(true);
}

void EditorPlatform::showRewardedVideo(const std::string&, ResultCallback actionCallBack) {
  if (actionCallBack) actionCallBack(true);
}

void EditorPlatform::GameQuit() {
  engine::Application::quit();
}

void EditorPlatform::TAEventPropertie(const std::string&, const std::string& jsonStr) {
  engine::Log::info("EditorPlatform EventPropertie:" + jsonStr);
}

// Turned into JSON text first, so both overloads log through the string one.
void EditorPlatform::TAEventPropertie(const std::string& key, const Properties& dic) {
  TAEventPropertie(key, PropertiesJson(dic));
}
