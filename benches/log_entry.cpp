// Cost of one log entry: the whole path from a logger call to a flushed line in the
// general file, with its stack trace, and the pieces of it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Platform/Application.h"
#include "engine/Platform/Console.h"
#include "framework/Common/Logging/File/FileLogger.h"
#include "framework/Common/Logging/File/StackTraceFilter.h"
#include "framework/Common/Logging/OSKLogger.h"

using namespace OskUtils::Common::Logging;
namespace fs = std::filesystem;

namespace {
fs::path benchFolder() {
    static const fs::path folder = [] {
        std::string tmpl = (fs::temp_directory_path() / "osk-bench-XXXXXX").string();
        return fs::path(mkdtemp(tmpl.data()));
    }();
    return folder;
}

void StackTraceCapture(benchmark::State& state) {
    StackTraceFilter::FilteredText();  // the first capture loads the debug information
    for (auto _ : state) benchmark::DoNotOptimize(StackTraceFilter::FilteredText());
}
BENCHMARK(StackTraceCapture);

void FileSinkEntry(benchmark::State& state) {
    FileLogger sink(std::make_unique<DefaultFileWriter>(benchFolder().string()));
    for (auto _ : state) sink.LogWarning(Tags{"BENCH"}, "a warning of ordinary length for the general log");
}
BENCHMARK(FileSinkEntry);

void FileSinkEntryFromFourThreads(benchmark::State& state) {
    static FileLogger* sink = nullptr;
    if (state.thread_index() == 0) sink = new FileLogger(std::make_unique<DefaultFileWriter>(benchFolder().string()));
    for (auto _ : state) sink->Log(Tags{}, "an entry written while three other threads write too");
    if (state.thread_index() == 0) {
        delete sink;
        sink = nullptr;
    }
}
BENCHMARK(FileSinkEntryFromFourThreads)->Threads(4)->UseRealTime();

// Console sink and file sink, as every OSKLogger call in the application.
void LoggerCall(benchmark::State& state) {
    engine::Console::setQuiet(true);
    OSKLogger::Init();
    for (auto _ : state) OSKLogger::Log("an information line through the logger", CommonTags::FILE_TAG);
    engine::Console::setQuiet(false);
}
BENCHMARK(LoggerCall);

// A warning: the engine console also formats its own stack trace for the line.
void LoggerWarning(benchmark::State& state) {
    engine::Console::setQuiet(true);
    OSKLogger::Init();
    for (auto _ : state) OSKLogger::LogWarning("a warning line through the logger");
    engine::Console::setQuiet(false);
}
BENCHMARK(LoggerWarning);
}  // namespace

int main(int argc, char** argv) {
    engine::Application::setPersistentDataPath(benchFolder());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::error_code ec;
    fs::remove_all(benchFolder(), ec);
    return 0;
}
