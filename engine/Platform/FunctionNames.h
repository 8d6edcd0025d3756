#pragma once
#include <string>

namespace engine {

// The name of the function that holds a code address, for stack traces. Only the symbol
// table of the one file that holds the address is read, on its first use, and kept: a
// trace never loads the tables of every library of the process, nor looks for separate
// debug files. Files without a full symbol table (stripped system libraries) give the
// names of their exported functions. Safe to call from any thread.
class FunctionNames {
public:
    // The mangled name of the function that a return address returns into; empty when
    // no symbol holds it.
    static std::string ofReturnAddress(const void* returnAddress);
    // The same, demangled ("ns::f(int)"), or the address in hex when nothing holds it.
    static std::string readableOfReturnAddress(const void* returnAddress);
};

}  // namespace engine
