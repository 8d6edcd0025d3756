/*
 * Routes log messages to files. Errors, warnings and exceptions get a severity tag and then pass
 * through the same Log, which looks up the writers registered for the tags and afterwards writes
 * to the general file. The map from tag to writers is shared by logging, registration, removal and
 * disposal, and lock_ protects it.
 */
#include "framework/Common/Logging/File/FileLogger.h"

#include <algorithm>
#include <cctype>

#include "engine/Platform/Console.h"
#include "framework/Common/Logging/OSKException.h"

namespace OskUtils::Common::Logging {

namespace {
// Empty text counts as blank, since all_of is true for an empty range. The unsigned char parameter
// matters because isspace is undefined for negative values.
bool blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}
}  // namespace

FileLogger::FileLogger() : FileLogger(std::make_unique<DefaultFileWriter>()) {}

FileLogger::FileLogger(std::unique_ptr<DefaultFileWriter> defaultWriter) : defaultFileWriter_(std::move(defaultWriter)) {}

FileLogger::~FileLogger() { FileLogger::Dispose(); }

// AddTag({"NET"}, "ERROR") gives {"ERROR", "NET"}; a second call with "ERROR" returns the list
// unchanged.
Tags FileLogger::AddTag(const Tags& tags, const std::string& tag) {
    if (tags.empty()) return {tag};
    if (blank(tag) || std::find(tags.begin(), tags.end(), tag) != tags.end()) return tags;
    Tags added{tag};
    added.insert(added.end(), tags.begin(), tags.end());
    return added;
}

// The severity becomes an ordinary tag, so a writer registered for "ERROR" receives errors
// whatever their other tags are.
void FileLogger::LogError(const Tags& tags, const LogMessage& message) { Log(AddTag(tags, "ERROR"), message); }
void FileLogger::LogError(const Tags& tags, const LogMessage& message, const engine::Object*) { LogError(tags, message); }
void FileLogger::LogWarning(const Tags& tags, const LogMessage& message) { Log(AddTag(tags, "WARNING"), message); }
void FileLogger::LogWarning(const Tags& tags, const LogMessage& message, const engine::Object*) {
    LogWarning(tags, message);
}

void FileLogger::LogException(const Tags& tags, const std::exception* exception) {
    if (!exception) return;
    Log(AddTag(tags, "EXCEPTION"), exceptionFullText(*exception));
}
void FileLogger::LogException(const Tags& tags, const std::exception* exception, const engine::Object*) {
    LogException(tags, exception);
}

// Files have no use for the scene object, so the context is dropped.
void FileLogger::Log(const Tags& tags, const LogMessage& message, const engine::Object*) { Log(tags, message); }

void FileLogger::Log(const Tags& tags, const LogMessage& message) {
    // Holds shared pointers, so a writer removed by another thread after the lock is released
    // stays alive until its Write returns.
    std::vector<WriterPtr> writers;
    {
        std::lock_guard lock(lock_);
        for (const std::string& tag : tags) {
            auto found = writersByTags_.find(tag);
            if (found == writersByTags_.end()) continue;
            // A writer handling both A and B is found twice for a message tagged with both; the
            // search keeps it from writing the line twice.
            for (const WriterPtr& writer : found->second)
                if (std::find(writers.begin(), writers.end(), writer) == writers.end()) writers.push_back(writer);
        }
    }
    // Runs outside lock_, so slow file output does not hold up registration or removal.
    for (const WriterPtr& writer : writers) writer->Write(tags, message);
    if (defaultFileWriter_) defaultFileWriter_->Write(tags, message);
}

void FileLogger::reportDefaultWriterRegistration() {
    engine::Console::logError("DefaultFileWriter cannot be registered");
}

// Takes no lock itself: the caller, registerMade, holds lock_ already. The same goes for
// ProcessNewWriter.
bool FileLogger::anyRegistered(Predicate isOfType) const {
    for (const auto& [tag, writers] : writersByTags_)
        for (const WriterPtr& writer : writers)
            if (isOfType(*writer)) return true;
    return false;
}

bool FileLogger::ProcessNewWriter(WriterPtr writer) {
    std::optional<std::set<std::string>> handled = writer ? writer->HandledTags() : std::nullopt;
    // Null tags mean "no particular tag", which is the general writer's role. A custom writer
    // without tags could not be placed in the map, so it is refused, as is a null writer.
    if (!handled) {
        engine::Console::logWarning("Custom file writers must have non null HandledTags");
        return false;
    }
    for (const std::string& tag : *handled) writersByTags_[tag].push_back(writer);
    return true;
}

bool FileLogger::removeFirst(Predicate isOfType) {
    std::lock_guard lock(lock_);
    bool removed = false;
    std::vector<std::string> tags;
    // The keys are copied first because the loop below erases map entries, which would invalidate
    // an iterator standing on them.
    for (const auto& [tag, writers] : writersByTags_) tags.push_back(tag);
    for (const std::string& tag : tags) {
        auto& writers = writersByTags_[tag];
        auto found = std::find_if(writers.begin(), writers.end(), [&](const WriterPtr& w) { return isOfType(*w); });
        if (found == writers.end()) continue;
        // Removal does not call Dispose; the file closes in the writer's destructor once the last
        // shared pointer is gone.
        writers.erase(found);
        removed = true;
        if (writers.empty()) writersByTags_.erase(tag);
    }
    return removed;
}

void FileLogger::Dispose() {
    std::lock_guard lock(lock_);
    // A writer registered under several tags is disposed once per tag; LogFileWriter::Dispose
    // returns early on the repeats.
    for (const auto& [tag, writers] : writersByTags_)
        for (const WriterPtr& writer : writers) writer->Dispose();
    writersByTags_.clear();
    // The general writer is disposed but not released, so later messages still reach its Write,
    // which drops them as its file is closed.
    if (defaultFileWriter_) defaultFileWriter_->Dispose();
}

}  // namespace OskUtils::Common::Logging
