/*
 * Converts a version record between JSON and its struct, judging each field separately when
 * reading, so one of the wrong type doesn't spoil the rest.
 */
#include "framework/Data/API/ServerVersionConverter.h"

#include "framework/Data/API/JsonKeys.h"

namespace OskUtils::Data::API {

ServerVersion ServerVersionConverter::Read(const nlohmann::json& data) {
    ServerVersion out;
    if (const nlohmann::json* version = findKey(data, "Version"); version && version->is_string()) {
        std::string text = version->get<std::string>();
        // Empty text and "UNKNOWN" both count as no version and never reach the parser.
        if (!text.empty() && text != "UNKNOWN") out.Version = VersionNumber::parse(text);
    }
    if (const nlohmann::json* url = findKey(data, "URL"); url && url->is_string()) out.URL = url->get<std::string>();
    // A quoted "1024" or a fractional 1.5 is skipped, leaving 0, which IsValid() rejects.
    if (const nlohmann::json* size = findKey(data, "Size"); size && size->is_number_integer())
        out.Size = size->get<int64_t>();
    if (const nlohmann::json* sum = findKey(data, "SHA256"); sum && sum->is_string()) out.SHA256 = sum->get<std::string>();
    return out;
}

nlohmann::json ServerVersionConverter::Write(const ServerVersion& version) {
    nlohmann::json out = nlohmann::json::object();
    out["Version"] = version.Version ? nlohmann::json(version.Version->toString()) : nlohmann::json(nullptr);
    out["URL"] = version.URL ? nlohmann::json(*version.URL) : nlohmann::json(nullptr);
    out["Size"] = version.Size;
    // An absent checksum leaves its key out, whereas version and address are written as null;
    // Read() treats both forms as empty.
    if (version.SHA256) out["SHA256"] = *version.SHA256;
    return out;
}

}  // namespace OskUtils::Data::API
