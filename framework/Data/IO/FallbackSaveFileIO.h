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
};

}  // namespace OskUtils::Data::IO
