#pragma once
// The localised text: shows the language text of the id in the TextInfo beside it, and takes the font
// and text of the current language whenever the language changes.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "ui/LanguageCtrl.h"
#include "ui/TextInfo.h"

class MyText : public engine::Text {
 public:
  // Takes the current font; unless the text info locks it, shows the text again; then runs the action.
  void SetFont();
  void ShowText();
  // Stored, run at once, and again after every font and text refresh.
  void SetFontAction(std::function<void()> onLangChanged);
  void SetText(int id);
  // The arguments are stored with the text info, not put into the shown text.
  void SetText(const std::string& arg0, std::optional<std::string> id);
  void SetText(const std::string& arg0, const std::string& arg1, std::optional<std::string> id);
  void SetText(const std::string& arg0, const std::string& arg1, const std::string& arg2,
               std::optional<std::string> id);
  // As SetText, without showing the text.
  void SetFormatText(const std::string& arg0, std::optional<std::string> id);
  void SetFormatText(const std::string& arg0, const std::string& arg1, std::optional<std::string> id);
  void Clear();

  // The text info beside this text, added when the object has none.
  TextInfo& Info();

 protected:
  void awake() override;
  void onEnable() override;
  void onDestroy() override;

 private:
  void StoreArguments(std::optional<std::string> id, const std::string& arg0, const std::string& arg1,
                      const std::string& arg2);

  std::function<void()> _onLangChanged;
  engine::Handle<TextInfo> _textInfo;
  std::optional<CurrentLanguageChage::Token> subscription_;
};
