#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/Fields.h"
#include "framework/Data/IO/Crypto.h"
#include "framework/Data/IO/IFileStore.h"

namespace OskUtils::Data::IO {

// Writes a file, reads it back and checks it, and tries again on the following frames
// when the check fails: at most MAX_RETRY_COUNT + 2 attempts in all. Lives on a scene
// object that survives scene changes.
class RedundantFileWriter : public engine::Component {
public:
    static constexpr int MAX_RETRY_COUNT = 3;
    static constexpr const char* OBJECT_NAME = "REDUNDANT_FILE_WRITER";

    struct DelayedWriteReference {
        engine::RoutineHandle delay;
        std::string path;
        uint64_t ticket = 0;
    };

    static void reflect(engine::Fields<RedundantFileWriter>&) {}

    // The writer; creates its object when there is none.
    static RedundantFileWriter& getInstance();

    // Callers pass 0 as retryCount. A new write to a path cancels that path's pending retry.
    void WriteFile(const std::string& path, const std::string& contents, bool testJSON, bool encrypted, int retryCount);
    // The retry: waits for the end of the frame, then writes again.
    engine::Routine DelayWrite(std::string path, std::string contents, bool testJSON, bool encrypted, int retryCount,
                               uint64_t ticket);

    const std::vector<DelayedWriteReference>& pendingWrites() const { return writes; }
    void useFileStore(std::shared_ptr<IFileStore> store) { store_ = std::move(store); }

    void awake() override;
    void onDestroy() override;

private:
    bool attempt(const std::string& path, const std::string& stored, bool testJSON, bool encrypted);
    void cancelRetries(const std::string& path);
    const Crypto& crypto();

    std::vector<DelayedWriteReference> writes;
    std::shared_ptr<IFileStore> store_;
    std::unique_ptr<Crypto> crypto_;
    uint64_t nextTicket_ = 0;
};

}  // namespace OskUtils::Data::IO
