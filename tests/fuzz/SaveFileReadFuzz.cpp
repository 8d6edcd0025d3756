// Fuzzes the save-file read path: Base64, DES-CBC decryption with its padding, the
// once-or-twice decryption check, the JSON parse and the typed reads of the members.
// The first byte picks what the rest is: 0 a stored text as a store holds it; 1 and 2 a
// plain text that is encrypted once or twice first, so that the parser is reached too.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Platform/Console.h"
#include "framework/Data/IO/AndroidSaveFileIO.h"
#include "framework/Data/IO/SaveFileNode.h"
#include "framework/Data/IO/SaveFileText.h"

using namespace OskUtils::Data::IO;

namespace {
AndroidSaveFileIO& store() {
    static AndroidSaveFileIO* io = [] {
        setenv("OSK_SAVE_FILE_KEY", "fUzZk3y8", 1);  // a key of the fuzzer's own
        engine::Console::setQuiet(true);
        return new AndroidSaveFileIO();
    }();
    return *io;
}

void readMembers(nlohmann::json& content) {
    for (auto it = content.begin(); it != content.end(); ++it) {
        SaveFileNode node(content, it.key());
        (void)node.asString();
        (void)node.asInt();
        (void)node.asFloat();
        (void)node.asBool();
    }
    (void)SaveFileText::write(content);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    AndroidSaveFileIO& io = store();
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        if (data[0] % 3 == 1 && !text.empty()) text = io.cipher().Encrypt(text);
        if (data[0] % 3 == 2 && !text.empty()) text = io.cipher().Encrypt(io.cipher().Encrypt(text));
        std::string plain = io.decodeStored(text, "Could not parse data");
        if (std::optional<nlohmann::json> content = SaveFileText::read(plain)) readMembers(*content);
    } catch (const std::exception&) {
        // A store that cannot be read is reported by the save file; only crashes count here.
    }
    return 0;
}
