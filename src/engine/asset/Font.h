#pragma once
// Font metrics from a .font.json {ttf, asciiAdvance, cjkAdvance, lineHeight}.
#include <string>

#include "engine/asset/Asset.h"

namespace engine {

class Font : public Asset {
 public:
  explicit Font(std::string name = {}) : Asset(std::move(name)) {}

  std::string ttf;
  // Per unit of font size; the defaults are those of the headless text measurement.
  float asciiAdvance = 0.55f;
  float cjkAdvance = 1.f;
  float lineHeight = 1.15f;
};

}  // namespace engine
