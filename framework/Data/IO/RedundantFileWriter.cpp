/*
 * Writes a file, compares what the store gives back and, up to a limit, repeats the whole attempt
 * at the end of a frame while it fails. WriteFile makes the attempt and, on failure, starts
 * DelayWrite, which waits and calls WriteFile again with a higher count. The list of pending
 * retries ties the two together: it lets a newer write to the same path stop an older retry before
 * it can put stale contents back.
 */
#include "framework/Data/IO/RedundantFileWriter.h"

#include <nlohmann/json.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/Data/IO/DiskFileStore.h"

namespace OskUtils::Data::IO {

REGISTER_COMPONENT(RedundantFileWriter);

namespace {
engine::Ref<RedundantFileWriter> instance;
}

RedundantFileWriter& RedundantFileWriter::getInstance() {
    if (RedundantFileWriter* writer = instance.get()) return *writer;
    engine::GameObject& object = engine::World::current().createObject(OBJECT_NAME);
    RedundantFileWriter& writer = object.addComponent<RedundantFileWriter>();
    instance = writer;
    return writer;
}

// At once rather than at the first frame: a scene may be loaded before that.
void RedundantFileWriter::awake() {
    instance = *this;
    if (!store_) store_ = std::make_shared<DiskFileStore>();
    world().dontDestroyOnLoad(gameObject());
}

void RedundantFileWriter::onDestroy() {
    // Another writer may have taken over the reference in its awake, so only the current one
    // clears it.
    if (instance.get() == this) instance = nullptr;
}

const Crypto& RedundantFileWriter::crypto() {
    if (!crypto_) crypto_ = std::make_unique<Crypto>();
    return *crypto_;
}

void RedundantFileWriter::cancelRetries(const std::string& path) {
    std::erase_if(writes, [&](DelayedWriteReference& w) {
        if (w.path != path) return false;
        stopRoutine(w.delay);
        return true;
    });
}

void RedundantFileWriter::WriteFile(const std::string& path, const std::string& contents, bool testJSON, bool encrypted,
                                    int retryCount) {
    cancelRetries(path);
    if (!store_) store_ = std::make_shared<DiskFileStore>();

    bool ok = false;
    try {
        std::string stored = encrypted ? crypto().Encrypt(contents) : contents;
        ok = attempt(path, stored, testJSON, encrypted);
    } catch (const std::exception&) {
        ok = false;  // no usable key: an attempt that failed like any other
    }
    if (ok) return;

    // Starting from 0, the counts 0 to 3 each lead to a retry and 4 gives up, which makes five
    // attempts.
    if (retryCount <= MAX_RETRY_COUNT) {
        engine::Console::logWarning("Write to: " + path + " failed temporaraly, will retry next frame.(retry count: " +
                                    std::to_string(retryCount) + ")");
        // The retry takes the plain contents and encrypts them once again; handing on the
        // encrypted text would stack one layer of encryption per retry.
        uint64_t ticket = ++nextTicket_;
        engine::RoutineHandle handle = startRoutine(DelayWrite(path, contents, testJSON, encrypted, retryCount + 1, ticket));
        // A routine that is no longer running would leave an entry behind that it can't remove
        // itself, so only a waiting one is listed.
        if (handle.isRunning()) writes.push_back({handle, path, ticket});
    } else {
        engine::Console::logError("Write to: " + path + " failed permenantly!");
    }
}

bool RedundantFileWriter::attempt(const std::string& path, const std::string& stored, bool testJSON, bool encrypted) {
    bool written = store_->write(path, stored);
    std::optional<std::string> readBack = store_->read(path);
    if (!written || !readBack) return false;
    if (testJSON) {
        std::string plain = encrypted ? crypto().Decrypt(*readBack) : *readBack;
        if (!nlohmann::json::accept(plain)) return false;
    }
    // The bytes must match exactly; valid JSON alone could be an older version of the file.
    return *readBack == stored;
}

engine::Routine RedundantFileWriter::DelayWrite(std::string path, std::string contents, bool testJSON, bool encrypted,
                                                int retryCount, uint64_t ticket) {
    co_await engine::waitForEndOfFrame();
    // Must come before WriteFile: that cancels every retry listed for the path, and would
    // otherwise stop this very routine while it runs.
    std::erase_if(writes, [ticket](const DelayedWriteReference& w) { return w.ticket == ticket; });
    WriteFile(path, contents, testJSON, encrypted, retryCount);
}

}  // namespace OskUtils::Data::IO
