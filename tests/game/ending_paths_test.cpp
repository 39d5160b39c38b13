// The ending table as the story bible lays out its paths: a daughter who meets one ending's
// conditions, and nothing more than an ordinary upbringing gives, reaches that ending and not an
// earlier row of the table. Reads assets/csv/EndEvent.txt and walks it by the ending rule (the
// first row whose every condition holds; ending 35 when none does).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CSVParse.h"
#include "KivUtils.h"

namespace {

namespace fs = std::filesystem;

const fs::path kTable = fs::path(HEARTH_TEST_DATA).parent_path().parent_path() / "assets" / "csv" / "EndEvent.txt";

const std::set<std::string> kAttributes = {"tired",  "brains",      "physical_power", "force",   "proper_pride",
                                           "magic",  "feel",        "glamour",        "thoughtfulness",
                                           "temperament", "sin",    "morality",       "popularity"};

using Row = std::map<std::string, std::string>;  // column -> text, empty cells left out

// A finished game reduced to what the ending rule reads.
struct Daughter {
    std::map<std::string, int> attributes;
    std::map<int, int> opinions;  // person 4..9 -> value
    std::map<int, int> periods;   // subject 1..20 -> periods spent
    std::set<int> seen;

    // Six years of ordinary days: every attribute a little way up, no sin, no fatigue, no friends.
    static Daughter ordinary() {
        Daughter d;
        for (const std::string& key : kAttributes) d.attributes[key] = 100;
        d.attributes["sin"] = 0;
        d.attributes["tired"] = 0;
        return d;
    }
};

int number(const Row& row, const std::string& column) {
    auto it = row.find(column);
    return it == row.end() ? 0 : CSVParse::leadingInt(it->second);
}

bool holds(const Row& row, const Daughter& d) {
    for (const auto& [column, text] : row) {
        int v = CSVParse::leadingInt(text);
        if (column == "others_num") {
            auto it = d.opinions.find(v);
            if ((it == d.opinions.end() ? 0 : it->second) < number(row, "opinion")) return false;
        } else if (column == "class") {
            auto it = d.periods.find(v);
            if ((it == d.periods.end() ? 0 : it->second) < number(row, "num")) return false;
        } else if (column == "event") {
            if (v > 0 && !d.seen.count(v)) return false;
            if (v < 0 && d.seen.count(-v)) return false;
        } else if (kAttributes.count(column)) {
            int a = d.attributes.at(column);
            if (v >= 0 ? a < v : a > -v) return false;
        }
    }
    return true;
}

int chosen(const std::vector<Row>& rows, const Daughter& d) {
    for (const Row& row : rows)
        if (holds(row, d)) return number(row, "endID");
    return 35;
}

// The least the row asks for, laid over an ordinary upbringing.
Daughter meeting(const Row& row) {
    Daughter d = Daughter::ordinary();
    for (const auto& [column, text] : row) {
        int v = CSVParse::leadingInt(text);
        if (column == "others_num") d.opinions[v] = number(row, "opinion");
        else if (column == "class") d.periods[v] = number(row, "num");
        else if (column == "event" && v > 0) d.seen.insert(v);
        else if (kAttributes.count(column)) d.attributes[column] = v >= 0 ? v : std::min(d.attributes[column], -v);
    }
    return d;
}

std::vector<Row> readTable() {
    std::ifstream in(kTable);
    std::vector<Row> rows;
    std::string line;
    std::vector<std::string> header;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::vector<std::string> fields = KivUtils::split(line, ";");
        if (header.empty()) {
            header = fields;
            header[0] = "endID";
            continue;
        }
        Row row;
        for (size_t i = 0; i < fields.size() && i < header.size(); ++i)
            if (!fields[i].empty()) row[header[i]] = fields[i];
        rows.push_back(row);
    }
    return rows;
}

TEST(EndingPathsTest, EachEndingIsReachedByItsOwnPathAndNoEarlierRowHidesIt) {
    const std::vector<Row> rows = readTable();
    ASSERT_EQ(rows.size(), 40u);
    EXPECT_EQ(chosen(rows, Daughter::ordinary()), 35) << "an ordinary upbringing is an ordinary girl";
    for (const Row& row : rows) {
        int id = number(row, "endID");
        EXPECT_EQ(chosen(rows, meeting(row)), id) << "the daughter who meets ending " << id << "'s conditions";
    }
}

TEST(EndingPathsTest, TheStoryEndingsNeedTheirStory) {
    const std::vector<Row> rows = readTable();
    // Without the events the bible names, these endings do not happen, whatever her attributes.
    const std::map<int, int> needs = {{36, 2013}, {39, 16031}, {40, 61903}, {7, 61905}, {9, 61904},
                                      {16, 61703}, {32, 61609}, {34, 120},  {1, 1505}};
    for (const auto& [ending, event] : needs) {
        for (const Row& row : rows) {
            if (number(row, "endID") != ending) continue;
            Daughter d = meeting(row);
            d.seen.erase(event);
            EXPECT_NE(chosen(rows, d), ending) << "ending " << ending << " without event " << event;
        }
    }
    // The night she did not come home closes the quiet road of the good wife.
    for (const Row& row : rows) {
        if (number(row, "endID") != 31) continue;
        Daughter d = meeting(row);
        d.seen.insert(120);
        EXPECT_NE(chosen(rows, d), 31);
    }
}

}  // namespace
