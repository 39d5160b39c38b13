// The engine's one log call, with levels. Lines at or above the threshold go to standard error
// (warnings and above by default; debug with --verbose or HEARTH_LOG=debug) unless a sink is set;
// a sink, and LogCapture in tests, receives every line whatever its level.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace eng {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

using LogSink = std::function<void(const std::string& line)>;
using LeveledLogSink = std::function<void(LogLevel level, const std::string& line)>;

// The game's diagnostics: a debug line.
void log(const std::string& line);
void log(LogLevel level, const std::string& line);
// printf-style conveniences; the plain form is a debug line.
void logf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logf(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));
void logWarning(const std::string& line);
void logError(const std::string& line);
void logWarningf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logErrorf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Lines below the threshold are not written to standard error (sinks still get them).
void setLogThreshold(LogLevel level);
LogLevel logThreshold();
// "debug", "info", "warning" (or "warn"), "error", any case; false for anything else.
bool parseLogLevel(const std::string& text, LogLevel* level);
const char* logLevelName(LogLevel level);

// The text written to a terminal for a line: control bytes and broken UTF-8 become \xNN, so a
// line holding binary (a table that did not decode) cannot garble the terminal.
std::string printableLogText(const std::string& line);

// Replaces the sink; an empty function restores standard error. Returns the previous sink.
LogSink setLogSink(LogSink sink);
LeveledLogSink setLeveledLogSink(LeveledLogSink sink);

// Collects every line logged while it lives, at every level (restores the previous sink afterwards).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    const std::vector<LogLevel>& levels() const { return levels_; }  // one per line
    bool contains(const std::string& fragment) const;
    int count(const std::string& fragment) const;
    // The level of the first line holding `fragment`; Debug when there is none.
    LogLevel levelOf(const std::string& fragment) const;
    void clear() {
        lines_.clear();
        levels_.clear();
    }

private:
    std::vector<std::string> lines_;
    std::vector<LogLevel> levels_;
    LeveledLogSink previous_;
};

}  // namespace eng
