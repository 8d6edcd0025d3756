#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace OskUtils::Data::IO {

// One member of a save file's content, read tolerantly as text, number or bool. A member
// that does not exist reads as "", 0 or false and is added when a value is assigned.
class SaveFileNode {
public:
    SaveFileNode(nlohmann::json& content, std::string key) : content_(&content), key_(std::move(key)) {}

    bool exists() const { return content_->contains(key_); }
    // nullptr when the member does not exist.
    const nlohmann::json* node() const;

    std::string asString() const;
    int asInt() const;
    float asFloat() const;
    bool asBool() const;

    SaveFileNode& operator=(const std::string& value);
    SaveFileNode& operator=(const char* value);
    SaveFileNode& operator=(int value);
    SaveFileNode& operator=(float value);
    SaveFileNode& operator=(double value);
    SaveFileNode& operator=(bool value);
    SaveFileNode& operator=(const nlohmann::json& value);

private:
    nlohmann::json* content_;
    std::string key_;
};

}  // namespace OskUtils::Data::IO
