#include "engine/ui/Dropdown.h"

#include <algorithm>

namespace engine {

int Dropdown::clamped(int v) const {
  return options_.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::set(int v, bool notify) {
  int next = clamped(v);
  if (next == value_) return;
  value_ = next;
  refreshShownValue();
  if (notify) onValueChanged.invoke(value_);
}

void Dropdown::setOptions(std::vector<std::string> options) {
  options_ = std::move(options);
  set(value_, true);
  refreshShownValue();
}

void Dropdown::addOptions(const std::vector<std::string>& options) {
  options_.insert(options_.end(), options.begin(), options.end());
  refreshShownValue();
}

void Dropdown::clearOptions() {
  setOptions({});
}

void Dropdown::setCaptionText(Text* text) {
  captionText_ = Handle<Text>(text);
  refreshShownValue();
}

void Dropdown::refreshShownValue() {
  Text* caption = captionText_.get();
  if (!caption) return;
  bool chosen = value_ >= 0 && value_ < static_cast<int>(options_.size());
  caption->setText(chosen ? options_[static_cast<size_t>(value_)] : std::string());
}

void Dropdown::onEnable() {
  Selectable::onEnable();
  value_ = clamped(value_);
  refreshShownValue();
}

void Dropdown::Bind(Binder<Dropdown>& b) {
  b.field("options", &Dropdown::options_)
      .field("value", &Dropdown::value_)
      .field("captionText", &Dropdown::captionText_)
      .field("onValueChanged", &Dropdown::onValueChanged);
}

}  // namespace engine
