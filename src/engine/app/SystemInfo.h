#pragma once
namespace engine {

class SystemInfo {
 public:
  // At least 1.
  static int processorCount();
};

}  // namespace engine
