#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/log/ILogWriter.h"

namespace skarvel {

/// The writer registered from the start: prints "[Level] message" to the engine console.
class UnityConsoleLogHandler : public ILogWriter {
public:
    UnityConsoleLogHandler();

    bool IsEnabled() const override { return isEnabled_; }
    void set_IsEnabled(bool value);
    LogLevel MinLevel() const override { return minLevel_; }
    void set_MinLevel(LogLevel value);
    bool WantsStackTrace() const override { return wantsStackTrace_; }
    void set_WantsStackTrace(bool value);
    /// Entries whose context name equals one of these are not written (absent elements match absent names).
    const std::vector<std::optional<std::string>>& IgnoredContexts() const { return ignoredContexts_; }
    void set_IgnoredContexts(std::vector<std::optional<std::string>> value) { ignoredContexts_ = std::move(value); }

    /// The ignore test, then WriteEntry.
    void Write(LogEntry& entry) override;
    /// Subclasses override WriteEntry only, so the settings change through the setters alone.
    bool ReportsSettingChanges() const override { return true; }

protected:
    /// The console output itself; subclasses override this only.
    virtual void WriteEntry(LogEntry& entry);

private:
    bool isEnabled_ = true;
    LogLevel minLevel_ = LogLevel::Info;
    bool wantsStackTrace_ = true;
    std::vector<std::optional<std::string>> ignoredContexts_;
};

} // namespace skarvel
