// LintReport: collects faults and missing scripts and prints them in a stable order.
#include "LintReport.h"

#include "eng/Log.h"

namespace lint {

// The line is put together here and kept in call order, so print shows faults in the order in
// which the checks ran.
void LintReport::fault(const std::string& file, int row, const std::string& reason) {
    faults_.push_back(file + ":" + std::to_string(row) + ": " + reason);
}

// Kept apart from the faults, so that hasFaults does not see it.
void LintReport::warning(const std::string& file, int row, const std::string& reason) {
    warnings_.push_back(file + ":" + std::to_string(row) + ": warning: " + reason);
}

// The map holds one entry per event: a second origin for the same ID is dropped, and the IDs come
// out in ascending order.
void LintReport::missingScript(int eventId, const std::string& origin) {
    missing_.emplace(eventId, origin);
}

void LintReport::writtenScript(int eventId, const std::string& origin) { written_.emplace(eventId, origin); }

void LintReport::print(std::ostream& out, bool listWritten) const {
    if (listWritten) {
        out << "written scripts:\n";
        for (const auto& entry : written_)
            out << "  csv/event_" << entry.first << ".csv ("
                << (entry.second.empty() ? std::string("nothing starts it") : entry.second) << ")\n";
    }
    // A fault quotes the data it found, which may hold control bytes: shown escaped, never obeyed.
    for (const std::string& line : faults_) out << eng::printableLogText(line) << "\n";
    for (const std::string& line : warnings_) out << eng::printableLogText(line) << "\n";
    size_t faults = faults_.size();
    // Here the missing scripts count as faults too, in step with hasFaults. With 2 faults and 3
    // missing scripts the summary says 5 faults and still names the 3 missing ones.
    if (missingAreFaults_) {
        for (const auto& entry : missing_)
            out << "csv/event_" << entry.first << ".csv:0: missing: " << entry.second << " starts this event\n";
        faults += missing_.size();
    } else if (!missing_.empty()) {
        out << "missing scripts (not yet written):\n";
        for (const auto& entry : missing_)
            out << "  csv/event_" << entry.first << ".csv (" << entry.second << ")\n";
    }
    out << "lint: " << faults << " fault(s), " << warnings_.size() << " warning(s), " << written_.size() << " script(s) written, " << missing_.size()
        << " missing script(s)\n";
}

}  // namespace lint
