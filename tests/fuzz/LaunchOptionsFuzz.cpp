// Fuzzes the command line: the input split at its zero bytes into the program's
// arguments, read as the program's start reads them, with the usage text it prints on
// an error. Nothing is caught: the start does not catch either.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Platform/LaunchOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args{"gradinita"};
    std::string arg;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(arg);
            arg.clear();
        } else {
            arg += char(data[i]);
        }
    }
    if (!arg.empty()) args.push_back(arg);
    engine::LaunchOptions options = engine::LaunchOptions::parse(args);
    if (!options.error.empty() || options.help) (void)engine::LaunchOptions::usage(args.front());
    return 0;
}
