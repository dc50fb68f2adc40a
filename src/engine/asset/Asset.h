#pragma once
// The base of loaded and run-time assets. Assets are shared values: destroy() on one does nothing.
#include <string>

#include "engine/core/Object.h"

namespace engine {

class Asset : public Object {
 public:
  // The asset path it was loaded from; empty for assets made at run time.
  const std::string& assetPath() const { return assetPath_; }

 protected:
  explicit Asset(std::string name = {}) : Object(std::move(name)) {}

 private:
  friend class Assets;
  std::string assetPath_;
};

}  // namespace engine
