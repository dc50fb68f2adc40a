/*
 * Rebuilds a skeleton's slots from its data and switches the attachment a slot names. Slots point
 * into the data, so the two are replaced together, and a pointer from findSlot is good only until
 * the next setData.
 */
#include "engine/skeleton/Skeleton.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

void Skeleton::setData(std::shared_ptr<SkeletonData> data) {
  data_ = std::move(data);
  slots_.clear();
  if (!data_) return;
  slots_.reserve(data_->slots().size());
  for (const SlotData& s : data_->slots()) slots_.emplace_back(s);
}

Slot* Skeleton::findSlot(std::string_view name) {
  for (Slot& s : slots_)
    if (s.name() == name) return &s;
  return nullptr;
}

bool Skeleton::setAttachment(std::string_view slot, std::string_view attachment) {
  Slot* s = findSlot(slot);
  if (!s) {
    Log::error(fmt::format("slot not found: {}", slot), "engine");
    return false;
  }
  // The name is not checked here; one without a region draws nothing.
  s->attachment_ = std::string(attachment);
  return true;
}

const BoundingBoxData* Skeleton::findBoundingBox(std::string_view slot, std::string_view name) const {
  return data_ ? data_->findBoundingBox(slot, name) : nullptr;
}

}  // namespace engine
