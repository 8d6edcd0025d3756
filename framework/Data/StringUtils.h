#pragma once
#include <string>
#include <vector>

#include "engine/Platform/Screen.h"

namespace OskUtils::Data {

// Text helpers shared by the settings, the file utilities and the interface.
class StringUtils {
public:
    static constexpr const char* RESOLUTION_FORMAT_ERROR =
        "Input string was in wrong format, accaptable format is for ex. 1024x768";

    static std::string resolutionToString(const engine::Resolution& resolution);
    // Exactly one "x" with a 32-bit integer on each side, else FormatException.
    static engine::Resolution stringToResolution(const std::string& text);

    static std::string Base64Encode(const std::string& plainText);
    // FormatException when the text is not Base64.
    static std::string Base64Decode(const std::string& base64EncodedData);

    static bool isInt(char character);
    // Optional blanks around, an optional sign, decimal digits, within 32 bits.
    static bool isInt(const std::string& text);
    static bool tryParseInt(const std::string& text, int& result);

    // Decomposes, drops the combining marks, recomposes: "ă" becomes "a".
    static std::string RemoveAccents(const std::string& text);
    static std::string NormalizeFileName(const std::string& filename);
    static std::string DetectNewLine(const std::string& text);
    static std::vector<std::string> WordWrap(const std::string& input, int nrChar, const std::string& lineFeed);

    static std::string trim(const std::string& text);
    static std::string replaceAll(std::string text, const std::string& from, const std::string& to);
};

}  // namespace OskUtils::Data
