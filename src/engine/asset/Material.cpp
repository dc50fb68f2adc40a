/*
 * Builds materials: a null shader falls back to "Sprites/Default", and a copy shares the shader
 * but gets its own value maps.
 */
#include "engine/asset/Material.h"

namespace engine {

Material::Material(std::shared_ptr<Shader> shader, std::string name)
    : Asset(std::move(name)), shader_(shader ? std::move(shader) : Shader::find("Sprites/Default")) {}

Material::Material(const Material& other)
    : Asset(other.name() + " (Instance)"), shader_(other.shader_), values_(other.values_) {}

}  // namespace engine
