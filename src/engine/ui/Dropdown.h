#pragma once
// A choice of one option by index. The caption text (and caption image) show the chosen option; value is
// kept inside the options (0 when there are none); onValueChanged(int) is raised on a change only.
//
// A tap (or Submit) opens the pop-up list: a copy of the inactive `template` child, moved to the top of
// the root canvas, holding one copy of the template's item (its first Toggle) per option, stacked down by
// the item's height, each showing the option through `itemText` / `itemImage` (the template's own ones)
// and checked when chosen. A full-screen blocker under the list closes it; a tap on an item chooses it
// and closes the list, as do Cancel and the dropdown leaving the hierarchy.
#include <memory>
#include <string>
#include <vector>

#include "engine/asset/Sprite.h"
#include "engine/template/FieldCodec.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Dropdown : public Selectable, public PointerClickHandler, public SubmitHandler, public CancelHandler {
 public:
  struct OptionData {
    std::string text;
    std::shared_ptr<Sprite> image;
  };

  UiEvent<int> onValueChanged;

  const std::vector<OptionData>& options() const { return options_; }
  // Keeps the value when it still names an option, else the last one.
  void setOptionData(std::vector<OptionData> options);
  void setOptions(const std::vector<std::string>& texts);
  void addOptionData(const std::vector<OptionData>& options);
  void addOptions(const std::vector<std::string>& texts);
  void clearOptions();
  int value() const { return value_; }
  void setValue(int v) { set(v, true); }
  void setValueWithoutNotify(int v) { set(v, false); }
  Text* captionText() const { return captionText_.get(); }
  void setCaptionText(Text* text);
  Image* captionImage() const { return captionImage_.get(); }
  void setCaptionImage(Image* image);
  // Shows the chosen option again (after the options were edited in place).
  void refreshShownValue();

  RectTransform* templateRect() const { return template_.get(); }
  void setTemplate(RectTransform* rect) { template_ = Handle<RectTransform>(rect); }
  void setItemText(Text* text) { itemText_ = Handle<Text>(text); }
  void setItemImage(Image* image) { itemImage_ = Handle<Image>(image); }

  void show();
  void hide();
  bool isExpanded() const { return static_cast<bool>(list_); }
  // The open list's root (null while closed).
  SceneObject* list() const { return list_.get(); }

  void onPointerClick(PointerEventData& e) override;
  void onSubmit(BaseEventData& e) override;
  void onCancel(BaseEventData& e) override;

  static void Bind(Binder<Dropdown>& b);

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  int clamped(int v) const;
  void set(int v, bool notify);
  SceneObject* makeBlocker(Transform& over);
  void fillList(SceneObject& list);
  void showOption(SceneObject& row, const Transform& originalItem, int index);

  std::vector<OptionData> options_;
  int value_ = 0;
  Handle<Text> captionText_;
  Handle<Image> captionImage_;
  Handle<RectTransform> template_;
  Handle<Text> itemText_;
  Handle<Image> itemImage_;
  Handle<SceneObject> list_;
  Handle<SceneObject> blocker_;
};

// An option reads from a text, or from {"text": ..., "image": sprite path}.
template <>
struct FieldCodec<Dropdown::OptionData> {
  static bool read(const Json& j, Dropdown::OptionData& f, BindContext& b) {
    if (j.is_string()) {
      f = {j.get<std::string>(), nullptr};
      return true;
    }
    if (!j.is_object()) return false;
    Dropdown::OptionData out;
    if (j.contains("text")) {
      if (!j["text"].is_string()) return false;
      out.text = j["text"].get<std::string>();
    }
    if (j.contains("image") && !FieldCodec<std::shared_ptr<Sprite>>::read(j["image"], out.image, b))
      return false;
    f = std::move(out);
    return true;
  }
  static Json write(const Dropdown::OptionData& f) {
    return Json{{"text", f.text}, {"image", FieldCodec<std::shared_ptr<Sprite>>::write(f.image)}};
  }
  static void copy(const Dropdown::OptionData& from, Dropdown::OptionData& to, CloneContext&) { to = from; }
};

}  // namespace engine
