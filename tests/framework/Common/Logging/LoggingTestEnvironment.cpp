#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Platform/Application.h"
#include "framework/Common/Logging/OSKLogger.h"

namespace fs = std::filesystem;

namespace {
// The process-wide logger opens its general file at the first log call; in the tests
// that file goes into a folder of their own, never into the user's data folder.
class LoggingTestEnvironment : public testing::Environment {
public:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "osk-log-XXXXXX").string();
        if (char* made = mkdtemp(tmpl.data())) folder_ = made;
        engine::Application::setPersistentDataPath(folder_);
        OskUtils::Common::Logging::OSKLogger::Instance();
    }
    void TearDown() override {
        std::error_code ec;
        if (!folder_.empty()) fs::remove_all(folder_, ec);
    }

private:
    fs::path folder_;
};

[[maybe_unused]] testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new LoggingTestEnvironment);
}  // namespace
