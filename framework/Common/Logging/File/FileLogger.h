#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/Common/Logging/File/DefaultFileWriter.h"
#include "framework/Common/Logging/File/LogFileWriter.h"
#include "framework/Common/Logging/UnfilteredLogger.h"

namespace OskUtils::Common::Logging {

// The file sink: every message goes to the general file and to each writer registered
// for one of its tags.
class FileLogger : public UnfilteredLogger {
public:
    FileLogger();
    // Tests and tools give the general file's folder.
    explicit FileLogger(std::unique_ptr<DefaultFileWriter> defaultWriter);
    ~FileLogger() override;

    using AbstractLogger::Log;
    using AbstractLogger::LogError;
    using AbstractLogger::LogException;
    using AbstractLogger::LogWarning;

    void LogError(const Tags& tags, const LogMessage& message) override;
    void LogError(const Tags& tags, const LogMessage& message, const engine::Object* context) override;
    void LogException(const Tags& tags, const std::exception* exception) override;
    void LogException(const Tags& tags, const std::exception* exception, const engine::Object* context) override;
    void LogWarning(const Tags& tags, const LogMessage& message) override;
    void LogWarning(const Tags& tags, const LogMessage& message, const engine::Object* context) override;
    void Log(const Tags& tags, const LogMessage& message) override;
    void Log(const Tags& tags, const LogMessage& message, const engine::Object* context) override;
    void Dispose() override;

    template <class T>
    bool RegisterWriter() {
        return registerMade<T>([] { return std::make_shared<T>(); });
    }
    // The writer is made by constructor(*param); a missing param registers nothing.
    template <class T, class P, class Constructor>
    bool RegisterWriter(P* param, Constructor constructor) {
        if (!param) return false;
        return registerMade<T>([&] { return std::shared_ptr<T>(constructor(*param)); });
    }
    template <class T>
    bool RemoveWriter() {
        if constexpr (std::is_same_v<T, DefaultFileWriter>) {
            return false;
        } else {
            return removeFirst([](const LogFileWriter& w) { return dynamic_cast<const T*>(&w) != nullptr; });
        }
    }

    DefaultFileWriter& defaultFileWriter() { return *defaultFileWriter_; }
    // Adds the severity tag in front unless it is there already.
    static Tags AddTag(const Tags& tags, const std::string& tag);

private:
    using WriterPtr = std::shared_ptr<LogFileWriter>;
    using Predicate = bool (*)(const LogFileWriter&);

    template <class T, class Make>
    bool registerMade(Make make) {
        std::lock_guard lock(lock_);
        if (!VerifyWriterType<T>()) return false;
        return ProcessNewWriter(make());
    }
    template <class T>
    bool VerifyWriterType() {
        if constexpr (std::is_same_v<T, DefaultFileWriter>) {
            reportDefaultWriterRegistration();
            return false;
        } else {
            return !anyRegistered([](const LogFileWriter& w) { return dynamic_cast<const T*>(&w) != nullptr; });
        }
    }
    static void reportDefaultWriterRegistration();
    bool anyRegistered(Predicate isOfType) const;
    bool ProcessNewWriter(WriterPtr writer);
    bool removeFirst(Predicate isOfType);

    // Recursive: registering may log, and that line comes back here on this thread.
    mutable std::recursive_mutex lock_;
    std::map<std::string, std::vector<WriterPtr>> writersByTags_;
    std::unique_ptr<DefaultFileWriter> defaultFileWriter_;
};

}  // namespace OskUtils::Common::Logging
