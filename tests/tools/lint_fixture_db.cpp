// Test helper for lint_test.sh: writes a trigger database exactly as given, so that the test can
// also ship rows the trigger tool would refuse. Reads "event<TAB>condition text" lines from
// standard input and stores each condition enciphered under the event-condition key of Settings.
// Usage: lint_fixture_db OUT.sqlite < rows.tsv
#include <sqlite3.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "Rc4Base64.h"
#include "Settings.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: lint_fixture_db OUT.sqlite < rows.tsv\n");
        return 2;
    }
    std::remove(argv[1]);
    sqlite3* db = nullptr;
    if (sqlite3_open(argv[1], &db) != SQLITE_OK ||
        sqlite3_exec(db, "CREATE TABLE event (condition TEXT, event TEXT)", nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "lint_fixture_db: cannot create %s\n", argv[1]);
        sqlite3_close(db);
        return 1;
    }
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO event (condition, event) VALUES (?, ?)", -1, &insert, nullptr);
    std::string line;
    int status = 0;
    while (std::getline(std::cin, line)) {
        size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        std::string condition = rc4_base64_encrypt(Settings::instance().eventKey(), line.substr(tab + 1));
        std::string event = line.substr(0, tab);
        sqlite3_bind_text(insert, 1, condition.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, event.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(insert) != SQLITE_DONE) status = 1;
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return status;
}
