// The month's record of what events said.
#include "DialogueHistory.h"

// Keeps a capped list of entries for one month. beginEvent sets the month and the event number,
// and the add methods hand their entries to push, which stamps that number on them. Call
// beginEvent before an event's first line, or its entries carry the previous event's number.
void DialogueHistory::beginEvent(int eventID, int monthNumber) {
    if (monthNumber != month_) entries_.clear();
    month_ = monthNumber;
    eventID_ = eventID;
}

void DialogueHistory::addLine(int row, const std::string& speaker, const std::string& text) {
    if (!entries_.empty()) {
        Entry& last = entries_.back();
        // Only the newest entry can grow, so a caption or choice in between makes the same row
        // start afresh.
        if (last.kind == Entry::Kind::Line && last.eventID == eventID_ && last.row == row && last.speaker == speaker) {
            last.text += "\n" + text;
            return;
        }
    }
    Entry entry;
    entry.row = row;
    entry.speaker = speaker;
    entry.text = text;
    push(std::move(entry));
}

void DialogueHistory::addCaption(int row, const std::string& text) {
    Entry entry;
    entry.row = row;
    entry.kind = Entry::Kind::Caption;
    entry.text = text;
    push(std::move(entry));
}

void DialogueHistory::addChoice(const std::vector<std::string>& options, int chosen) {
    Entry entry;
    entry.kind = Entry::Kind::Choice;
    entry.options = options;
    entry.chosen = chosen;
    push(std::move(entry));
}

void DialogueHistory::clear() {
    entries_.clear();
    month_ = -1;
}

void DialogueHistory::push(Entry entry) {
    entry.eventID = eventID_;
    entries_.push_back(std::move(entry));
    if (entries_.size() > kMostEntries)
        entries_.erase(entries_.begin(), entries_.begin() + (entries_.size() - kMostEntries));
}
