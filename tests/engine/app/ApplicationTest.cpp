/*
 * Checks how a locale string or the process environment turns into a system language, and where
 * persistent data goes by default. The environment tests change process-wide variables, so each
 * saves the old value first and puts it back at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/app/Application.h"

using engine::languageFromLocale;
using engine::SystemLanguage;

TEST(Application, LanguageFromLocale) {
  struct Case {
    const char* locale;
    SystemLanguage expected;
  };
  // The region picks the Chinese script, the encoding suffix is optional, and "C", an empty string
  // or an unknown language falls back to English.
  const Case cases[] = {
      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
      {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
      {"zh_HK", SystemLanguage::ChineseTraditional},
      {"ja_JP.UTF-8", SystemLanguage::Japanese},
      {"pt_BR", SystemLanguage::Portuguese},
      {"en_US.UTF-8", SystemLanguage::English},
      {"C", SystemLanguage::English},
      {"", SystemLanguage::English},
      {"xx_YY", SystemLanguage::English},
  };
  for (const auto& c : cases) EXPECT_EQ(languageFromLocale(c.locale), c.expected) << c.locale;
}

TEST(Application, LcAllWinsOverLang) {
  const char* oldAll = std::getenv("LC_ALL");
  const char* oldLang = std::getenv("LANG");
  // A later setenv may invalidate what getenv returned, so the text is copied now; afterwards the
  // pointers only tell whether the variable was set.
  std::string savedAll = oldAll ? oldAll : "";
  std::string savedLang = oldLang ? oldLang : "";
  setenv("LANG", "fr_FR.UTF-8", 1);
  unsetenv("LC_ALL");
  EXPECT_EQ(engine::languageFromEnvironment(), SystemLanguage::French);
  setenv("LC_ALL", "ko_KR.UTF-8", 1);
  EXPECT_EQ(engine::languageFromEnvironment(), SystemLanguage::Korean);
  oldAll ? setenv("LC_ALL", savedAll.c_str(), 1) : unsetenv("LC_ALL");
  oldLang ? setenv("LANG", savedLang.c_str(), 1) : unsetenv("LANG");
}

TEST(Application, DefaultDataPathFollowsXdg) {
  const char* old = std::getenv("XDG_DATA_HOME");
  std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
  EXPECT_EQ(engine::defaultPersistentDataPath(), "/tmp/xdg/quarnfell");
  unsetenv("XDG_DATA_HOME");
  // The start of this path depends on the machine.
  EXPECT_NE(engine::defaultPersistentDataPath().find("/.local/share/quarnfell"), std::string::npos);
  if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
}
