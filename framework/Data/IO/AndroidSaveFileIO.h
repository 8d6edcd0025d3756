#pragma once
#include <filesystem>

#include "framework/Data/IO/AbstractSaveFileIO.h"
#include "framework/Data/IO/Crypto.h"

namespace OskUtils::Data::IO {

// The file store: N.sav directly in the persistent data folder (the folder name is not
// used). Used on phones and on Linux.
class AndroidSaveFileIO : public AbstractSaveFileIO<Crypto> {
public:
    std::string ReadFile(const std::string& folderName, const std::string& fileName, bool encrypted) override;
    // The encryption runs before the store is guarded: a failing cipher escapes as an
    // exception, a failing file raises FileWriteCompelte(false).
    void WriteFile(const std::string& folderName, const std::string& fileName, const std::string& data,
                   bool encrypted) override;
    bool SaveFileExists(const std::string& folderName, const std::string& fileName) override;
    const char* className() const override { return "AndroidSaveFileIO"; }
    std::string describe(const std::string& fileName) const override { return pathOf(fileName).string(); }
    std::string keepUnreadable(const std::string& fileName) override;

    static std::filesystem::path pathOf(const std::string& fileName);
};

}  // namespace OskUtils::Data::IO
