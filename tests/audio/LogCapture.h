/*
 * Registers a log handler on construction and removes it on destruction, so the enclosing scope
 * decides which entries a test sees, in the order they were written.
 */
#pragma once
// Collects the warnings logged while it lives.

#include <memory>
#include <string>
#include <vector>

#include "core/log/ILogWriter.h"
#include "core/log/Log.h"

namespace skarvel::testing {

class LogCapture {
public:
    explicit LogCapture(LogLevel level = LogLevel::Warn) : writer_(std::make_shared<Writer>(level)) {
        Log::AddHandler(writer_);
    }
    ~LogCapture() { Log::RemoveHandler(writer_); }
    // A copy would share the writer, and the first of the two to be destroyed would unregister it
    // for both.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return writer_->entries; }

private:
    struct Writer : ILogWriter {
        explicit Writer(LogLevel minLevel) : level(minLevel) {}
        bool IsEnabled() const override { return true; }
        LogLevel MinLevel() const override { return level; }
        bool WantsStackTrace() const override { return false; }
        // The entry belongs to the caller, so a copy is kept for later checks.
        void Write(LogEntry& entry) override { entries.push_back(entry); }
        LogLevel level;
        std::vector<LogEntry> entries;
    };
    std::shared_ptr<Writer> writer_;
};

} // namespace skarvel::testing
