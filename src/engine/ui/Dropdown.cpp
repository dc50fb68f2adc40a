/*
 * Keeps a chosen index into a list of options, mirrors that option in a caption and opens a pop-up
 * list to change it. show lays a blocker over the root canvas, copies the template, moves the copy
 * to that canvas and fills it with a row per option. A row's toggle sets the value and closes the
 * list, while the blocker only closes it; both go through hide. Parts of a copy are found by the
 * name path of their originals in the template, so the two must keep the same structure and names.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/template/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRaycaster.h"

namespace engine {

namespace {

std::vector<Dropdown::OptionData> textOptions(const std::vector<std::string>& texts) {
  std::vector<Dropdown::OptionData> out;
  out.reserve(texts.size());
  for (const std::string& t : texts) out.push_back({t, nullptr});
  return out;
}

// The names from root (exclusive) down to o, or "" when o is root; false when o lies outside root.
bool pathBelow(const Transform& root, const Transform& o, std::string& path) {
  path.clear();
  for (const Transform* t = &o; t != &root; t = t->parent()) {
    // The climb ran past the top without meeting root.
    if (!t) return false;
    // Names are put in front as the climb goes up, so Label inside Item gives "Item/Label".
    path = path.empty() ? t->sceneObject().name() : t->sceneObject().name() + "/" + path;
  }
  return true;
}

// The copy, under copyRoot, of what `original` is under originalRoot.
template <class C>
C* counterpart(const C* original, const Transform& originalRoot, const SceneObject& copyRoot) {
  std::string path;
  if (!original || !pathBelow(originalRoot, original->transform(), path)) return nullptr;
  Transform* found = path.empty() ? &copyRoot.transform() : copyRoot.transform().find(path);
  return found ? found->sceneObject().getComponent<C>() : nullptr;
}

// Moves the list to the end of the root canvas, keeping where it shows and how large: anchors that
// stretched over the dropdown would stretch over the whole canvas there.
void moveOnTop(SceneObject& list, Transform& root) {
  RectTransform* rect = list.rectTransform();
  const Vector3 at = list.transform().position();
  // Place, size and scale are read before setParent and the new anchors change what they are
  // measured against.
  const Vector2 size(rect->rect().width, rect->rect().height);
  const float scale =
      root.lossyScale().x != 0.f ? list.transform().lossyScale().x / root.lossyScale().x : 1.f;
  list.transform().setParent(&root, true);
  rect->setAnchorMin({0.5f, 0.5f});
  rect->setAnchorMax({0.5f, 0.5f});
  // With both anchors on one point the size delta is the size itself. The scale ratio is folded in
  // because the local scale becomes 1: a width of 200 at ratio 2 turns into 400.
  rect->setSizeDelta({size.x * scale, size.y * scale});
  list.transform().setLocalScale({1.f, 1.f, 1.f});
  // Set last, since the changes to anchors, size and scale above can shift the rect.
  list.transform().setPosition(at);
}

// Screens sort their own nested canvases (a window over its page); the list and its blocker must lie above
// all of them to be seen and to take the taps.
constexpr int kBlockerSortingOrder = 29999;
// One above the blocker, so taps on the list reach its rows and taps elsewhere reach the blocker.
constexpr int kListSortingOrder = 30000;

void SortAboveEverything(SceneObject& object, int order) {
  Canvas* canvas = object.getComponent<Canvas>();
  if (!canvas) canvas = object.addComponent<Canvas>();
  canvas->setOverrideSorting(true);
  canvas->setSortingOrder(order);
  if (!object.getComponent<UiRaycaster>()) object.addComponent<UiRaycaster>();
}

}  // namespace

int Dropdown::clamped(int v) const {
  // The empty case needs its own answer because std::clamp is undefined when the upper bound, here
  // -1, is below the lower. With 3 options, 5 becomes 2.
  return options_.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::set(int v, bool notify) {
  int next = clamped(v);
  if (next == value_) return;
  // Stored and shown before the event, so listeners already read the new value.
  value_ = next;
  refreshShownValue();
  if (notify) onValueChanged.invoke(value_);
}

void Dropdown::setOptionData(std::vector<OptionData> options) {
  options_ = std::move(options);
  set(value_, true);
  // set returns early when the index stays the same, yet the option at that index may now have
  // another text or image.
  refreshShownValue();
}

void Dropdown::setOptions(const std::vector<std::string>& texts) {
  setOptionData(textOptions(texts));
}

void Dropdown::addOptionData(const std::vector<OptionData>& options) {
  options_.insert(options_.end(), options.begin(), options.end());
  // Appending leaves the index valid, but the first options added to an empty list give index 0
  // something to show.
  refreshShownValue();
}

void Dropdown::addOptions(const std::vector<std::string>& texts) {
  addOptionData(textOptions(texts));
}

void Dropdown::clearOptions() {
  setOptionData({});
}

void Dropdown::setCaptionText(Text* text) {
  captionText_ = Handle<Text>(text);
  refreshShownValue();
}

void Dropdown::setCaptionImage(Image* image) {
  captionImage_ = Handle<Image>(image);
  refreshShownValue();
}

void Dropdown::refreshShownValue() {
  // With no options the index is 0 and fails this test, which clears the caption.
  bool chosen = value_ >= 0 && value_ < static_cast<int>(options_.size());
  const OptionData* option = chosen ? &options_[static_cast<size_t>(value_)] : nullptr;
  if (Text* caption = captionText_.get()) caption->setText(option ? option->text : std::string());
  if (Image* image = captionImage_.get()) {
    image->setSprite(option ? option->image : nullptr);
    image->setEnabled(option && option->image);
  }
}

void Dropdown::onPointerClick(PointerEventData&) {
  show();
}

void Dropdown::onSubmit(BaseEventData&) {
  show();
}

void Dropdown::onCancel(BaseEventData&) {
  hide();
}

SceneObject* Dropdown::makeBlocker(Transform& over) {
  SceneObject* blocker = SceneObject::create("Blocker", &over, true);
  RectTransform* rect = blocker->rectTransform();
  rect->setAnchorMin({0.f, 0.f});
  rect->setAnchorMax({1.f, 1.f});
  rect->setSizeDelta({0.f, 0.f});
  auto* image = blocker->addComponent<Image>();
  image->setColor(Color(0.f, 0.f, 0.f, 0.f));
  auto* button = blocker->addComponent<Button>();
  button->setTransition(SelectableTransition::None);
  // The listener holds a handle rather than this, because the dropdown may be gone when the
  // blocker is clicked.
  Handle<Dropdown> self(this);
  button->onClick.addListener([self] {
    if (Dropdown* d = self.get()) d->hide();
  });
  return blocker;
}

void Dropdown::show() {
  if (isExpanded() || !isActiveAndEnabled() || !isInteractable() || options_.empty()) return;
  RectTransform* templ = template_.get();
  Canvas* canvas = getComponentInParent<Canvas>();
  Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
  if (!templ || !root) {
    Log::warning("Dropdown '" + name() + "': no list template or canvas, the list cannot open", "engine");
    return;
  }
  // Stored before the list is copied, so that hide can remove the blocker if the copy fails.
  blocker_ = Handle<SceneObject>(makeBlocker(root->transform()));
  // Copied beside the template first, so moveOnTop can measure it there before moving it.
  SceneObject* list = instantiate(templ->sceneObject(), templ->parent(), false);
  if (!list) {
    hide();
    return;
  }
  list->setName("Dropdown List");
  moveOnTop(*list, root->transform());
  SortAboveEverything(*blocker_.get(), kBlockerSortingOrder);
  SortAboveEverything(*list, kListSortingOrder);
  list_ = Handle<SceneObject>(list);
  fillList(*list);
  list->setActive(true);
}

void Dropdown::fillList(SceneObject& list) {
  const Transform& templRoot = template_->transform();
  // The item is looked up in the template and then matched in the copy, because showOption needs
  // the original to locate the text and image of each row.
  Toggle* originalItem = template_->sceneObject().getComponentInChildren<Toggle>(true);
  Toggle* item = counterpart(originalItem, templRoot, list);
  // The list itself cannot serve as the item: switching it off would hide everything, and its rows
  // would land beside the list instead of inside.
  if (!item || &item->sceneObject() == &list) {
    Log::warning("Dropdown '" + name() + "': the list template holds no item toggle", "engine");
    return;
  }
  SceneObject& prototype = item->sceneObject();
  // The prototype stays hidden as a pattern; its copies are switched on one by one after they are
  // filled.
  prototype.setActive(false);
  Transform* content = prototype.transform().parent();
  RectTransform* itemRect = prototype.rectTransform();
  const float height = itemRect ? itemRect->rect().height : 0.f;
  const Vector2 first = itemRect ? itemRect->anchoredPosition() : Vector2();
  for (int i = 0; i < static_cast<int>(options_.size()); ++i) {
    SceneObject* row = instantiate(prototype, content, false);
    if (!row) continue;
    row->setName("Item " + std::to_string(i) + ": " + options_[static_cast<size_t>(i)].text);
    // Rows go downward from the prototype's place: with height 40 and a first y of -20 they sit at
    // -20, -60 and -100.
    if (RectTransform* r = row->rectTransform()) r->setAnchoredPosition({first.x, first.y - height * i});
    showOption(*row, originalItem->transform(), i);
    row->setActive(true);
  }
  // A separate container gets a height delta covering all rows, 120 for 3 rows of 40. If the rows
  // sit directly in the list, its size stays as moveOnTop left it.
  if (content != &list.transform())
    if (RectTransform* c = content->sceneObject().rectTransform())
      c->setSizeDelta({c->sizeDelta().x, height * static_cast<float>(options_.size())});
}

void Dropdown::showOption(SceneObject& row, const Transform& originalItem, int index) {
  const OptionData& option = options_[static_cast<size_t>(index)];
  if (Text* text = counterpart(itemText_.get(), originalItem, row)) text->setText(option.text);
  if (Image* image = counterpart(itemImage_.get(), originalItem, row)) {
    image->setSprite(option.image);
    image->setEnabled(option.image != nullptr);
  }
  // Present on each row, since the prototype is the object that holds the item toggle.
  auto* toggle = row.getComponent<Toggle>();
  // Marks the current choice without raising the toggle's event, which would count as a pick.
  toggle->setIsOnWithoutNotify(index == value_);
  Handle<Dropdown> self(this);
  // The toggle's new state is ignored, so tapping the row already chosen, which may switch it off,
  // also closes the list.
  toggle->onValueChanged.addListener([self, index](bool) {
    Dropdown* d = self.get();
    if (!d) return;
    d->setValue(index);
    d->hide();
  });
}

void Dropdown::hide() {
  // Either handle may be empty, as when show fails halfway or nothing is open, so each is checked
  // separately.
  if (SceneObject* list = list_.get()) Object::destroy(list);
  if (SceneObject* blocker = blocker_.get()) Object::destroy(blocker);
  list_ = {};
  blocker_ = {};
}

void Dropdown::onEnable() {
  Selectable::onEnable();
  // The bound value may lie outside the options; it is corrected here without notifying listeners.
  value_ = clamped(value_);
  refreshShownValue();
}

void Dropdown::onDisable() {
  Selectable::onDisable();
  // List and blocker hang under the root canvas, not under the dropdown, so they would stay open
  // if not removed here.
  hide();
}

void Dropdown::Bind(Binder<Dropdown>& b) {
  b.field("options", &Dropdown::options_)
      .field("value", &Dropdown::value_)
      .field("captionText", &Dropdown::captionText_)
      .field("captionImage", &Dropdown::captionImage_)
      .field("template", &Dropdown::template_)
      .field("itemText", &Dropdown::itemText_)
      .field("itemImage", &Dropdown::itemImage_)
      .field("onValueChanged", &Dropdown::onValueChanged);
}

}  // namespace engine
