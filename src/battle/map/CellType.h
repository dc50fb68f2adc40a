#pragma once
// The kinds of erasable cells. The game's cell is general.
#include "core/EnumTable.h"

enum class CellType : int {
  none = 0,
  general = 1,
  center = 2,
};
template <>
struct EnumTable<CellType> {
  static constexpr EnumEntry<CellType> entries[] = {
      {CellType::none, "none"},
      {CellType::general, "general"},
      {CellType::center, "center"},
  };
};
