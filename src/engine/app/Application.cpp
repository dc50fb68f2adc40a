/*
 * Answers questions about the running program: its paths, platform, language, network and quit
 * state. Application calls look up Engine::current() afresh and pass through to it, except
 * onLogMessage, which goes straight to Log. Without an engine the getters give fixed or
 * environment defaults, and the setters, quit, pause and focus do nothing. The Engine constructor
 * draws on the same environment helpers when its config leaves a value out.
 */
#include "engine/app/Application.h"

#include <cstdlib>

#include "engine/app/Engine.h"

namespace engine {

namespace {

struct LanguageCode {
  std::string_view code;
  SystemLanguage language;
};

constexpr LanguageCode kLanguages[] = {
    {"ar", SystemLanguage::Arabic},   {"da", SystemLanguage::Danish},  {"de", SystemLanguage::German},
    {"en", SystemLanguage::English},  {"fr", SystemLanguage::French},  {"id", SystemLanguage::Indonesian},
    {"ja", SystemLanguage::Japanese}, {"ko", SystemLanguage::Korean},  {"pt", SystemLanguage::Portuguese},
    {"ru", SystemLanguage::Russian},  {"sv", SystemLanguage::Swedish}, {"th", SystemLanguage::Thai},
};

// getenv gives null for an unset variable, which a string_view must not be built from, so unset
// and empty look the same to callers.
std::string_view envOrEmpty(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string_view(v) : std::string_view{};
}

}  // namespace

SystemLanguage languageFromLocale(std::string_view locale) {
  // Everything before the first separator is the language: "pt_BR.UTF-8" gives "pt". With no
  // separator, npos makes the whole text the code.
  std::string_view code = locale.substr(0, locale.find_first_of("_.@-"));
  if (code == "zh") {
    // The region is the two characters after "zh_": "zh_TW" gives "TW" and so Traditional. Plain
    // "zh" has none and ends as Simplified; the size test keeps substr from throwing past the end.
    std::string_view region = locale.size() > 3 ? locale.substr(3, 2) : std::string_view{};
    bool traditional = region == "TW" || region == "HK" || region == "MO";
    return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
  }
  for (const auto& l : kLanguages) {
    if (l.code == code) return l.language;
  }
  return SystemLanguage::English;
}

SystemLanguage languageFromEnvironment() {
  std::string_view locale = envOrEmpty("LC_ALL");
  // An LC_ALL that is set but empty also falls through to LANG.
  if (locale.empty()) locale = envOrEmpty("LANG");
  return languageFromLocale(locale);
}

std::string defaultPersistentDataPath() {
  std::string_view xdg = envOrEmpty("XDG_DATA_HOME");
  if (!xdg.empty()) return std::string(xdg) + "/quarnfell";
  // Without HOME the path starts at the current folder.
  std::string_view home = envOrEmpty("HOME");
  return std::string(home.empty() ? "." : home) + "/.local/share/quarnfell";
}

std::string Application::persistentDataPath() {
  Engine* e = Engine::current();
  return e ? e->dataPath() : defaultPersistentDataPath();
}

std::string Application::streamingAssetsPath() {
  Engine* e = Engine::current();
  return (e ? e->config().assetsRoot : std::string("assets")) + "/StreamingAssets";
}

RuntimePlatform Application::platform() {
  Engine* e = Engine::current();
  return e ? e->platform() : RuntimePlatform::LinuxPlayer;
}

void Application::setPlatform(RuntimePlatform platform) {
  if (Engine* e = Engine::current()) e->setPlatform(platform);
}

NetworkReachability Application::internetReachability() {
  Engine* e = Engine::current();
  return e ? e->reachability() : NetworkReachability::ReachableViaLocalArea;
}

void Application::setInternetReachability(NetworkReachability reachability) {
  if (Engine* e = Engine::current()) e->setReachability(reachability);
}

SystemLanguage Application::systemLanguage() {
  Engine* e = Engine::current();
  return e ? e->language() : languageFromEnvironment();
}

void Application::setSystemLanguage(SystemLanguage language) {
  if (Engine* e = Engine::current()) e->setLanguage(language);
}

bool Application::isPlaying() {
  Engine* e = Engine::current();
  return e && e->isPlaying();
}

void Application::quit() {
  if (Engine* e = Engine::current()) e->requestQuit();
}

bool Application::quitRequested() {
  Engine* e = Engine::current();
  return e && e->quitRequested();
}

void Application::setPaused(bool paused) {
  if (Engine* e = Engine::current()) e->setPaused(paused);
}

void Application::setFocus(bool focused) {
  if (Engine* e = Engine::current()) e->setFocus(focused);
}

ScopedHook Application::onLogMessage(std::function<void(const LogEntry&)> handler) {
  return Log::addHandler(std::move(handler));
}

}  // namespace engine
