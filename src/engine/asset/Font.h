#pragma once
// Font metrics from a .font.json {ttf, asciiAdvance, cjkAdvance, lineHeight}.
#include <string>

#include "engine/asset/Asset.h"

namespace engine {

class Font : public Asset {
 public:
  explicit Font(std::string name = {}) : Asset(std::move(name)) {}

  std::string ttf;
  float asciiAdvance = 0.5f;  // per unit of font size
  float cjkAdvance = 1.f;
  float lineHeight = 1.2f;
};

}  // namespace engine
