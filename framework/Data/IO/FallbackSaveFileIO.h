#pragma once
#include "framework/Data/IO/AbstractSaveFileIO.h"
#include "framework/Data/IO/Crypto.h"

namespace OskUtils::Data::IO {

// The preferences store: the entry named after the save file (the folder name is not
// used), committed at once.
class FallbackSaveFileIO : public AbstractSaveFileIO<Crypto> {
public:
    std::string ReadFile(const std::string& folderName, const std::string& fileName, bool encrypted) override;
    void WriteFile(const std::string& folderName, const std::string& fileName, const std::string& data,
                   bool encrypted) override;
    bool SaveFileExists(const std::string& folderName, const std::string& fileName) override;
    const char* className() const override { return "FallbackSaveFileIO"; }
    std::string describe(const std::string& fileName) const override;
    // The stored text goes to a file beside the preferences: "<data>/<name>.preferences.unreadable-…".
    std::string keepUnreadable(const std::string& fileName) override;
};

}  // namespace OskUtils::Data::IO
