#pragma once
// Rows and cells for the widget gallery: each records every index it was given.
#include <vector>

#include "engine/template/ComponentRegistry.h"
#include "ui/CustomScrollItem.h"
#include "ui/ScrollRectItem.h"

namespace quarnfell_test {

inline constexpr std::string_view kGallery = "Tests/UI/Gallery";

class GalleryRow : public ScrollRectItem {
 public:
  void SetIndex(int value) override {
    ScrollRectItem::SetIndex(value);
    shown.push_back(value);
  }
  std::vector<int> shown;
};

class GalleryCell : public CustomScrollItem {
 public:
  void InitData() override { filled.push_back(Index()); }
  std::vector<int> filled;
};

inline void RegisterTestWidgets(engine::ComponentRegistry& registry) {
  registry.add<GalleryRow, ScrollRectItem>("GalleryRow");
  registry.add<GalleryCell, CustomScrollItem>("GalleryCell");
}

}  // namespace quarnfell_test
