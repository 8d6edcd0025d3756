/*
 * Resolves shader names to one of two programs and works out how gray a material draws.
 * `Material::load` asks `Shader::find`, which goes through the `Resources` cache and tries the
 * built-in names before the content's shaders.json, so the file can't redefine those.
 */
#include "engine/Render/Material.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Platform/Console.h"
#include "engine/Resources/Resources.h"

namespace engine {

namespace {
std::optional<Shader::Program> programNamed(const std::string& n) {
    if (n == "Default") return Shader::Program::Default;
    if (n == "GrayScale") return Shader::Program::GrayScale;
    return std::nullopt;
}
}  // namespace

std::shared_ptr<Shader> Shader::find(const std::string& name) {
    return Resources::cached<Shader>(name, [&]() -> std::shared_ptr<Shader> {
        if (name == "Sprites/Default") return std::make_shared<Shader>(name, Program::Default);
        if (name == "Sprites/GrayScale") return std::make_shared<Shader>(name, Program::GrayScale);
        const nlohmann::json* table = Resources::contentJson("shaders.json");
        // The key is checked first because `[]` on a const json object requires it to exist.
        if (table && table->is_object() && table->contains(name)) {
            const auto& v = (*table)[name];
            // The type is tested first, as `get` throws when the value is not a string.
            if (auto p = v.is_string() ? programNamed(v.get<std::string>()) : std::nullopt)
                return std::make_shared<Shader>(name, *p);
            Console::logError("shaders.json: field '" + name + "' must be \"Default\" or \"GrayScale\"");
        }
        return nullptr;
    });
}

std::shared_ptr<Material> Material::load(const std::string& shaderName) {
    auto shader = Shader::find(shaderName);
    if (!shader) {
        Console::logError("No shader '" + shaderName + "'");
        return nullptr;
    }
    // Each call makes a new material around the shader, so a float set on one doesn't reach
    // another.
    return std::make_shared<Material>(shader);
}

std::shared_ptr<Material> Material::defaultMaterial() {
    // Made on the first call and then shared by all callers, so a float set on it is seen by each
    // of them.
    static auto m = std::make_shared<Material>(std::make_shared<Shader>("Sprites/Default", Shader::Program::Default));
    return m;
}

float Material::getFloat(const std::string& property, float fallback) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? fallback : it->second;
}

float Material::grayAmount() const {
    if (shader_->program() != Shader::Program::GrayScale) return 0;
    // Without the property a gray-scale material is fully gray; a value of 1.7 counts as 1.
    return std::clamp(getFloat("_EffectAmount", 1), 0.0f, 1.0f);
}

}  // namespace engine
