#include "engine/skeleton/SkeletonData.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

using Json = nlohmann::json;

bool finiteNumber(const Json& j) {
  return j.is_number() && std::isfinite(j.get<double>());
}

// A problem found while reading; the first one ends the parse.
struct Problem {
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
    if (auto v = values.find("int"); v != values.end()) {
      if (!v->is_number_integer()) return {fmt::format("event '{}': 'int' must be an integer", name)};
      event->intValue = v->get<int>();
    }
    if (auto v = values.find("float"); v != values.end()) {
      if (!finiteNumber(*v)) return {fmt::format("event '{}': 'float' must be a number", name)};
      event->floatValue = v->get<float>();
    }
    if (auto v = values.find("string"); v != values.end()) {
      if (!v->is_string()) return {fmt::format("event '{}': 'string' must be a text", name)};
      event->stringValue = v->get<std::string>();
    }
    out.push_back(std::move(event));
  }
  return {};
}

}  // namespace

std::shared_ptr<SkeletonData> SkeletonData::parse(std::string_view text, std::string name,
                                                  std::string& error) {
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "not a JSON object";
    return nullptr;
  }
  auto data = std::make_shared<SkeletonData>(std::move(name));
  auto fail = [&](std::string why) {
    error = std::move(why);
    return nullptr;
  };
  if (Problem p = readEvents(doc, data->events_)) return fail(p.text);

  if (auto it = doc.find("animations"); it != doc.end()) {
    if (!it->is_object()) return fail("'animations' must be an object");
    for (auto& [animName, body] : it->items()) {
      if (!body.is_object() || !body.contains("duration") || !finiteNumber(body["duration"]) ||
          body["duration"].get<float>() < 0.f)
        return fail(fmt::format("animation '{}' needs a non-negative 'duration'", animName));
      AnimationData anim;
      anim.name = animName;
      anim.duration = body["duration"].get<float>();
      if (auto keys = body.find("events"); keys != body.end()) {
        if (!keys->is_array())
          return fail(fmt::format("animation '{}': 'events' must be an array", animName));
        for (const Json& key : *keys) {
          if (!key.is_object() || !key.contains("name") || !key["name"].is_string() ||
              !key.contains("time") || !finiteNumber(key["time"]))
            return fail(fmt::format("animation '{}': an event key needs a 'name' and a 'time'", animName));
          const EventData* declared = data->findEvent(key["name"].get<std::string>());
          if (!declared)
            return fail(fmt::format("animation '{}': event '{}' is not declared", animName,
                                    key["name"].get<std::string>()));
          EventKey e{declared, key["time"].get<float>(), declared->intValue, declared->floatValue,
                     declared->stringValue};
          if (key.contains("int") && key["int"].is_number_integer()) e.intValue = key["int"].get<int>();
          if (key.contains("float") && finiteNumber(key["float"])) e.floatValue = key["float"].get<float>();
          if (key.contains("string") && key["string"].is_string())
            e.stringValue = key["string"].get<std::string>();
          anim.events.push_back(std::move(e));
        }
        std::stable_sort(anim.events.begin(), anim.events.end(),
                         [](const EventKey& a, const EventKey& b) { return a.time < b.time; });
      }
      data->animations_.push_back(std::move(anim));
    }
  }

  if (auto it = doc.find("slots"); it != doc.end()) {
    if (!it->is_array()) return fail("'slots' must be an array");
    for (const Json& slot : *it) {
      if (!slot.is_object() || !slot.contains("name") || !slot["name"].is_string())
        return fail("a slot needs a 'name'");
      SlotData s{slot["name"].get<std::string>(), {}};
      if (slot.contains("attachment") && slot["attachment"].is_string())
        s.attachment = slot["attachment"].get<std::string>();
      data->slots_.push_back(std::move(s));
    }
  }

  if (auto it = doc.find("regions"); it != doc.end()) {
    if (!it->is_array()) return fail("'regions' must be an array");
    for (const Json& region : *it) {
      if (!region.is_object() || !region.contains("slot") || !region["slot"].is_string() ||
          !region.contains("name") || !region["name"].is_string() || !region.contains("sprite") ||
          !region["sprite"].is_string())
        return fail("a region needs a 'slot', a 'name' and a 'sprite'");
      for (const char* key : {"x", "y", "rotation", "width", "height"})
        if (region.contains(key) && !finiteNumber(region[key]))
          return fail(fmt::format("region '{}' must be a number", key));
      RegionData r{
          region["slot"].get<std::string>(), region["name"].get<std::string>(), nullptr, {}, 0.f, {}};
      r.sprite = Assets::load<Sprite>(region["sprite"].get<std::string>());
      r.position = {region.value("x", 0.f), region.value("y", 0.f)};
      r.rotation = region.value("rotation", 0.f);
      const Vector2 natural = r.sprite ? r.sprite->worldSize() : Vector2(1.f, 1.f);
      r.size = {region.value("width", natural.x), region.value("height", natural.y)};
      data->regions_.push_back(std::move(r));
    }
  }

  if (auto it = doc.find("boundingBoxes"); it != doc.end()) {
    if (!it->is_array()) return fail("'boundingBoxes' must be an array");
    for (const Json& box : *it) {
      if (!box.is_object() || !box.contains("slot") || !box["slot"].is_string() || !box.contains("name") ||
          !box["name"].is_string() || !box.contains("vertices") || !box["vertices"].is_array() ||
          box["vertices"].size() % 2 != 0)
        return fail("a bounding box needs a 'slot', a 'name' and an even list of 'vertices'");
      BoundingBoxData b{box["slot"].get<std::string>(), box["name"].get<std::string>(), {}};
      const Json& v = box["vertices"];
      for (size_t i = 0; i < v.size(); i += 2) {
        if (!finiteNumber(v[i]) || !finiteNumber(v[i + 1]))
          return fail("bounding box vertices must be numbers");
        b.vertices.emplace_back(v[i].get<float>(), v[i + 1].get<float>());
      }
      data->boundingBoxes_.push_back(std::move(b));
    }
  }

  if (auto it = doc.find("bounds"); it != doc.end()) {
    if (!it->is_array() || it->size() != 4 ||
        !std::all_of(it->begin(), it->end(), [](const Json& v) { return finiteNumber(v); }))
      return fail("'bounds' must be four numbers");
    data->bounds_ =
        Rect((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>());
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

const RegionData* SkeletonData::findRegion(std::string_view slot, std::string_view name) const {
  for (const auto& r : regions_)
    if (r.slot == slot && r.name == name) return &r;
  return nullptr;
}

std::shared_ptr<SkeletonData> AssetReader<SkeletonData>::read(std::string_view path, std::string& error) {
  auto text = Assets::readFile(path, ".skel.json");
  if (!text) return nullptr;
  auto cut = path.rfind('/');
  std::string name(cut == std::string_view::npos ? path : path.substr(cut + 1));
  return SkeletonData::parse(*text, std::move(name), error);
}

}  // namespace engine
