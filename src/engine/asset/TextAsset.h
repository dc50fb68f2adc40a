#pragma once
// The contents of a .json, .txt or .bytes file.
#include <string>

#include "engine/asset/Asset.h"

namespace engine {

class TextAsset : public Asset {
 public:
  TextAsset(std::string text, std::string name = {}) : Asset(std::move(name)), text_(std::move(text)) {}
  const std::string& text() const { return text_; }
  // The raw bytes; the same storage as text().
  const std::string& bytes() const { return text_; }

 private:
  std::string text_;
};

}  // namespace engine
