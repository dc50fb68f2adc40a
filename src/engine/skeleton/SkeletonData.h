#pragma once
// The static data of a skeletal animation, read from <path>.skel.json: animations with their durations
// and timed events, the declared events with their default values, the slots and their attachments,
// bounding boxes and the skeleton's bounds. Headless runs need no bones or meshes.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/asset/Asset.h"
#include "engine/asset/Assets.h"
#include "engine/asset/Sprite.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

// A declared event: its name and the values a key of it carries unless the key says otherwise.
struct EventData {
  std::string name;
  int intValue = 0;
  float floatValue = 0.f;
  std::string stringValue;
};

// One timed event of an animation.
struct EventKey {
  const EventData* data = nullptr;
  float time = 0.f;
  int intValue = 0;
  float floatValue = 0.f;
  std::string stringValue;
};

struct AnimationData {
  std::string name;
  float duration = 0.f;
  std::vector<EventKey> events;  // in time order
};

struct SlotData {
  std::string name;
  std::string attachment;  // empty: nothing shown
};

// The image an attachment shows: a sprite placed by its centre, rotation (degrees) and size in the
// skeleton's units. Bones are not posed: regions sit where the data puts them.
struct RegionData {
  std::string slot;
  std::string name;
  std::shared_ptr<Sprite> sprite;  // null when its file is missing: only a sprite override shows
  Vector2 position;
  float rotation = 0.f;
  Vector2 size;
};

struct BoundingBoxData {
  std::string slot;
  std::string name;
  std::vector<Vector2> vertices;
};

class SkeletonData : public Asset {
 public:
  explicit SkeletonData(std::string name = {}) : Asset(std::move(name)) {}
  // Null with `error` set when the text is not skeleton data.
  static std::shared_ptr<SkeletonData> parse(std::string_view text, std::string name, std::string& error);

  const AnimationData* findAnimation(std::string_view name) const;
  const EventData* findEvent(std::string_view name) const;
  const SlotData* findSlot(std::string_view name) const;
  const BoundingBoxData* findBoundingBox(std::string_view slot, std::string_view name) const;
  const RegionData* findRegion(std::string_view slot, std::string_view name) const;

  const std::vector<AnimationData>& animations() const { return animations_; }
  const std::vector<SlotData>& slots() const { return slots_; }
  const std::vector<BoundingBoxData>& boundingBoxes() const { return boundingBoxes_; }
  const std::vector<RegionData>& regions() const { return regions_; }
  Rect bounds() const { return bounds_; }

 private:
  // Events are held by pointer from the keys, so their storage never moves after the parse.
  std::vector<std::unique_ptr<EventData>> events_;
  std::vector<AnimationData> animations_;
  std::vector<SlotData> slots_;
  std::vector<BoundingBoxData> boundingBoxes_;
  std::vector<RegionData> regions_;
  Rect bounds_;
};

template <>
struct AssetReader<SkeletonData> {
  static std::shared_ptr<SkeletonData> read(std::string_view path, std::string& error);
};

}  // namespace engine
