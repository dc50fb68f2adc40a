#pragma once
// The language table and the current language: texts by id, the font that suits the language, and the
// event that tells every localised text to refresh.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/app/Application.h"
#include "engine/asset/Font.h"
#include "engine/core/Handle.h"
#include "ui/Language.h"
#include "ui/LanguageData.h"

// A parameterless event. Subscriptions are removed by the token Add returns; a subscriber that is an
// engine object is skipped once it has been destroyed.
class CurrentLanguageChage {
 public:
  using Token = std::uint64_t;
  Token Add(std::function<void()> handler, engine::Handle<engine::Object> owner = {});
  void Remove(Token token);
  // Walks the subscribers as they were when the call began.
  void Invoke();
  std::size_t Count() const { return handlers_.size(); }

 private:
  struct Entry {
    Token token;
    std::shared_ptr<const std::function<void()>> handler;
    engine::Handle<engine::Object> owner;
  };
  std::vector<Entry> handlers_;
  Token next_ = 1;
};

class LanguageCtrl : public Foundation::MonoSingleton<LanguageCtrl> {
 public:
  static constexpr std::string_view kTablePath = "JsonData/LanguageData";
  static constexpr std::string_view kGeneralFontPath = "Fonts/Alibaba";
  static constexpr std::string_view kJapaneseFontPath = "Fonts/MinJap";
  static constexpr std::string_view kThaiFontPath = "Fonts/NotoSerifThai-Bold";

  // ReadFile, then the device's language, then the font. A missing or malformed table throws
  // TableLoadError, which stops the start-up like any other table.
  void Init();
  void ReadFile();
  // The device's system language becomes the current language.
  void SetLanguage();

  Language GetLanguage() const { return _language; }
  // Stores the language, chooses its font, then raises the change event.
  void SetLanguage(Language language);

  // The text in the current language's column; the empty text (and an error) for an unknown id.
  std::string GetLanguageById(int id);
  // The id as decimal text; an empty id logs an error and gives the empty text.
  std::string GetLanguageById(std::string_view id);
  void SetApplicationFont();

  const std::shared_ptr<engine::Font>& CurrentFont() const { return m_currentFont; }
  bool HasText(int id) const { return _languageDic.contains(id); }

  static Language FromSystemLanguage(engine::SystemLanguage device);
  // The table column that a language reads; languages without a column read English.
  static const std::string& Column(const LanguageData& row, Language language);

  CurrentLanguageChage CurrentLanguageChageEvent;

 private:
  std::shared_ptr<engine::Font> FontFor(Language language) const;

  Language _language = Language::Chinese;
  std::map<int, LanguageData> _languageDic;
  std::shared_ptr<engine::Font> m_currentFont;
  std::shared_ptr<engine::Font> _generalFont;
  std::shared_ptr<engine::Font> _japaneseFont;
  std::shared_ptr<engine::Font> _thaiFont;
};
