// LintReport: collects faults and missing scripts and prints them in a stable order.
#include "LintReport.h"

namespace lint {

void LintReport::fault(const std::string& file, int row, const std::string& reason) {
    faults_.push_back(file + ":" + std::to_string(row) + ": " + reason);
}

void LintReport::missingScript(int eventId, const std::string& origin) {
    missing_.emplace(eventId, origin);
}

void LintReport::print(std::ostream& out) const {
    for (const std::string& line : faults_) out << line << "\n";
    if (!missing_.empty()) {
        out << "missing scripts (not yet written):\n";
        for (const auto& entry : missing_)
            out << "  csv/event_" << entry.first << ".csv (" << entry.second << ")\n";
    }
    out << "lint: " << faults_.size() << " fault(s), " << missing_.size() << " missing script(s)\n";
}

}  // namespace lint
