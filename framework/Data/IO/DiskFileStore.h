/*
 * Puts whole-file writes and reads on real files behind the interface that RedundantFileWriter
 * uses for its verified writes.
 */
#pragma once
#include "framework/Data/IO/IFileStore.h"

namespace OskUtils::Data::IO {

// The real file system.
class DiskFileStore : public IFileStore {
public:
    bool write(const std::string& path, const std::string& contents) override;
    std::optional<std::string> read(const std::string& path) override;
};

}  // namespace OskUtils::Data::IO
