/*
 * Pairs a shared shader with one set of values and forwards the named getters and setters to that
 * set. The colour and main texture shortcuts use the entries "_Color" and "_MainTex", so a value
 * set by name shows through them and the other way round. Names are not checked against the
 * shader.
 */
#pragma once
// A shader and its named values. Stored only; the renderer reads the few it implements.
#include <memory>
#include <string>

#include "engine/asset/Asset.h"
#include "engine/asset/MaterialValues.h"
#include "engine/asset/Shader.h"

namespace engine {

class Material : public Asset {
 public:
  explicit Material(std::shared_ptr<Shader> shader, std::string name = {});
  // A copy with its own values (the renderer's first material() use).
  Material(const Material& other);

  const std::shared_ptr<Shader>& shader() const { return shader_; }
  // The values stay as they are; a null is stored as given, without the constructor's fallback.
  void setShader(std::shared_ptr<Shader> shader) { shader_ = std::move(shader); }
  MaterialValues& values() { return values_; }
  const MaterialValues& values() const { return values_; }

  void setFloat(std::string_view name, float v) { values_.setFloat(name, v); }
  float getFloat(std::string_view name) const { return values_.getFloat(name); }
  void setColor(std::string_view name, Color v) { values_.setColor(name, v); }
  Color getColor(std::string_view name) const { return values_.getColor(name); }
  void setTexture(std::string_view name, std::shared_ptr<Texture2D> v) {
    values_.setTexture(name, std::move(v));
  }
  std::shared_ptr<Texture2D> getTexture(std::string_view name) const { return values_.getTexture(name); }
  // Asks whether a value of any kind has been stored under the name, not whether the shader uses
  // it.
  bool hasProperty(std::string_view name) const {
    return values_.hasFloat(name) || values_.hasColor(name) || values_.hasTexture(name);
  }
  // "_Color", white until set.
  Color color() const { return values_.hasColor("_Color") ? values_.getColor("_Color") : Color::white(); }
  void setColor(Color c) { values_.setColor("_Color", c); }
  // Null until set, as there is no default texture to match the white of color().
  std::shared_ptr<Texture2D> mainTexture() const { return values_.getTexture("_MainTex"); }
  void setMainTexture(std::shared_ptr<Texture2D> t) { values_.setTexture("_MainTex", std::move(t)); }

 private:
  std::shared_ptr<Shader> shader_;
  MaterialValues values_;
};

}  // namespace engine
