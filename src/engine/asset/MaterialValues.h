/*
 * Keeps three separate maps, so one name can hold a float, a colour and a texture at once. Setters
 * insert or overwrite, while getters go through find and turn its empty optional into a default.
 * Reading never adds an entry, so the has methods can tell a stored default from a value that was
 * never set.
 */
#pragma once
// Named float, colour and texture values, shared by materials and property blocks.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/asset/Texture2D.h"
#include "engine/math/Color.h"

namespace engine {

class MaterialValues {
 public:
  void setFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }
  void setColor(std::string_view name, Color value) { colors_[std::string(name)] = value; }
  // A null is stored like any other value: hasTexture is then true and isEmpty false.
  void setTexture(std::string_view name, std::shared_ptr<Texture2D> value) {
    textures_[std::string(name)] = std::move(value);
  }
  // Absent values read as 0, clear and null.
  float getFloat(std::string_view name) const { return find(floats_, name).value_or(0.f); }
  Color getColor(std::string_view name) const { return find(colors_, name).value_or(Color::clear()); }
  std::shared_ptr<Texture2D> getTexture(std::string_view name) const {
    return find(textures_, name).value_or(nullptr);
  }
  bool hasFloat(std::string_view name) const { return floats_.find(name) != floats_.end(); }
  bool hasColor(std::string_view name) const { return colors_.find(name) != colors_.end(); }
  bool hasTexture(std::string_view name) const { return textures_.find(name) != textures_.end(); }
  bool isEmpty() const { return floats_.empty() && colors_.empty() && textures_.empty(); }
  void clear() {
    floats_.clear();
    colors_.clear();
    textures_.clear();
  }

 private:
  // Returns a copy of the value, so a texture handed out shares ownership and outlives a later
  // clear().
  template <class V>
  static std::optional<V> find(const std::map<std::string, V, std::less<>>& m, std::string_view name) {
    auto it = m.find(name);
    if (it == m.end()) return std::nullopt;
    return it->second;
  }
  // std::less<> lets find look up a string_view without building a std::string first.
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> textures_;
};

// Per-renderer values ("_ProgressValue") that leave the shared material untouched.
class PropertyBlock : public MaterialValues {};

}  // namespace engine
