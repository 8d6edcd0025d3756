// Fuzzes the save-file read path: Base64, DES-CBC decryption with its padding, the
// once-or-twice decryption check, the JSON parse and the typed reads of the members.
// The first byte picks what the rest is: 0 a stored text as a store holds it; 1 and 2 a
// plain text that is encrypted once or twice first, so that the parser is reached too.
// Only what the save file itself catches is caught: the store's read and the parse. The
// typed reads and the writing back run outside, so an exception there is a crash.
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

// What a writer would have stored; the writer's own failures are not the reader's concern.
std::optional<std::string> stored(const AndroidSaveFileIO& io, uint8_t mode, std::string text) {
    try {
        if (mode % 3 >= 1 && !text.empty()) text = io.cipher().Encrypt(text);
        if (mode % 3 == 2 && !text.empty()) text = io.cipher().Encrypt(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return text;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    AndroidSaveFileIO& io = store();
    std::optional<std::string> text = stored(io, data[0], std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    if (!text) return 0;
    std::optional<nlohmann::json> content;
    try {
        content = SaveFileText::read(io.decodeStored(*text, "Could not parse data"));
    } catch (const std::exception&) {
        return 0;  // the save file reports the store as unreadable and starts anew
    }
    if (content) readMembers(*content);
    return 0;
}
