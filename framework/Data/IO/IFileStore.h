#pragma once
#include <optional>
#include <string>

namespace OskUtils::Data::IO {

// Plain whole-file access for the verified writer, so that a test can stand in a store
// that loses or alters what it is given.
class IFileStore {
public:
    virtual ~IFileStore() = default;
    // Creates or replaces the file and flushes it; false when that failed.
    virtual bool write(const std::string& path, const std::string& contents) = 0;
    virtual std::optional<std::string> read(const std::string& path) = 0;
};

}  // namespace OskUtils::Data::IO
