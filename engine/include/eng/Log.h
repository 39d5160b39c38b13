// The engine's one log call. Lines go to standard error unless a sink is set
// (tests capture lines through LogCapture).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

using LogSink = std::function<void(const std::string& line)>;

void log(const std::string& line);
// printf-style convenience; the result goes through log().
void logf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces the sink; an empty function restores standard error. Returns the previous sink.
LogSink setLogSink(LogSink sink);

// Collects every line logged while it lives (restores the previous sink afterwards).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& fragment) const;
    int count(const std::string& fragment) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    LogSink previous_;
};

}  // namespace eng
