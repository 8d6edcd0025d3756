/*
 * Implements the text helpers: parsing and printing of resolutions and integers, Base64, accent
 * removal, file names and word wrapping. The functions keep no state and build on each other: trim
 * and replaceAll serve the others, and tryParseInt decides what counts as a number for both isInt
 * and stringToResolution. Malformed input gives a FormatException in the resolution and Base64
 * decoders, but a plain false in tryParseInt.
 */
#include "framework/Data/StringUtils.h"

#include <utf8proc.h>

#include <charconv>
#include <cstdlib>
#include <limits>

#include "framework/Data/FormatException.h"
#include "framework/Data/IO/Base64.h"

namespace OskUtils::Data {

namespace {
constexpr const char* WHITESPACE = " \t\r\n\v\f";

// utf8proc hands back malloc'ed buffers.
std::string takeUtf8(utf8proc_uint8_t* buffer, utf8proc_ssize_t length) {
    // Copied by length before the buffer is freed; the text may hold zero bytes.
    std::string out(reinterpret_cast<const char*>(buffer), size_t(length));
    std::free(buffer);
    return out;
}
}  // namespace

std::string StringUtils::resolutionToString(const engine::Resolution& r) {
    return std::to_string(r.width) + "x" + std::to_string(r.height);
}

engine::Resolution StringUtils::stringToResolution(const std::string& text) {
    size_t x = text.find('x');
    // A second "x" is refused here, so "1x2x3" fails before any number is parsed.
    if (x == std::string::npos || text.find('x', x + 1) != std::string::npos) throw FormatException(RESOLUTION_FORMAT_ERROR);
    engine::Resolution r;
    // tryParseInt trims each side, so "1024 x 768" gives 1024 and 768. Signs pass too: negative
    // sizes are not refused here.
    if (!tryParseInt(text.substr(0, x), r.width) || !tryParseInt(text.substr(x + 1), r.height))
        throw FormatException(RESOLUTION_FORMAT_ERROR);
    return r;
}

std::string StringUtils::Base64Encode(const std::string& plainText) { return IO::Base64::encode(plainText); }

std::string StringUtils::Base64Decode(const std::string& base64EncodedData) {
    std::optional<std::string> bytes = IO::Base64::decode(base64EncodedData);
    if (!bytes) throw FormatException("The input is not a valid Base-64 string.");
    return *bytes;
}

bool StringUtils::isInt(char c) { return c >= '0' && c <= '9'; }

bool StringUtils::isInt(const std::string& text) {
    int ignored;
    return tryParseInt(text, ignored);
}

bool StringUtils::tryParseInt(const std::string& text, int& result) {
    std::string t = trim(text);
    // from_chars does not accept a leading plus, so it is removed first. A minus after it is then
    // not skipped, so "+-5" fails the digit test below.
    bool plus = !t.empty() && t[0] == '+';
    if (plus) t.erase(0, 1);
    size_t digits = !plus && !t.empty() && t[0] == '-' ? 1 : 0;
    if (t.size() == digits || !isInt(t[digits])) return false;
    int value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // Both tests are needed: "2147483648" sets an out-of-range error, while "12a" parses 12 but
    // stops before the end. On failure the result keeps its old value.
    if (ec != std::errc() || end != t.data() + t.size()) return false;
    result = value;
    return true;
}

std::string StringUtils::RemoveAccents(const std::string& text) {
    auto* src = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    utf8proc_uint8_t* decomposed = nullptr;
    utf8proc_ssize_t length = utf8proc_map(src, utf8proc_ssize_t(text.size()), &decomposed, UTF8PROC_DECOMPOSE);
    if (length < 0) return text;  // not UTF-8: leave it as it is
    std::string nfd = takeUtf8(decomposed, length);

    std::string stripped;
    stripped.reserve(nfd.size());
    auto* p = reinterpret_cast<const utf8proc_uint8_t*>(nfd.data());
    utf8proc_ssize_t left = utf8proc_ssize_t(nfd.size());
    while (left > 0) {
        utf8proc_int32_t cp;
        utf8proc_ssize_t n = utf8proc_iterate(p, left, &cp);
        if (n <= 0) return text;
        // Nonspacing marks are dropped; in decomposed text an accent is a code point of its own
        // after its base letter.
        if (utf8proc_category(cp) != UTF8PROC_CATEGORY_MN) stripped.append(reinterpret_cast<const char*>(p), size_t(n));
        p += n;
        left -= n;
    }

    utf8proc_uint8_t* composed = nullptr;
    length = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(stripped.data()), utf8proc_ssize_t(stripped.size()),
                          &composed, UTF8PROC_COMPOSE);
    if (length < 0) return stripped;
    return takeUtf8(composed, length);
}

std::string StringUtils::NormalizeFileName(const std::string& filename) {
    std::string name = trim(filename);
    for (char& c : name)
        if (c == ' ' || c == '\r' || c == '\n' || c == '\t' || c == '(' || c == ')') c = '_';
    // Runs of underscores are collapsed in repeated passes because one pass replaces separate
    // pairs: "___" becomes "__", then "_". So "a (b).txt" ends as "a_b_.txt".
    name = RemoveAccents(name);
    while (name.find("__") != std::string::npos) name = replaceAll(name, "__", "_");
    return name;
}

std::string StringUtils::DetectNewLine(const std::string& text) {
    // Tested first, since a "\r\n" text also contains both of the single characters looked for
    // below.
    if (text.find("\r\n") != std::string::npos) return "\r\n";
    if (text.find('\n') != std::string::npos) return "\n";
    if (text.find('\r') != std::string::npos) return "\r";
    return "\n";
}

std::vector<std::string> StringUtils::WordWrap(const std::string& input, int nrChar, const std::string& lineFeed) {
    // Spaces around each line feed make it a word of its own, which the loop below can recognise.
    std::string spaced = lineFeed.empty() ? input : replaceAll(input, lineFeed, " " + lineFeed + " ");
    std::vector<std::string> words;
    size_t start = 0;
    for (size_t space; (space = spaced.find(' ', start)) != std::string::npos; start = space + 1)
        words.push_back(spaced.substr(start, space - start));
    // The rest after the last space is added even when empty, so words.front() is valid for empty
    // input.
    words.push_back(spaced.substr(start));

    std::vector<std::string> lines;
    std::string line = words.front();
    for (size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        // The 1 is the joining space. With nrChar 5, "ab cd ef" gives 2+2+1=5, which fits, then
        // 5+2+1=8, which does not: "ab cd" and "ef". A single word longer than nrChar is not
        // split.
        bool fits = long(line.size() + word.size() + 1) <= long(nrChar);
        if (word != lineFeed && fits) {
            if (!line.empty()) line += ' ';
            line += word;
        } else {
            lines.push_back(line);
            // A "\n" word trims to nothing, so the next line starts empty and its first word gets
            // no space before it.
            line = trim(word);
        }
    }
    lines.push_back(line);
    return lines;
}

std::string StringUtils::trim(const std::string& text) {
    size_t first = text.find_first_not_of(WHITESPACE);
    if (first == std::string::npos) return "";
    size_t last = text.find_last_not_of(WHITESPACE);
    return text.substr(first, last - first + 1);
}

std::string StringUtils::replaceAll(std::string text, const std::string& from, const std::string& to) {
    // An empty search text would match at the same place forever.
    if (from.empty()) return text;
    std::string out;
    size_t start = 0;
    // The search resumes after the match in the source text, so inserted text is not searched
    // again.
    for (size_t at; (at = text.find(from, start)) != std::string::npos; start = at + from.size()) {
        out.append(text, start, at - start);
        out += to;
    }
    out.append(text, start);
    return out;
}

}  // namespace OskUtils::Data
