/*
 * Provides the wording, placement and look of the line shown on the loading screen, taken from a
 * JSON resource or from built-in defaults. GetConfig looks for the resource and passes its content
 * to fromJson, where a Reader copies the fields one by one. A field of the wrong kind is logged
 * and skipped, so one bad entry does not discard the rest. When the resource is missing, does not
 * load or is not a JSON object, the result is defaults().
 */
#include "framework/Interface/Loading/LoadingScreenTextConfig.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "engine/Platform/Console.h"
#include "engine/Resources/Resources.h"

namespace OskUtils::Interface {

using engine::Console;
using nlohmann::json;

namespace {

bool sameLetters(const std::string& a, const std::string& b) {
    // The size test comes first because std::equal takes its length from a alone and would
    // otherwise run past a shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               // Taking the characters as unsigned char matters: std::tolower is undefined for
               // negative values other than EOF.
               return std::tolower(x) == std::tolower(y);
           });
}

// Reads the fields of one record, finding keys whatever their letter case.
class Reader {
public:
    // Keeps a reference to the record, which must therefore outlive the Reader.
    Reader(const json& record, std::string file, std::string prefix = "")
        : record_(record), file_(std::move(file)), prefix_(std::move(prefix)) {}

    const json* find(const std::string& key) const {
        // Objects are iterated in key order with capitals first, so if a record has both
        // "FontSize" and "fontsize", the former wins.
        for (auto it = record_.begin(); it != record_.end(); ++it)
            if (sameLetters(it.key(), key)) return &it.value();
        return nullptr;
    }

    // The overloads share one rule: out changes only when a fitting value is found. An absent key
    // is silent, while a JSON null counts as present and is reported as the wrong kind.
    void read(const std::string& key, std::string& out) const {
        if (const json* v = find(key)) {
            if (v->is_string()) out = v->get<std::string>();
            else wrongKind(key, "a text");
        }
    }
    void read(const std::string& key, float& out) const {
        if (const json* v = find(key)) {
            if (v->is_number()) out = v->get<float>();
            else wrongKind(key, "a number");
        }
    }
    void read(const std::string& key, int& out) const {
        if (const json* v = find(key)) {
            if (!v->is_number()) {
                wrongKind(key, "a number");
                return;
            }
            // A whole number that fits; converting anything else is undefined.
            double d = v->get<double>();
            // The range is tested on the double, before the conversion: 3000000000 exceeds
            // 2147483647, so it is logged and out stays as it was.
            if (std::isfinite(d) && d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()) out = int(d);
            else wrongKind(key, "a whole number in range");
        }
    }
    void read(const std::string& key, engine::Vector3& out) const {
        if (const json* v = record(key)) {
            // The longer prefix makes messages name the full path: a text in place of x is
            // reported as 'Position.x'.
            Reader r(*v, file_, prefix_ + key + ".");
            r.read("x", out.x);
            r.read("y", out.y);
            r.read("z", out.z);
        }
    }
    void read(const std::string& key, engine::Color& out) const {
        if (const json* v = record(key)) {
            Reader r(*v, file_, prefix_ + key + ".");
            r.read("r", out.r);
            r.read("g", out.g);
            r.read("b", out.b);
            r.read("a", out.a);
        }
    }

private:
    // Null means either absent or not an object; only the second case is logged.
    const json* record(const std::string& key) const {
        const json* v = find(key);
        if (v && !v->is_object()) {
            wrongKind(key, "a record");
            return nullptr;
        }
        return v;
    }
    void wrongKind(const std::string& key, const char* expected) const {
        Console::logError(file_ + ": field '" + prefix_ + key + "': expected " + expected + "; it is left empty");
    }

    const json& record_;
    std::string file_, prefix_;
};

}  // namespace

LoadingScreenTextConfig LoadingScreenTextConfig::defaults() {
    LoadingScreenTextConfig c;
    c.Text = "Vă rugăm să așteptați!\nSe verifică fișierele...";
    c.Position = {0, -3.5f, 0};
    c.FontSize = 11;
    c.Width = 16;
    c.Height = 2.5f;
    c.TextColor = engine::Color::white();
    c.SortingOrder = 5;
    // The name and the enum value below are set together, since defaults do not pass through
    // parseTextAlignment.
    c.TextAlignment = "Center";
    c.alignment = engine::TextAlignment::Center;
    return c;
}

LoadingScreenTextConfig LoadingScreenTextConfig::fromJson(const json& data, const std::string& file) {
    // Starts from a plain record and not from defaults(), so a key missing from the file keeps the
    // value c was constructed with.
    LoadingScreenTextConfig c;
    if (!data.is_object()) {
        Console::logError(file + ": expected a record; the loading text keeps its defaults");
        return defaults();
    }
    Reader r(data, file);
    r.read("Text", c.Text);
    r.read("Position", c.Position);
    r.read("FontSize", c.FontSize);
    r.read("Width", c.Width);
    r.read("Height", c.Height);
    r.read("TextColor", c.TextColor);
    r.read("SortingOrder", c.SortingOrder);
    r.read("TextAlignment", c.TextAlignment);
    // Runs after the reads because it turns the text just read into the enum value. On failure
    // both are reset, so they stay in agreement.
    if (!engine::parseTextAlignment(c.TextAlignment, c.alignment)) {
        c.alignment = engine::TextAlignment::Center;
        c.TextAlignment = "Center";
        Console::logWarning("Invalid TextAlignment value, defaulting to Center");
    }
    return c;
}

// Uses the key names that fromJson reads, so the output can be read back. The alignment is written
// from its text, not from the enum value.
json LoadingScreenTextConfig::toJson() const {
    return json{{"Text", Text},
                {"Position", {{"x", Position.x}, {"y", Position.y}, {"z", Position.z}}},
                {"FontSize", FontSize},
                {"Width", Width},
                {"Height", Height},
                {"TextColor", {{"r", TextColor.r}, {"g", TextColor.g}, {"b", TextColor.b}, {"a", TextColor.a}}},
                {"SortingOrder", SortingOrder},
                {"TextAlignment", TextAlignment}};
}

LoadingScreenTextConfig LoadingScreenTextConfig::GetConfig() {
    if (auto file = engine::Resources::find(resourceName)) {
        // Only the file name goes into messages, not the full path on disk.
        std::string shown = "Resources/" + file->filename().string();
        // A malformed file has been reported by the reader; the defaults stand in.
        if (const json* data = engine::Resources::loadJson(resourceName)) return fromJson(*data, shown);
        return defaults();
    }
    // With no resource present, the defaults are logged as JSON, which shows the keys and shape
    // that fromJson expects.
    LoadingScreenTextConfig c = defaults();
    Console::log(c.toJson().dump());
    return c;
}

}  // namespace OskUtils::Interface
