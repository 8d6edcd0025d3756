#pragma once
#include <filesystem>
#include <string>

#include "framework/Common/Platform/IPlatformService.h"

namespace OskUtils::Common::Platform {

// Writes a crash report when the process dies on a fatal signal (segmentation fault, bus
// error, illegal instruction, arithmetic fault, abort): the signal, the crash-report
// metadata and the stack, into "CRASH_<stamp>.log" in the persistent data folder, of
// which the newest ten are kept. Afterwards the signal takes its course.
class CrashReporter : public IPlatformService {
public:
    // The folder is read when the service initialises; tests give their own.
    explicit CrashReporter(std::filesystem::path folder = {});

    std::string name() const override { return "CrashReporter"; }
    void initialize() override;

    // The file the next crash goes to (empty before initialize()).
    static std::filesystem::path ReportPath();

    static constexpr int MAX_REPORTS = 10;

private:
    std::filesystem::path folder_;
};

}  // namespace OskUtils::Common::Platform
