/*
 * Loads the language table and three fonts, tracks the current language and serves texts by id.
 * Init reads the table, takes over the device's language and picks the font. A language change
 * stores the language and its font before it invokes the subscribers, so a handler that asks for a
 * text or the font gets the new one. A lookup finds the row by id and the column by the current
 * language.
 */
#include "ui/LanguageCtrl.h"

#include <algorithm>
#include <exception>

#include "core/AssetLoader.h"
#include "core/FullSerializerAPI.h"
#include "core/LogUtility.h"
#include "core/RecordReader.h"
#include "data/tables/TableLoadError.h"
#include "data/tables/TableSource.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/text/Parse.h"

CurrentLanguageChage::Token CurrentLanguageChage::Add(std::function<void()> handler,
                                                      engine::Handle<engine::Object> owner) {
  const Token token = next_++;
  // The function sits behind a shared pointer so that the snapshot in Invoke shares it instead of
  // copying it, and so that it outlives its own removal while it is running.
  handlers_.push_back({token, std::make_shared<const std::function<void()>>(std::move(handler)), owner});
  return token;
}

void CurrentLanguageChage::Remove(Token token) {
  std::erase_if(handlers_, [token](const Entry& e) { return e.token == token; });
}

void CurrentLanguageChage::Invoke() {
  // Handlers may call Add or Remove; the copy keeps the walk valid. A handler removed during the
  // walk is still called this time.
  const std::vector<Entry> snapshot = handlers_;
  for (const Entry& entry : snapshot) {
    // An empty owner means that none was given, so the handler runs; an owner that was given but
    // no longer resolves means a destroyed subscriber.
    if (!entry.owner.empty() && !entry.owner.get()) continue;
    if (*entry.handler) (*entry.handler)();
  }
}

void LanguageCtrl::Init() {
  ReadFile();
  SetLanguage();
  SetApplicationFont();
}

void LanguageCtrl::ReadFile() {
  const std::string path(kTablePath);
  auto text = TableSource::Load(path);
  if (!text) throw TableLoadError(path, "the table file is missing");
  std::vector<std::shared_ptr<LanguageData>> rows;
  try {
    rows = ReadTable<LanguageData>(FullSerializerAPI::ReadTable(*text), path);
  } catch (const TableLoadError&) {
    // Passed on unchanged; other standard exceptions are wrapped below with the path, so a failed
    // parse also reaches the caller as a TableLoadError.
    throw;
  } catch (const std::exception& e) {
    throw TableLoadError(path, e.what());
  }
  // Cleared only once the new rows are parsed, so a failed reload leaves the earlier texts in
  // place.
  _languageDic.clear();
  // emplace does not overwrite: of two rows with the same Id, the first one stays.
  for (const auto& row : rows) _languageDic.emplace(row->Id, *row);
  SetLanguage(_language);  // the texts are there now; the fonts not yet
  // The current font was chosen before these loads. SetApplicationFont or SetLanguage has to run
  // afterwards to pick up the new pointers, as Init does.
  _generalFont = Foundation::AssetLoader::Load<engine::Font>(kGeneralFontPath);
  _japaneseFont = Foundation::AssetLoader::Load<engine::Font>(kJapaneseFontPath);
  _thaiFont = Foundation::AssetLoader::Load<engine::Font>(kThaiFontPath);
}

void LanguageCtrl::SetLanguage() {
  SetLanguage(FromSystemLanguage(engine::Application::systemLanguage()));
}

void LanguageCtrl::SetLanguage(Language language) {
  _language = language;
  SetApplicationFont();
  CurrentLanguageChageEvent.Invoke();
}

std::string LanguageCtrl::GetLanguageById(int id) {
  auto it = _languageDic.find(id);
  if (it == _languageDic.end()) {
    Foundation::LogUtility::LogError(engine::text::format("语言表没有{0}编号", id));
    return {};
  }
  engine::Log::info("---" + engine::enumToString(_language));
  return Column(it->second, _language);
}

std::string LanguageCtrl::GetLanguageById(std::string_view id) {
  if (id.empty()) {
    Foundation::LogUtility::LogError("多语言id为空");
    return {};
  }
  auto number = engine::text::parseInt32(id);
  if (!number) {
    // Ids are decimal; anything else is a miss like an unknown number.
    Foundation::LogUtility::LogError(engine::text::format("语言表没有{0}编号", std::string(id)));
    return {};
  }
  // From here the number takes the same path as an int id, including the error for an id the table
  // lacks.
  return GetLanguageById(*number);
}

void LanguageCtrl::SetApplicationFont() {
  m_currentFont = FontFor(_language);
}

std::shared_ptr<engine::Font> LanguageCtrl::FontFor(Language language) const {
  switch (language) {
    case Language::Thai:
      return _thaiFont;
    case Language::Japanese:
      return _japaneseFont;
    default:
      return _generalFont;
  }
}

Language LanguageCtrl::FromSystemLanguage(engine::SystemLanguage device) {
  using engine::SystemLanguage;
  switch (device) {
    case SystemLanguage::Arabic:
      return Language::Arabic;
    case SystemLanguage::Chinese:
      return Language::Chinese;
    case SystemLanguage::ChineseSimplified:
      return Language::ChineseSimplified;
    case SystemLanguage::ChineseTraditional:
      return Language::ChineseTraditional;
    case SystemLanguage::Danish:
      return Language::Danish;
    case SystemLanguage::French:
      return Language::French;
    case SystemLanguage::German:
      return Language::German;
    case SystemLanguage::Indonesian:
      return Language::Indonesian;
    case SystemLanguage::Japanese:
      return Language::Japanese;
    case SystemLanguage::Korean:
      return Language::Korean;
    case SystemLanguage::Portuguese:
      return Language::Portuguese;
    case SystemLanguage::Russian:
      return Language::Russian;
    case SystemLanguage::Swedish:
      return Language::Swedish;
    case SystemLanguage::Thai:
      return Language::Thai;
    // Device languages with no counterpart in Language start in English.
    default:
      return Language::English;
  }
}

const std::string& LanguageCtrl::Column(const LanguageData& row, Language language) {
  switch (language) {
    case Language::Chinese:
      return row.Chinese;
    case Language::ChineseSimplified:
      return row.ChineseSimplified;
    case Language::ChineseTraditional:
      return row.ChineseTraditional;
    case Language::Japanese:
      return row.Japanese;
    case Language::German:
      return row.German;
    case Language::Korean:
      return row.Korean;
    case Language::Portuguese:
      return row.Portuguese;
    case Language::French:
      return row.French;
    case Language::Indonesian:
      return row.Indonesian;
    // Reached by English itself and by Swedish, Danish, Thai, Arabic and Russian, for which
    // LanguageData has no column.
    default:
      return row.English;
  }
}
