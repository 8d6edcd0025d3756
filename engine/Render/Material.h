#pragma once
#include <map>
#include <memory>
#include <string>

namespace engine {

// How a renderer colours its pixels. Two programs exist: the default (the picture as it
// is) and gray-scale (the picture turned gray to the degree of its "_EffectAmount",
// 0 = own colours, 1 = fully gray, transparency kept).
class Shader {
public:
    enum class Program { Default, GrayScale };

    // By name: "Sprites/Default", "Sprites/GrayScale", or a name the content's
    // shaders.json maps to one of the programs ({"Sprites/Mine": "GrayScale"}).
    // Null for an unknown name.
    static std::shared_ptr<Shader> find(const std::string& name);

    const std::string& name() const { return name_; }
    Program program() const { return program_; }

    Shader(std::string name, Program p) : name_(std::move(name)), program_(p) {}

private:
    std::string name_;
    Program program_;
};

// A shader with its float properties. Renderers share a material until someone asks
// for their own instance (Renderer::material()).
class Material {
public:
    explicit Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {}

    // An asset for scene fields: the path is a shader name.
    static std::shared_ptr<Material> load(const std::string& shaderName);
    static std::shared_ptr<Material> defaultMaterial();

    const std::string& path() const { return shader_->name(); }
    const std::shared_ptr<Shader>& shader() const { return shader_; }

    void setFloat(const std::string& property, float value) { floats_[property] = value; }
    float getFloat(const std::string& property, float fallback = 0) const;
    bool hasProperty(const std::string& property) const { return floats_.count(property) > 0; }

    // 0..1: how gray the picture is drawn.
    float grayAmount() const;

private:
    std::shared_ptr<Shader> shader_;
    std::map<std::string, float> floats_;
};

}  // namespace engine
