/*
 * Lets a test see what the logger passes to its sinks. Each call, whatever its severity, becomes
 * one entry in a single list, and entries() hands out a copy of that list to compare. Adding and
 * copying take the same lock, so other threads may log while a test reads. ScopedRecordingSink
 * sees only calls made after its construction, so it has to be declared before the logging to be
 * checked.
 */
#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/Common/Logging/OSKLogger.h"
#include "framework/Common/Logging/UnfilteredLogger.h"

namespace LoggingTest {

// A sink that takes everything and remembers what it got, in order.
class RecordingSink : public OskUtils::Common::Logging::UnfilteredLogger {
public:
    using Tags = OskUtils::Common::Logging::Tags;
    using LogMessage = OskUtils::Common::Logging::LogMessage;

    // One received call. hadContext says which overload was used, not whether the pointer was
    // non-null, and the member-wise equality lets a test compare whole lists.
    struct Entry {
        std::string severity;
        Tags tags;
        std::string text;
        bool hadContext;
        bool operator==(const Entry&) const = default;
    };

    void LogError(const Tags& t, const LogMessage& m) override { add("error", t, m.text(), false); }
    void LogError(const Tags& t, const LogMessage& m, const engine::Object*) override { add("error", t, m.text(), true); }
    void LogException(const Tags& t, const std::exception* e) override {
        // A null exception still leaves an entry, with this text in place of a message that cannot
        // be read.
        add("exception", t, e ? e->what() : "<missing>", false);
    }
    void LogException(const Tags& t, const std::exception* e, const engine::Object*) override {
        add("exception", t, e ? e->what() : "<missing>", true);
    }
    void LogWarning(const Tags& t, const LogMessage& m) override { add("warning", t, m.text(), false); }
    void LogWarning(const Tags& t, const LogMessage& m, const engine::Object*) override {
        add("warning", t, m.text(), true);
    }
    void Log(const Tags& t, const LogMessage& m) override { add("info", t, m.text(), false); }
    void Log(const Tags& t, const LogMessage& m, const engine::Object*) override { add("info", t, m.text(), true); }

    std::vector<Entry> entries() const {
        std::lock_guard lock(lock_);
        return entries_;
    }

private:
    void add(std::string severity, const Tags& tags, std::string text, bool hadContext) {
        std::lock_guard lock(lock_);
        entries_.push_back({std::move(severity), tags, std::move(text), hadContext});
    }
    // Mutable so that the const entries() can lock it.
    mutable std::mutex lock_;
    std::vector<Entry> entries_;
};

// Registers a recording sink for the life of a test and removes it afterwards.
class ScopedRecordingSink {
public:
    ScopedRecordingSink() : sink(std::make_shared<RecordingSink>()) {
        OskUtils::Common::Logging::OSKLogger::RegisterLogger(sink);
    }
    // The sink is removed even if an assertion ends the test early, so it does not stay behind in
    // the process-wide list.
    ~ScopedRecordingSink() { OskUtils::Common::Logging::OSKLogger::RemoveLogger(sink); }
    // A copy would remove the same sink a second time, and the logger warns about a sink it does
    // not know.
    ScopedRecordingSink(const ScopedRecordingSink&) = delete;
    ScopedRecordingSink& operator=(const ScopedRecordingSink&) = delete;

    // Shared with the logger, which keeps its own pointer while the sink is registered.
    std::shared_ptr<RecordingSink> sink;
};

}  // namespace LoggingTest
