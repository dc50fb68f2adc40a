#pragma once
// The posable side of a skeleton: its tint and its slots with their current attachments. Made from the
// data's slots; a slot may show a sprite in place of its attachment.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/asset/Sprite.h"
#include "engine/math/Color.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

class Slot {
 public:
  explicit Slot(const SlotData& data) : data_(&data), attachment_(data.attachment) {}
  const std::string& name() const { return data_->name; }
  const std::string& attachmentName() const { return attachment_; }
  Color color = Color::white();
  // A sprite drawn in place of the attachment's region.
  std::shared_ptr<Sprite> spriteOverride;

 private:
  friend class Skeleton;
  const SlotData* data_;
  std::string attachment_;
};

class Skeleton {
 public:
  Skeleton() = default;
  explicit Skeleton(std::shared_ptr<SkeletonData> data) { setData(std::move(data)); }

  // Slots start with the data's attachments.
  void setData(std::shared_ptr<SkeletonData> data);
  const std::shared_ptr<SkeletonData>& data() const { return data_; }

  Color color = Color::white();
  Slot* findSlot(std::string_view name);
  const std::vector<Slot>& slots() const { return slots_; }
  // False, with a log, when the slot does not exist; an empty name shows nothing.
  bool setAttachment(std::string_view slot, std::string_view attachment);
  const BoundingBoxData* findBoundingBox(std::string_view slot, std::string_view name) const;

 private:
  std::shared_ptr<SkeletonData> data_;
  std::vector<Slot> slots_;
};

}  // namespace engine
