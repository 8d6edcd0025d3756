#include "framework/Data/IO/DiskFileStore.h"

#include <fstream>

#include "framework/Data/IO/FileAccess.h"

namespace OskUtils::Data::IO {

bool DiskFileStore::write(const std::string& path, const std::string& contents) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(contents.data(), std::streamsize(contents.size()));
    out.flush();
    return bool(out);
}

std::optional<std::string> DiskFileStore::read(const std::string& path) { return FileAccess::readAll(path); }

}  // namespace OskUtils::Data::IO
