#pragma once
// Shaders are names: find() never fails, and names the renderer does not draw specially are marked unknown.
#include <memory>
#include <string>
#include <string_view>

#include "engine/asset/Asset.h"

namespace engine {

class Shader : public Asset {
 public:
  // One shared shader per name.
  static std::shared_ptr<Shader> find(std::string_view name);
  bool known() const { return known_; }

  Shader(std::string name, bool known) : Asset(std::move(name)), known_(known) {}

 private:
  bool known_;
};

}  // namespace engine
