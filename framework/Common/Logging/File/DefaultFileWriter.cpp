/*
 * Constructs the general log writer, by default in the folder that LogFileWriter supplies.
 */
#include "framework/Common/Logging/File/DefaultFileWriter.h"

namespace OskUtils::Common::Logging {

DefaultFileWriter::DefaultFileWriter() : DefaultFileWriter(GetDefaultLogFolder()) {}

DefaultFileWriter::DefaultFileWriter(std::string folderPath) : LogFileWriter("GENERAL"), folderPath_(std::move(folderPath)) {
    // Called here and not in the base constructor, because it needs this class's FolderPath() and
    // folderPath_ already set.
    CreateFile();
}

}  // namespace OskUtils::Common::Logging
