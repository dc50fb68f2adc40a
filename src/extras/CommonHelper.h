#pragma once
// Small helpers of the framework's code.
#include <string>
#include <string_view>

namespace PelkFramework {

class CommonHelper {
 public:
  // Unloads every asset nothing references, then a full collection.
  static void ClearMemory();
  // baseV's parts in order, as integers: -1 when baseV is older, 1 when newer, 0 when equal. Parts
  // newV lacks count as 0 ("1.2" against "1" gives 1), newV's extra parts are not looked at, and a part
  // that is not a number logs and counts as 0.
  static int CompareVersion(std::string_view baseV, std::string_view newV);
};

}  // namespace PelkFramework
