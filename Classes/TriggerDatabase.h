// The trigger source (a JSON array of {"event": "<id>", "condition": {...}}) and the shipped
// trigger database it becomes: table `event`, text columns `condition` (enciphered compact JSON)
// and `event`. Shared by the triggerdb tool and the tests. Depends on Rc4Base64, SQLite, JsonCpp.
#pragma once

#include <string>
#include <vector>

class TriggerDatabase {
public:
    struct Row {
        std::string event;      // decimal event ID text
        std::string condition;  // the condition's plain text
        int line = 0;           // where the entry starts in its source (0 when not from a source)
    };

    // Reads a trigger source. On a fault: false, no rows, and `fault` = "file:line: reason".
    // Conditions come out as compact JSON text.
    static bool parseSource(const std::string& text, const std::string& fileName, std::vector<Row>& rows,
                            std::string& fault);

    // Writes the rows, each condition enciphered under `key`, with parameterised inserts into a
    // temporary file beside `path`, renamed into place only when the whole table is written.
    // On a fault: false, `path` untouched, and `fault` says why.
    static bool write(const std::vector<Row>& rows, const std::string& key, const std::string& path,
                      std::string& fault);
};
