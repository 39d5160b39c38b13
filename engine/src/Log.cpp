// The log call, its levels, the terminal threshold and the replaceable sink.
#include "eng/Log.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>

#include "eng/TextFormat.h"

namespace eng {
namespace {

// Sends log lines through log(level, line), which passes them to a replaceable sink or, when none
// is set, filters them by a threshold and prints them to stderr. The sink and the threshold live
// in function-local statics, so they are ready on first use, even during static initialisation
// elsewhere. Setting a sink returns the one it displaced, so a caller can put it back later;
// LogCapture does this between its constructor and its destructor.
LeveledLogSink& currentSink() {
    static LeveledLogSink sink;
    return sink;
}

LogLevel& threshold() {
    static LogLevel level = LogLevel::Warning;
    return level;
}

// Length of the well-formed UTF-8 sequence at `i`, 0 when it is broken.
size_t utf8Length(const std::string& s, size_t i) {
    auto lead = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length: 0xC3 >> 5 is 0x6, so 2; 0xE2 >> 4 is 0xE, so 3;
    // 0xF0 >> 3 is 0x1E, so 4. A stray continuation byte matches none of them and gives 0.
    size_t length = (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > s.size()) return 0;
    for (size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    return length;
}

}  // namespace

void log(LogLevel level, const std::string& line) {
    // A sink takes lines of any level and in raw form; the threshold and the escaping apply to the
    // terminal only.
    if (currentSink()) {
        currentSink()(level, line);
        return;
    }
    if (level < threshold()) return;
    const char* prefix = level == LogLevel::Warning ? "warning: " : level == LogLevel::Error ? "error: " : "";
    std::fprintf(stderr, "%s%s\n", prefix, printableLogText(line).c_str());
}

void log(const std::string& line) { log(LogLevel::Debug, line); }

void logf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = vformat(format, args);
    va_end(args);
    log(LogLevel::Debug, line);
}

void logf(LogLevel level, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = vformat(format, args);
    va_end(args);
    log(level, line);
}

void logWarning(const std::string& line) { log(LogLevel::Warning, line); }
void logError(const std::string& line) { log(LogLevel::Error, line); }

void logWarningf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = vformat(format, args);
    va_end(args);
    log(LogLevel::Warning, line);
}

void logErrorf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = vformat(format, args);
    va_end(args);
    log(LogLevel::Error, line);
}

void setLogThreshold(LogLevel level) { threshold() = level; }
LogLevel logThreshold() { return threshold(); }

bool parseLogLevel(const std::string& text, LogLevel* level) {
    std::string lower;
    // tolower is undefined for negative values other than EOF, and char may be signed, hence the
    // cast to unsigned char.
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    LogLevel parsed;
    if (lower == "debug") parsed = LogLevel::Debug;
    else if (lower == "info") parsed = LogLevel::Info;
    else if (lower == "warning" || lower == "warn") parsed = LogLevel::Warning;
    else if (lower == "error") parsed = LogLevel::Error;
    else return false;
    // Unknown text returns before this, leaving *level as it was. A null pointer just tests
    // whether the text is valid.
    if (level) *level = parsed;
    return true;
}

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "debug";
}

std::string printableLogText(const std::string& line) {
    std::string out;
    out.reserve(line.size());
    for (size_t i = 0; i < line.size();) {
        auto c = static_cast<unsigned char>(line[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        if (c == '\t') {
            out += '\t';
            ++i;
            continue;
        }
        if (c >= 0x80) {
            // A broken sequence gives 0 and falls through to the escape below, which consumes one
            // byte, so decoding resumes at the very next one.
            if (size_t n = utf8Length(line, i)) {
                out.append(line, i, n);
                i += n;
                continue;
            }
        }
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
        out += escaped;
        ++i;
    }
    return out;
}

LeveledLogSink setLeveledLogSink(LeveledLogSink sink) {
    LeveledLogSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

LogSink setLogSink(LogSink sink) {
    LeveledLogSink previous;
    if (sink) {
        previous = setLeveledLogSink([plain = std::move(sink)](LogLevel, const std::string& line) { plain(line); });
    } else {
        previous = setLeveledLogSink(nullptr);
    }
    // An empty result must stay empty: wrapped in a lambda it would look like a real sink, and
    // restoring it would bypass the terminal.
    if (!previous) return LogSink();
    return [previous](const std::string& line) { previous(LogLevel::Debug, line); };
}

LogCapture::LogCapture() {
    // The sink captures this, so the object must stay at its address until the destructor replaces
    // the sink.
    previous_ = setLeveledLogSink([this](LogLevel level, const std::string& line) {
        lines_.push_back(line);
        levels_.push_back(level);
    });
}

// Nested captures must end in reverse order of creation, since each puts back the sink it found.
LogCapture::~LogCapture() { setLeveledLogSink(std::move(previous_)); }

bool LogCapture::contains(const std::string& fragment) const { return count(fragment) > 0; }

int LogCapture::count(const std::string& fragment) const {
    int n = 0;
    for (const auto& line : lines_)
        if (line.find(fragment) != std::string::npos) ++n;
    return n;
}

// The first matching line decides. Debug also stands for no match, so use contains() to tell the
// two apart.
LogLevel LogCapture::levelOf(const std::string& fragment) const {
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].find(fragment) != std::string::npos) return levels_[i];
    return LogLevel::Debug;
}

}  // namespace eng
