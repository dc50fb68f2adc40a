#pragma once
// A choice of one option by index. The caption text shows the chosen option's text. value is kept inside
// the options (0 when there are none); onValueChanged(int) is raised on a change only. The pop-up list is
// drawing, which the headless stand-in leaves out: choices come from code or a template.
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Dropdown : public Selectable {
 public:
  UiEvent<int> onValueChanged;

  const std::vector<std::string>& options() const { return options_; }
  // Keeps the value when it still names an option, else the last one.
  void setOptions(std::vector<std::string> options);
  void addOptions(const std::vector<std::string>& options);
  void clearOptions();
  int value() const { return value_; }
  void setValue(int v) { set(v, true); }
  void setValueWithoutNotify(int v) { set(v, false); }
  Text* captionText() const { return captionText_.get(); }
  void setCaptionText(Text* text);
  // Shows the chosen option again (after the options were edited in place).
  void refreshShownValue();

  static void Bind(Binder<Dropdown>& b);

 protected:
  void onEnable() override;

 private:
  int clamped(int v) const;
  void set(int v, bool notify);

  std::vector<std::string> options_;
  int value_ = 0;
  Handle<Text> captionText_;
};

}  // namespace engine
