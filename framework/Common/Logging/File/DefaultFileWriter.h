#pragma once
#include "framework/Common/Logging/File/LogFileWriter.h"

namespace OskUtils::Common::Logging {

// The general log: "GENERAL_<stamp>.log" in the persistent data folder, ten kept.
class DefaultFileWriter : public LogFileWriter {
public:
    DefaultFileWriter();
    // The folder is fixed at construction; tests give their own.
    explicit DefaultFileWriter(std::string folderPath);

    std::optional<std::set<std::string>> HandledTags() const override { return std::nullopt; }
    bool GuardFileCount() const override { return true; }
    int MaxFileCount() const override { return 10; }
    std::string FolderPath() const override { return folderPath_; }

private:
    const std::string folderPath_;
};

}  // namespace OskUtils::Common::Logging
