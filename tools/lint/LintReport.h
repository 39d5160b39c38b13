// The findings of one lint run: faults ("file:row: reason", row 0 for the file as a whole), warnings and
// the event scripts that are named somewhere but not written yet. No dependencies.
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace lint {

class LintReport {
public:
    // Every event the game can start must have its script: a missing one is a fault. A folder
    // still being written (a test fixture, a story in progress) can list them under their own
    // heading instead (lint --allow-missing).
    void allowMissingScripts(bool allow) { missingAreFaults_ = !allow; }

    void fault(const std::string& file, int row, const std::string& reason);
    // Something an author should look at that may still be meant (lint still passes).
    void warning(const std::string& file, int row, const std::string& reason);
    // An event that something can start but that has no script; the first origin is kept.
    void missingScript(int eventId, const std::string& origin);

    // A script the folder holds, with where it is started from ("" when nothing starts it).
    void writtenScript(int eventId, const std::string& origin);

    bool hasFaults() const { return !faults_.empty() || (missingAreFaults_ && !missing_.empty()); }
    const std::vector<std::string>& faults() const { return faults_; }
    const std::vector<std::string>& warnings() const { return warnings_; }
    const std::map<int, std::string>& missingScripts() const { return missing_; }

    // Faults one per line, then the warnings, then the missing scripts under their own heading, then a summary line.
    // With `listWritten`, the written scripts come first, each with what starts it.
    void print(std::ostream& out, bool listWritten = false) const;

private:
    std::vector<std::string> faults_;
    std::vector<std::string> warnings_;
    std::map<int, std::string> missing_;  // event ID -> where it is started from
    std::map<int, std::string> written_;  // event ID -> where it is started from, or ""
    bool missingAreFaults_ = true;
};

}  // namespace lint
