// The lasting record of the event scripts read to the end: for each, the rows of words ("say"
// and "word") the player was shown on the way. Skip runs only through rows found here, or through
// a whole event the game already holds as seen (the player's eventArray) without rows recorded.
// Kept in the key-value store beside the other lasting values ("readRows_<event>").
// Depends on eng::KeyValueStore.
#pragma once

#include <set>
#include <string>

class ReadRecord {
public:
    static std::string key(int eventID);
    // The rows recorded for the script; empty when it was never read to the end.
    static std::set<int> rowsRead(int eventID);
    // Adds `rows` to the script's record (written with the next save).
    static void recordReadToEnd(int eventID, const std::set<int>& rows);
};
