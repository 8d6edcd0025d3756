// Fuzzes the server version and the version text: the first byte picks what the rest is.
// 0: a version text, as the product's VERSION_STRING and the server's "Version" are
// read, compared and written back; 1: the "Data" record of a version answer, read by the
// tolerant converter and written back. A text that is not JSON is the envelope's concern.
#include <cstdint>
#include <nlohmann/json.hpp>

#include "framework/Data/API/ServerVersionConverter.h"
#include "framework/Data/API/VersionNumber.h"
#include "tests/fuzz/FuzzContent.h"

using namespace OskUtils::Data::API;

namespace {
void readVersionText(const std::string& text) {
    std::optional<VersionNumber> version = VersionNumber::parse(text);
    if (!version) return;
    std::optional<VersionNumber> again = VersionNumber::parse(version->toString());
    if (!again || !(*again == *version)) __builtin_trap();  // a version must survive its own text
    static const std::optional<VersionNumber> current = VersionNumber::parse("1.0.0.0");
    (void)(*current <=> *version);
}

void readVersionRecord(const std::string& text) {
    nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
    if (record.is_discarded()) return;
    ServerVersion version = ServerVersionConverter::Read(record);
    (void)ServerVersionConverter::Write(version);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string text = fuzz::text(data + 1, size - 1);
    if (data[0] % 2 == 0) readVersionText(text);
    else readVersionRecord(text);
    return 0;
}
