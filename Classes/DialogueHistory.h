// What the events of the current month have said: every page shown with its speaker, every
// caption, every choice offered with the one taken. The history pop-up of an event reads it;
// a new month starts it again, and so does loading a game or starting a new one. Owned by
// GameManager; draws nothing.
#pragma once

#include <string>
#include <vector>

class DialogueHistory {
public:
    struct Entry {
        enum class Kind { Line, Caption, Choice };
        Kind kind = Kind::Line;
        int eventID = 0;
        int row = 0;                       // the script row that said it
        std::string speaker;               // Line: the name shown, "" for narration
        std::string text;                  // Line, Caption: the words as shown
        std::vector<std::string> options;  // Choice: the texts offered
        int chosen = -1;                   // Choice: index into options of the one taken
    };

    static constexpr size_t kMostEntries = 600;  // oldest go first past this

    // An event starts in month `monthNumber` (years * 12 + months): another month forgets the old.
    void beginEvent(int eventID, int monthNumber);
    // The pages of one row come together as one entry, a page to a line.
    void addLine(int row, const std::string& speaker, const std::string& text);
    void addCaption(int row, const std::string& text);
    void addChoice(const std::vector<std::string>& options, int chosen);
    void clear();

    const std::vector<Entry>& entries() const { return entries_; }
    int monthNumber() const { return month_; }

private:
    void push(Entry entry);

    std::vector<Entry> entries_;
    int month_ = -1;
    int eventID_ = 0;
};
