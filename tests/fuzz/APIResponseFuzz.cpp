// Fuzzes the API envelope: the text as a version answer's body, read as the API client
// reads it (which catches what the reader throws and answers with a failure), then used
// as the version check uses it.
#include <cstdint>

#include "framework/Data/API/APIResponse.h"
#include "framework/Data/API/ServerVersionConverter.h"
#include "tests/fuzz/FuzzContent.h"

using namespace OskUtils::Data::API;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    APIResponse<ServerVersion> response;
    try {
        response = APIResponse<ServerVersion>::Parse(fuzz::text(data, size));
    } catch (const std::exception& error) {
        response = APIResponse<ServerVersion>::Failure(error.what());
    }
    static const std::optional<VersionNumber> current = VersionNumber::parse("1.0.0.0");
    if (response.Data) {
        if (response.Data->Version) {
            (void)response.Data->Version->toString();
            (void)(*current < *response.Data->Version);
        }
        (void)ServerVersionConverter::Write(*response.Data);
    }
    return 0;
}
