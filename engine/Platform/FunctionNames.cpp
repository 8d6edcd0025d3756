#include "engine/Platform/FunctionNames.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <gelf.h>
#include <libelf.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <boost/core/demangle.hpp>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <utility>
#include <vector>

namespace engine {

namespace {
struct Symbol {
    uintptr_t start = 0;
    uintptr_t size = 0;
    uint32_t name = 0;  // offset in the string table
};

// The full symbol table of one loaded file, as addresses and name offsets; a name is read
// from the file when it is asked for, so the table stays small and the file unmapped.
class FileSymbols {
public:
    explicit FileSymbols(const std::string& path) {
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) return;
        read();
        if (symbols_.empty()) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~FileSymbols() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileSymbols(const FileSymbols&) = delete;
    FileSymbols& operator=(const FileSymbols&) = delete;

    bool hasTable() const { return !symbols_.empty(); }

    // Empty when no symbol holds the address (relative to the file's own addresses).
    std::string nameAt(uintptr_t address) const {
        auto after = std::upper_bound(symbols_.begin(), symbols_.end(), address,
                                      [](uintptr_t a, const Symbol& s) { return a < s.start; });
        if (after == symbols_.begin()) return {};
        const Symbol& s = *(after - 1);
        if (address >= s.start + s.size) return {};
        return readName(s.name);
    }

private:
    void read() {
        static const bool ready = elf_version(EV_CURRENT) != EV_NONE;
        if (!ready) return;
        // ELF_C_READ reads sections on demand: only the symbol table is read, once.
        Elf* elf = elf_begin(fd_, ELF_C_READ, nullptr);
        if (!elf) return;
        for (Elf_Scn* section = nullptr; (section = elf_nextscn(elf, section));) {
            GElf_Shdr header;
            if (!gelf_getshdr(section, &header) || header.sh_type != SHT_SYMTAB || header.sh_entsize == 0) continue;
            GElf_Shdr strings;
            Elf_Scn* stringSection = elf_getscn(elf, header.sh_link);
            if (!stringSection || !gelf_getshdr(stringSection, &strings)) break;
            stringsOffset_ = off_t(strings.sh_offset);
            stringsSize_ = strings.sh_size;
            collect(section, header.sh_size / header.sh_entsize);
            break;
        }
        elf_end(elf);
        std::sort(symbols_.begin(), symbols_.end(), [](const Symbol& a, const Symbol& b) { return a.start < b.start; });
        symbols_.shrink_to_fit();
    }

    void collect(Elf_Scn* section, std::size_t count) {
        Elf_Data* data = elf_getdata(section, nullptr);
        if (!data) return;
        for (std::size_t i = 0; i < count; ++i) {
            GElf_Sym sym;
            if (!gelf_getsym(data, int(i), &sym)) break;
            int type = GELF_ST_TYPE(sym.st_info);
            if (type != STT_FUNC && type != STT_OBJECT) continue;
            if (sym.st_shndx == SHN_UNDEF || sym.st_size == 0 || sym.st_name >= stringsSize_) continue;
            symbols_.push_back({uintptr_t(sym.st_value), uintptr_t(sym.st_size), uint32_t(sym.st_name)});
        }
    }

    std::string readName(uint32_t offset) const {
        std::string name;
        char chunk[256];
        for (off_t at = stringsOffset_ + off_t(offset);;) {
            ssize_t n = ::pread(fd_, chunk, sizeof chunk, at);
            if (n <= 0) return name;
            auto* end = std::find(chunk, chunk + n, '\0');
            name.append(chunk, end);
            if (end != chunk + n) return name;
            at += n;
        }
    }

    int fd_ = -1;
    off_t stringsOffset_ = 0;
    std::size_t stringsSize_ = 0;
    std::vector<Symbol> symbols_;
};

class Files {
public:
    std::string nameOf(const void* returnAddress) {
        // The call itself is the byte before the return address.
        const void* pc = static_cast<const char*>(returnAddress) - 1;
        Dl_info info{};
        link_map* module = nullptr;
        if (!dladdr1(pc, &info, reinterpret_cast<void**>(&module), RTLD_DL_LINKMAP) || !module) return {};
        std::string exported = info.dli_sname ? info.dli_sname : "";
        std::lock_guard lock(lock_);
        const FileSymbols* file = symbolsOf(*module);
        if (!file) return exported;
        std::string name = file->nameAt(reinterpret_cast<uintptr_t>(pc) - module->l_addr);
        return name.empty() ? exported : name;
    }

private:
    // Null for a file without its own full table: the exported names are all there is
    // (separate debug files are not looked for).
    const FileSymbols* symbolsOf(const link_map& module) {
        std::string path = module.l_name && *module.l_name ? module.l_name : "/proc/self/exe";
        if (path.front() != '/') return nullptr;  // the kernel's virtual library
        auto key = std::make_pair(uintptr_t(module.l_addr), path);
        auto found = files_.find(key);
        if (found == files_.end()) found = files_.emplace(key, std::make_unique<FileSymbols>(path)).first;
        return found->second->hasTable() ? found->second.get() : nullptr;
    }

    std::mutex lock_;
    std::map<std::pair<uintptr_t, std::string>, std::unique_ptr<FileSymbols>> files_;
};

Files& files() {
    static auto* all = new Files();  // exit handlers log too
    return *all;
}
}  // namespace

std::string FunctionNames::ofReturnAddress(const void* returnAddress) {
    if (!returnAddress) return {};
    return files().nameOf(returnAddress);
}

std::string FunctionNames::readableOfReturnAddress(const void* returnAddress) {
    std::string name = ofReturnAddress(returnAddress);
    if (!name.empty()) return boost::core::demangle(name.c_str());
    std::ostringstream hex;
    hex << returnAddress;
    return hex.str();
}

}  // namespace engine
