/*
 * Encodes and decodes Base64 with nettle, sizing the buffers up front and refusing text that is
 * incomplete or malformed.
 */
#include "framework/Data/IO/Base64.h"

#include <nettle/base64.h>

#include <cstdint>

namespace OskUtils::Data::IO {

std::string Base64::encode(std::string_view bytes) {
    // The length includes padding but no terminator: 5 bytes give 8 characters.
    std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(out.data(), bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
    return out;
}

std::optional<std::string> Base64::decode(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') compact.push_back(c);
    // The decoder accepts unpadded input; stored texts are always padded.
    if (compact.size() % 4 != 0) return std::nullopt;

    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    std::string out(BASE64_DECODE_LENGTH(compact.size()), '\0');
    // An upper bound at first: 8 characters reserve 6 bytes, but with one "=" only 5 are written,
    // and resize drops the rest.
    size_t length = out.size();
    if (!base64_decode_update(&ctx, &length, reinterpret_cast<uint8_t*>(out.data()), compact.size(), compact.data()))
        return std::nullopt;
    if (!base64_decode_final(&ctx)) return std::nullopt;
    out.resize(length);
    return out;
}

}  // namespace OskUtils::Data::IO
