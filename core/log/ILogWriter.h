#pragma once

#include "core/log/LogEntry.h"

namespace skarvel {

/// A destination for log entries, registered with Log::AddHandler.
class ILogWriter {
public:
    virtual ~ILogWriter() = default;
    /// A disabled writer is skipped entirely, also for the level and stack decisions.
    virtual bool IsEnabled() const = 0;
    /// The lowest level this writer accepts.
    virtual LogLevel MinLevel() const = 0;
    /// Whether entries for this writer should carry a captured stack.
    virtual bool WantsStackTrace() const = 0;
    /// Receives an accepted entry.
    virtual void Write(LogEntry& entry) = 0;
    /// True for a writer that calls Log::WriterSettingsChanged whenever IsEnabled, MinLevel
    /// or WantsStackTrace would answer differently, so an accepted or filtered call need not
    /// ask it.
    virtual bool ReportsSettingChanges() const { return false; }
};

} // namespace skarvel
