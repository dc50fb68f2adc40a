/*
 * Turns a skeleton's JSON text into a SkeletonData, or into an error text and no object. parse
 * runs one reader per section and stops at the first Problem; a missing section leaves its
 * default. Events are read before animations, because each event key is resolved to its
 * declaration while the data is still being built. The find methods scan in stored order and
 * return the first match or null, as pointers into the data that must not outlive it.
 */
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>
#include <optional>

#include <fmt/format.h>

#include "engine/json/JsonCodec.h"
#include "engine/json/MathCodecs.h"

namespace engine {

namespace {

// Integers are whole numbers only: 3.0 is not an event's int.
constexpr JsonFormat kFormat{.wholeFloatsAreIntegers = false, .enumsByName = true};

// Keeping Missing apart from Bad lets a caller accept a default for an absent member and still
// reject a malformed one.
enum class Member { Missing, Read, Bad };

// Reads `object[key]` into `value` through the codec, all of it or nothing: `value` changes only when the
// member is there and reads without a problem.
template <class T>
Member readMember(const Json& object, const char* key, T& value) {
  auto it = object.find(key);
  if (it == object.end()) return Member::Missing;
  JsonProblems problems(kFormat);
  T read{};
  if (!readJson(*it, read, problems) || !problems.empty()) return Member::Bad;
  value = std::move(read);
  return Member::Read;
}

// Missing and malformed both give false, so callers have one message for the two cases.
template <class T>
bool required(const Json& object, const char* key, T& value) {
  return readMember(object, key, value) == Member::Read;
}

// A problem found while reading; the first one ends the parse.
struct Problem {
  // An empty text means success, which is why the readers return {} when all went well and every
  // real problem must carry some text.
  std::string text;
  explicit operator bool() const { return !text.empty(); }
};

Problem readEvents(const Json& doc, std::vector<std::unique_ptr<EventData>>& out) {
  auto it = doc.find("events");
  if (it == doc.end()) return {};
  if (!it->is_object()) return {"'events' must be an object"};
  for (auto& [name, values] : it->items()) {
    if (!values.is_object()) return {fmt::format("event '{}' must be an object", name)};
    auto event = std::make_unique<EventData>();
    event->name = name;
    // A missing value keeps the default, so an empty object declares an event with 0, 0 and an
    // empty text. A present value that does not read, such as 3.0 for the int, fails the whole
    // parse.
    if (readMember(values, "int", event->intValue) == Member::Bad)
      return {fmt::format("event '{}': 'int' must be an integer", name)};
    if (readMember(values, "float", event->floatValue) == Member::Bad)
      return {fmt::format("event '{}': 'float' must be a number", name)};
    if (readMember(values, "string", event->stringValue) == Member::Bad)
      return {fmt::format("event '{}': 'string' must be a text", name)};
    out.push_back(std::move(event));
  }
  return {};
}

// A key's own values override the declaration's; one that does not read is ignored.
Problem readEventKey(const Json& key, const SkeletonData& data, const std::string& animName, EventKey& out) {
  std::string name;
  float time = 0.f;
  if (!key.is_object() || !required(key, "name", name) || !required(key, "time", time))
    return {fmt::format("animation '{}': an event key needs a 'name' and a 'time'", animName)};
  // The key keeps this pointer, so the declaration must already be in the data.
  const EventData* declared = data.findEvent(name);
  if (!declared) return {fmt::format("animation '{}': event '{}' is not declared", animName, name)};
  // Starts from the declared values, then lets the key replace them one by one. With a declared
  // int of 5, a key without "int" carries 5, one with 7 carries 7, and one with 3.0 still carries
  // 5.
  out = EventKey{declared, time, declared->intValue, declared->floatValue, declared->stringValue};
  readMember(key, "int", out.intValue);
  readMember(key, "float", out.floatValue);
  readMember(key, "string", out.stringValue);
  return {};
}

Problem readAnimation(const std::string& animName, const Json& body, const SkeletonData& data,
                      AnimationData& anim) {
  anim.name = animName;
  // A duration of 0 is accepted; only a missing, unreadable or negative one is refused.
  if (!body.is_object() || !required(body, "duration", anim.duration) || anim.duration < 0.f)
    return {fmt::format("animation '{}' needs a non-negative 'duration'", animName)};
  auto keys = body.find("events");
  if (keys == body.end()) return {};
  if (!keys->is_array()) return {fmt::format("animation '{}': 'events' must be an array", animName)};
  for (const Json& key : *keys) {
    EventKey e;
    if (Problem p = readEventKey(key, data, animName, e)) return p;
    anim.events.push_back(std::move(e));
  }
  // Playback fires events in list order, so they must be sorted by time. The stable sort keeps
  // keys with equal times in file order: 0.5, 0.2, 0.5 becomes 0.2, then the first 0.5, then the
  // second.
  std::stable_sort(anim.events.begin(), anim.events.end(),
                   [](const EventKey& a, const EventKey& b) { return a.time < b.time; });
  return {};
}

Problem readAnimations(const Json& doc, const SkeletonData& data, std::vector<AnimationData>& out) {
  auto it = doc.find("animations");
  if (it == doc.end()) return {};
  if (!it->is_object()) return {"'animations' must be an object"};
  for (auto& [animName, body] : it->items()) {
    AnimationData anim;
    if (Problem p = readAnimation(animName, body, data, anim)) return p;
    out.push_back(std::move(anim));
  }
  return {};
}

// A slot's attachment that is not a text is ignored.
Problem readSlot(const Json& slot, SlotData& s) {
  if (!slot.is_object() || !required(slot, "name", s.name)) return {"a slot needs a 'name'"};
  readMember(slot, "attachment", s.attachment);
  return {};
}

// The array member `key` of the document, item by item; a missing member is an empty list.
template <class T, class ReadOne>
Problem readArray(const Json& doc, const char* key, std::vector<T>& out, ReadOne readOne) {
  auto it = doc.find(key);
  if (it == doc.end()) return {};
  if (!it->is_array()) return {fmt::format("'{}' must be an array", key)};
  for (const Json& item : *it) {
    T value;
    // Items read before a failing one stay in the list; parse throws the whole object away in that
    // case.
    if (Problem p = readOne(item, value)) return p;
    out.push_back(std::move(value));
  }
  return {};
}

// Missing numbers place the region at the origin, unturned, at its sprite's size.
Problem readRegion(const Json& region, RegionData& r) {
  std::string sprite;
  if (!region.is_object() || !required(region, "slot", r.slot) || !required(region, "name", r.name) ||
      !required(region, "sprite", sprite))
    return {"a region needs a 'slot', a 'name' and a 'sprite'"};
  // Width and height need to remember that they were missing, because their fallback comes from
  // the sprite, which is loaded further down. Position and rotation can be read straight over
  // their defaults.
  std::optional<float> width, height;
  const std::pair<const char*, std::optional<float>*> optionals[] = {{"width", &width}, {"height", &height}};
  const std::pair<const char*, float*> numbers[] = {
      {"x", &r.position.x}, {"y", &r.position.y}, {"rotation", &r.rotation}};
  for (auto [key, value] : numbers)
    if (readMember(region, key, *value) == Member::Bad)
      return {fmt::format("region '{}' must be a number", key)};
  for (auto [key, value] : optionals) {
    float read = 0.f;
    const Member got = readMember(region, key, read);
    if (got == Member::Bad) return {fmt::format("region '{}' must be a number", key)};
    if (got == Member::Read) *value = read;
  }
  r.sprite = Assets::load<Sprite>(sprite);
  // A sprite that did not load does not fail the parse; its natural size then counts as 1 by 1.
  // Each side falls back alone: with a sprite of 2 by 3 and only a height of 5 given, the region
  // is 2 by 5.
  const Vector2 natural = r.sprite ? r.sprite->worldSize() : Vector2(1.f, 1.f);
  r.size = {width.value_or(natural.x), height.value_or(natural.y)};
  return {};
}

Problem readBoundingBox(const Json& box, BoundingBoxData& b) {
  // An item that is not an object gets the end iterator, and the first test below rejects it
  // before the iterator is used. An empty vertex list has an even size, so it passes and gives a
  // box without vertices.
  auto vertices = box.is_object() ? box.find("vertices") : box.end();
  if (!box.is_object() || !required(box, "slot", b.slot) || !required(box, "name", b.name) ||
      vertices == box.end() || !vertices->is_array() || vertices->size() % 2 != 0)
    return {"a bounding box needs a 'slot', a 'name' and an even list of 'vertices'"};
  std::vector<float> flat;
  if (readMember(box, "vertices", flat) != Member::Read) return {"bounding box vertices must be numbers"};
  // Numbers are taken in x, y pairs: 0, 0, 4, 2 becomes (0, 0) and (4, 2). The even count checked
  // above keeps i + 1 inside the list.
  for (size_t i = 0; i < flat.size(); i += 2) b.vertices.emplace_back(flat[i], flat[i + 1]);
  return {};
}

Problem readBounds(const Json& doc, Rect& out) {
  if (readMember(doc, "bounds", out) == Member::Bad) return {"'bounds' must be four numbers"};
  return {};
}

}  // namespace

std::shared_ptr<SkeletonData> SkeletonData::parse(std::string_view text, std::string name,
                                                  std::string& error) {
  // With exceptions turned off, a syntax error comes back as a discarded value. Well-formed text
  // whose top level is an array or a number is refused with the same message.
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "not a JSON object";
    return nullptr;
  }
  auto data = std::make_shared<SkeletonData>(std::move(name));
  Problem p = readEvents(doc, data->events_);
  // The data is both the source of the declared events and the owner of the list being filled, so
  // this step cannot move ahead of readEvents.
  if (!p) p = readAnimations(doc, *data, data->animations_);
  if (!p) p = readArray(doc, "slots", data->slots_, readSlot);
  if (!p) p = readArray(doc, "regions", data->regions_, readRegion);
  if (!p) p = readArray(doc, "boundingBoxes", data->boundingBoxes_, readBoundingBox);
  if (!p) p = readBounds(doc, data->bounds_);
  // The half-built data is freed on return, so a caller never sees a partly read skeleton.
  if (p) {
    error = std::move(p.text);
    return nullptr;
  }
  return data;
}

const AnimationData* SkeletonData::findAnimation(std::string_view name) const {
  for (const auto& a : animations_)
    if (a.name == name) return &a;
  return nullptr;
}

const EventData* SkeletonData::findEvent(std::string_view name) const {
  for (const auto& e : events_)
    if (e->name == name) return e.get();
  return nullptr;
}

const SlotData* SkeletonData::findSlot(std::string_view name) const {
  for (const auto& s : slots_)
    if (s.name == name) return &s;
  return nullptr;
}

const BoundingBoxData* SkeletonData::findBoundingBox(std::string_view slot, std::string_view name) const {
  for (const auto& b : boundingBoxes_)
    if (b.slot == slot && b.name == name) return &b;
  return nullptr;
}

// Both names must match, so two slots can use the same attachment name for different regions.
const RegionData* SkeletonData::findRegion(std::string_view slot, std::string_view name) const {
  for (const auto& r : regions_)
    if (r.slot == slot && r.name == name) return &r;
  return nullptr;
}

std::shared_ptr<SkeletonData> AssetReader<SkeletonData>::read(std::string_view path, std::string& error) {
  auto text = Assets::readFile(path, ".skel.json");
  // When no text comes back, error is left as it was; only a failed parse writes to it.
  if (!text) return nullptr;
  auto cut = path.rfind('/');
  // The asset is named after the last part of its path: "actors/hero" gives "hero", and a path
  // without a slash is used whole.
  std::string name(cut == std::string_view::npos ? path : path.substr(cut + 1));
  return SkeletonData::parse(*text, std::move(name), error);
}

}  // namespace engine
