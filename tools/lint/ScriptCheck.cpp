// ScriptCheck: the rows are read as the event player reads them (fields split at ";", empty
// fields kept, columns 4 to 8 the arguments, column 2 the jump), then walked as a graph.
#include "ScriptCheck.h"

#include <algorithm>
#include <climits>
#include <deque>

#include <cstdio>

#include "CSVParse.h"
#include "EventLayer.h"
#include "FixedEvents.h"
#include "KivUtils.h"
#include "TextFit.h"
#include "eng/Dictionary.h"

namespace lint {

namespace {

// Column 1 is looked up here exactly as it stands, untrimmed, so a command with a space beside it
// is unknown. A new command needs an entry here and in lastColumn, and a branch in checkArguments
// if it takes arguments.
const std::set<std::string>& knownCommands() {
    static const std::set<std::string> commands = {"scene", "music", "emote", "move", "in",  "out", "say",
                                                   "word",  "cgin",  "cgout", "reward", "choose", "fin"};
    return commands;
}

// The last column each command reads; text past it is never shown, which is what a ";" inside a
// speech or caption does (the table's separator cuts the text there).
int lastColumn(const std::string& command) {
    // Columns count from 0, so "say" with 5 reads fields[5] as its last. A speech holding one ";"
    // spills into fields[6], which check reports as "field 7".
    static const std::map<std::string, int> last = {{"scene", 6}, {"music", 4}, {"emote", 5},  {"move", 5},
                                                    {"in", 8},    {"out", 5},   {"say", 5},    {"word", 4},
                                                    {"cgin", 5},  {"cgout", 3}, {"reward", 4}, {"choose", 6},
                                                    {"fin", 4}};
    auto it = last.find(command);
    // A command without an entry gets no limit: INT_MAX keeps the caller's loop over the surplus
    // fields from starting.
    return it == last.end() ? INT_MAX : it->second;
}

// A page break that falls between two words: the page before it ends on a letter or a digit
// rather than at the end of a sentence or clause.
bool splitsPhrase(const std::string& page) {
    size_t last = page.find_last_not_of(" \t\r\n");
    if (last == std::string::npos) return false;
    unsigned char c = static_cast<unsigned char>(page[last]);
    // Plain ASCII ranges, so the result does not depend on the locale. "He went to the" gives true
    // and "He went home." gives false; a page ending on a non-ASCII byte also gives false.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::string trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Names as long as the setup screens allow (15 bytes), of letters of ordinary width.
const char kLongestCall[] = "Father Bernardo";
// Both names are put in place of the name marks by checkPages, which measures the text at its
// widest; shorter names here would let pages through that overflow with a player's own.
const char kLongestName[] = "Emmeline Louisa";

}  // namespace

// One line of the script as check has read it. The fields are filled once there, and the later
// passes over the whole list only read them.
struct ScriptCheck::Row {
    // Counted from 1, as the jumps are. A row is pushed for each line, headings included, so row n
    // is found at rows[n - 1].
    int number = 0;
    std::vector<std::string> fields;
    std::string command;
    bool heading = false;     // a label row the player skips
    bool blocked = false;     // a fault already stops this row from going on (bad jump, no choice)
    int jump = 0;             // column 2; 0 means the following row
    std::vector<int> choices; // jump of each choice that can be taken (0: the following row)

    // A column the row does not have reads as empty, so a short row and one with trailing empty
    // fields are treated alike and callers need no length check.
    std::string arg(size_t column) const { return column < fields.size() ? fields[column] : std::string(); }
};

// Strict reading: apart from blanks around it, the whole field must be digits with an optional
// leading "-". "12a", "+3", "-" and an empty field fail. On failure value keeps what it held,
// which checkSlots relies on for its defaults.
bool ScriptCheck::readInt(const std::string& field, int& value) {
    std::string text = trimmed(field);
    if (text.empty()) return false;
    size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size()) return false;
    long long result = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        result = result * 10 + (text[i] - '0');
        // Tested after each digit, so result cannot overflow however long the field is. 2147483647
        // passes and 2147483648 fails, with or without a minus sign.
        if (result > INT_MAX) return false;
    }
    value = static_cast<int>(text[0] == '-' ? -result : result);
    return true;
}

// Reads all rows first, reporting what can be judged from one row alone, then runs the checks that
// follow jumps or compare rows, which need the complete list. Without a ledger the search for
// repeated texts is left out.
void ScriptCheck::check(const std::string& file, const std::vector<std::string>& lines, LintReport& report,
                        TextLedger* ledger) const {
    if (lines.empty()) {
        report.fault(file, 0, "script has no rows");
        return;
    }
    const int rowCount = static_cast<int>(lines.size());
    std::vector<Row> rows;
    for (int n = 1; n <= rowCount; ++n) {
        Row row;
        row.number = n;
        row.fields = KivUtils::split(lines[n - 1], ";");
        row.command = row.arg(1);
        bool known = knownCommands().count(row.command) != 0;
        int label = 0;
        // A row is a heading only if its command is unknown and column 0 is not a number.
        // "start;;5" is a heading that jumps to row 5, while "7;sya" has a numbered first field
        // and is reported as an unknown command.
        if (!known && !readInt(row.arg(0), label)) {
            row.heading = true;
            row.jump = CSVParse::leadingInt(row.arg(2));
            if (row.jump < 0) {
                report.fault(file, n, "jump " + quoted(trimmed(row.arg(2))) + " is not a row number");
                row.blocked = true;
                // The jump is cleared as well as the row blocked, so no negative row number is
                // left for the later passes to use as an index.
                row.jump = 0;
            } else if (row.jump > rowCount) {
                report.fault(file, n, "jump to row " + std::to_string(row.jump) + " is past the last row (" +
                                          std::to_string(rowCount) + ")");
                row.blocked = true;
            }
            // Headings stay in the list although their arguments are not checked: dropping one
            // would shift the rows after it and make the jumps point at the wrong place.
            rows.push_back(row);
            continue;
        }
        if (!known) {
            // The row is reported but not blocked: checkPaths still follows its jump, so one
            // misspelt command does not hide faults further along the path.
            report.fault(file, n, row.command.empty() ? "row has no command" : "unknown command " + quoted(row.command));
        }
        std::string jumpText = trimmed(row.arg(2));
        if (!jumpText.empty()) {
            // readInt accepts negative numbers and stores them, so the sign is tested separately
            // and the stored value reset below. An empty field never gets here and leaves the jump
            // at 0, the following row.
            if (!readInt(jumpText, row.jump) || row.jump < 0) {
                report.fault(file, n, "jump " + quoted(jumpText) + " is not a row number");
                row.blocked = true;
                row.jump = 0;
            } else if (row.jump > rowCount) {
                report.fault(file, n, "jump to row " + std::to_string(row.jump) + " is past the last row (" +
                                          std::to_string(rowCount) + ")");
                // Blocking is what keeps this jump out of checkPaths, whose tables end one place
                // after the last row; following it there would index past them.
                row.blocked = true;
            }
        }
        if (known) {
            for (size_t column = static_cast<size_t>(lastColumn(row.command)) + 1; column < row.fields.size(); ++column) {
                // Empty surplus fields are harmless trailing separators and are passed over. Only
                // the first one with text is reported, since one stray ";" may push several fields
                // out.
                if (trimmed(row.fields[column]).empty()) continue;
                report.fault(file, n, row.command + ": field " + std::to_string(column + 1) + " " +
                                          quoted(trimmed(row.fields[column])) +
                                          " lies past the command's last column and is never shown (a \";\" in the text?)");
                break;
            }
            checkArguments(file, row, rowCount, report);
            checkTextFit(file, row, report);
        }
        if (row.command == "choose") {
            // Collects the jumps for checkPaths without reporting anything, because checkArguments
            // has already named the malformed choices of this row.
            for (size_t column = 4; column <= 6; ++column) {
                std::vector<std::string> parts = KivUtils::split(row.arg(column), "||");
                int target = 0;
                if (parts.size() != 3) continue;
                if (!readInt(parts[2], target) || target < 0 || target > rowCount) {
                    // One bad jump blocks the whole row, even if its other choices are sound.
                    // checkPaths then counts the row as already reported and does not add a loop
                    // fault caused by the missing branch.
                    row.blocked = true;
                    continue;
                }
                row.choices.push_back(target);
            }
            if (row.choices.empty()) row.blocked = true;
        }
        rows.push_back(row);
    }
    // These passes take rows[n - 1] to be row n and rely on blocked being final, so they must come
    // after the loop.
    checkPaths(file, rows, report);
    checkSlots(file, rows, report);
    checkRepeatedRewards(file, rows, report);
    if (ledger) checkRepeats(file, rows, report, *ledger);
}

void ScriptCheck::checkTextFit(const std::string& file, const Row& row, LintReport& report) const {
    const std::string& c = row.command;
    auto fault = [&](const std::string& reason) { report.fault(file, row.number, c + ": " + reason); };
    if (c == "say") {
        std::vector<std::string> pages = KivUtils::split(row.arg(5), "|");
        for (size_t i = 0; i < pages.size(); ++i) {
            // Only a break with another page after it is judged; the last page may end on a
            // letter. The fault quotes up to 20 bytes from each side of the break so that the
            // place can be found in a long speech.
            if (i + 1 < pages.size() && splitsPhrase(pages[i])) {
                std::string before = trimmed(pages[i]), after = trimmed(pages[i + 1]);
                before = before.substr(before.size() > 20 ? before.size() - 20 : 0);
                after = after.substr(0, 20);
                fault("the break after page " + std::to_string(i + 1) + " splits a phrase (" + quoted(before + "|" + after) +
                      "): break at the end of a sentence or clause");
            }
            // The page is measured as written, with any name marks still in it. checkPages makes
            // the separate measurement with the longest names filled in.
            int lines = TextFit::pageLines(pages[i]);
            if (lines > TextFit::bubbleLines())
                fault("page " + std::to_string(i + 1) + " needs " + std::to_string(lines) + " lines, the bubble shows " +
                      std::to_string(TextFit::bubbleLines()));
        }
    } else if (c == "word") {
        std::vector<std::string> lines = KivUtils::split(row.arg(4), "|");
        for (size_t i = 0; i < lines.size(); ++i)
            if (TextFit::captionCutsWords(lines[i]))
                fault("caption line " + std::to_string(i + 1) + " is longer than one label (33 bytes) and is cut mid-word");
    } else if (c == "choose") {
        for (size_t column = 4; column <= 6; ++column) {
            std::vector<std::string> parts = KivUtils::split(row.arg(column), "||");
            // Empty and malformed choices are skipped here; checkArguments deals with them.
            // parts[1] is the text between the reward and the jump.
            if (parts.size() != 3) continue;
            int lines = TextFit::choiceLines(parts[1]);
            if (lines > TextFit::choiceBoxLines())
                fault("choice " + std::to_string(column - 3) + " text needs " + std::to_string(lines) +
                      " lines, its box shows " + std::to_string(TextFit::choiceBoxLines()));
        }
    } else if (c == "scene") {
        std::string title = row.arg(6);
        if (TextFit::titleWidth(title) > TextFit::titleRoom())
            fault("place title " + quoted(title) + " runs past the right edge of the screen");
    }
}

void ScriptCheck::checkSlots(const std::string& file, const std::vector<Row>& rows, LintReport& report) const {
    // Walked in file order: a slot counts as filled once any earlier row brings a figure into it,
    // so branches that each take the same figure out are not blamed. The middle slot may hold the
    // host's own figure (the daughter, at any age) without an "in".
    struct Figure {
        int character = 2;
        int age = 0;  // 0: any of the three age groups
    };
    // Slots are added or overwritten but never erased, not even by "out". That is what lets two
    // branches, one after the other in the file, both take out the same figure.
    std::map<std::string, Figure> filled;
    auto slotName = [](const std::string& text) {
        std::string t = trimmed(text);
        // Whatever is not "left" or "right", an empty field included, means the middle slot.
        return t == "left" || t == "right" ? t : std::string("middle");
    };
    // Leaves the caller's pointer alone when the slot is empty, so an empty middle slot keeps the
    // host set beforehand. An empty left or right slot gives false.
    auto figureIn = [&](const std::string& slot, const Figure** figure) {
        auto it = filled.find(slot);
        if (it != filled.end()) *figure = &it->second;
        return it != filled.end() || slot == "middle";
    };
    static const Figure host;
    for (const Row& row : rows) {
        if (row.heading) continue;
        const std::string& c = row.command;
        int value = 0;
        if (c == "in") {
            Figure f;
            // A field that cannot be read leaves the default, character 2 or age 0. The bad field
            // itself is reported by checkArguments, and the slot still counts as filled so that
            // later rows are not blamed for it.
            if (readInt(row.arg(5), value)) f.character = value;
            if (readInt(row.arg(4), value)) f.age = value;
            filled[slotName(row.arg(7))] = f;
        } else if (c == "move" || c == "out" || c == "emote") {
            std::string slot = slotName(row.arg(4));
            const Figure* figure = &host;
            if (!figureIn(slot, &figure)) {
                report.fault(file, row.number, c + ": slot " + quoted(slot) + " holds no figure: no earlier row brings one in");
                continue;
            }
            // figure may point into filled while a new slot is added to it. std::map leaves its
            // existing elements in place on insertion, so the pointer stays valid; a container
            // that moves its elements would break this line.
            if (c == "move") filled[slotName(row.arg(5))] = *figure;
            // Expression 0 names no frame to look for, and an unreadable or negative one is
            // reported by checkArguments.
            if (c != "emote" || !readInt(row.arg(5), value) || value <= 0) continue;
            // A known age runs the loop once, and age 0 runs it for 1, 2 and 3. Expression 4 of
            // character 2 at age 0 therefore needs emote_2_1_4.png, emote_2_2_4.png and
            // emote_2_3_4.png, each in the list of its own age.
            for (int a = (figure->age == 0 ? 1 : figure->age); a <= (figure->age == 0 ? 3 : figure->age); ++a) {
                std::string ca = std::to_string(figure->character) + "_" + std::to_string(a);
                const std::set<std::string>* frames = assets_.framesOf("character_" + ca + ".plist");
                std::string face = "emote_" + ca + "_" + std::to_string(value) + ".png";
                // A frames list that does not exist is passed over here; checkFigure reports it at
                // the "in" row that brings the figure.
                if (frames && !frames->count(face)) {
                    report.fault(file, row.number, "emote: frame " + face + " is not in character_" + ca + ".plist");
                    break;
                }
            }
        }
    }
}

void ScriptCheck::checkRepeatedRewards(const std::string& file, const std::vector<Row>& rows,
                                       LintReport& report) const {
    // A choice's reward is applied when it is tapped; a "reward" row of the same ID on the way
    // its branch plays gives it a second time. The branch is followed to its end, the next choice
    // or a row it has already passed.
    const int count = static_cast<int>(rows.size());
    for (const Row& row : rows) {
        if (row.command != "choose") continue;
        for (size_t column = 4; column <= 6; ++column) {
            std::vector<std::string> parts = KivUtils::split(row.arg(column), "||");
            int reward = 0, target = 0;
            // Reward 0 means the choice gives nothing, so there is nothing to repeat. Malformed
            // parts have been reported by checkArguments.
            if (parts.size() != 3 || !readInt(parts[0], reward) || reward == 0 || !readInt(parts[2], target)) continue;
            std::set<int> passed;
            // The insert into passed ends the walk at a row seen before; without it a branch that
            // loops would never finish. For choice "12||Yes||9" the walk starts at row 9, and a
            // "reward" row with 12 met from there on, say at row 10, gives the warning.
            for (int n = target != 0 ? target : row.number + 1; n >= 1 && n <= count && passed.insert(n).second;) {
                const Row& step = rows[static_cast<size_t>(n - 1)];
                // A blocked row ends the walk because its jump cannot be relied on. A further
                // "choose" ends it because the way on then depends on the player.
                if (step.command == "fin" || step.command == "choose" || step.blocked) break;
                int given = 0;
                if (step.command == "reward" && readInt(step.arg(4), given) && given == reward) {
                    report.warning(file, row.number, "choose: choice " + std::to_string(column - 3) + " gives reward " +
                                                         std::to_string(reward) + ", and row " + std::to_string(n) +
                                                         " of its branch gives it again");
                    // One warning for each choice is enough, even if the branch gives the reward a
                    // third time.
                    break;
                }
                n = step.jump != 0 ? step.jump : n + 1;
            }
        }
    }
}

void ScriptCheck::checkRepeats(const std::string& file, const std::vector<Row>& rows, LintReport& report,
                               TextLedger& ledger) const {
    // Short words ("Thank you.", "Yes.") may come back; a page of a scene should not.
    constexpr size_t kShortest = 24;
    for (const Row& row : rows) {
        std::string texts;
        if (row.command == "say") texts = row.arg(5);
        else if (row.command == "word") texts = row.arg(4);
        else continue;
        for (const std::string& piece : KivUtils::split(texts, "|")) {
            std::string text = trimmed(piece);
            // Measured in bytes after trimming: 23 bytes are ignored and 24 are compared.
            if (text.size() < kShortest) continue;
            // emplace does not replace an existing entry, so the ledger keeps the first file that
            // used a text and later files are compared with that one. A repeat within the same
            // file is accepted. The match is exact apart from the blanks at the ends.
            auto inserted = ledger.emplace(text, file);
            if (!inserted.second && inserted.first->second != file)
                report.fault(file, row.number, row.command + ": the same text as " + inserted.first->second + ": " +
                                                   quoted(text));
        }
    }
}

// Called only for rows with a known command. It reports faults and leaves the row unchanged;
// blocking a row is left to check.
void ScriptCheck::checkArguments(const std::string& file, const Row& row, int rowCount, LintReport& report) const {
    const std::string& c = row.command;
    const int n = row.number;
    auto fault = [&](const std::string& reason) { report.fault(file, n, c + ": " + reason); };
    // Reports the fault itself, so callers only skip their further tests on false. value is meant
    // for use only after true: a rejected 0 or negative number is left in it.
    auto positive = [&](size_t column, const std::string& what, int& value) {
        if (readInt(row.arg(column), value) && value > 0) return true;
        fault(what + " " + quoted(trimmed(row.arg(column))) + " is not a positive number");
        return false;
    };
    auto rewardExists = [&](int id) { return rewardIds_.count(id) != 0; };
    int value = 0;

    if (c == "scene") {
        std::string name = trimmed(row.arg(4));
        if (name.empty()) {
            fault("no background name");
        } else if (!assets_.hasPicture("bg_" + name + ".jpg")) {
            fault("picture bg_" + name + ".jpg does not exist");
        }
    } else if (c == "music") {
        if (positive(4, "sound number", value)) {
            // The number decides the file name's ending: 27 needs music/27-music.ogg and 28 needs
            // music/28-sound.ogg.
            std::string sound = "music/" + std::to_string(value) + (value <= 27 ? "-music.ogg" : "-sound.ogg");
            if (!assets_.hasFile(sound)) fault("sound " + sound + " does not exist");
        }
    } else if (c == "emote") {
        if (!readInt(row.arg(5), value) || value < 0) fault("expression " + quoted(trimmed(row.arg(5))) + " is not a number");
    } else if (c == "in") {
        int age = 0, character = 0, emote = 0;
        bool ok = true;
        if (!readInt(row.arg(4), age) || age < 0 || age > 3) {
            fault("age " + quoted(trimmed(row.arg(4))) + " is not 0 to 3");
            ok = false;
        }
        if (!positive(5, "character", character)) ok = false;
        if (!readInt(row.arg(8), emote) || emote < 0) {
            fault("expression " + quoted(trimmed(row.arg(8))) + " is not a number");
            ok = false;
        }
        // With an unreadable age, character or expression, checkFigure would look for files the
        // row never named and add misleading faults.
        if (ok) {
            // Age 0 is the daughter's age group at that moment: any of the three.
            for (int a = (age == 0 ? 1 : age); a <= (age == 0 ? 3 : age); ++a) checkFigure(file, n, character, a, emote, report);
        }
    } else if (c == "say") {
        std::string speaker = trimmed(row.arg(4));
        if (speaker.empty()) fault("no speaker");
        if (trimmed(row.arg(5)).empty()) fault("no text");
        // "aside" is the one speaker that needs no portrait. Any other name must have its picture,
        // whether it is a number or a word.
        if (!speaker.empty() && speaker != "aside") {
            std::vector<std::string> portraits;
            // These four speakers have one portrait for each of three ages, and all three must
            // exist: speaker 7 needs xt_7_1.png, xt_7_2.png and xt_7_3.png. Any other speaker, say
            // 5, needs only xt_5.png.
            if (speaker == "2" || speaker == "7" || speaker == "8" || speaker == "9") {
                for (int a = 1; a <= 3; ++a) portraits.push_back("xt_" + speaker + "_" + std::to_string(a) + ".png");
            } else {
                portraits.push_back("xt_" + speaker + ".png");
            }
            for (const std::string& p : portraits)
                if (!assets_.hasPicture(p)) fault("portrait " + p + " does not exist");
        }
        checkPages(file, n, row.arg(5), report);
    } else if (c == "word") {
        if (trimmed(row.arg(4)).empty()) fault("no caption text");
    } else if (c == "cgin") {
        if (positive(4, "picture number", value)) {
            std::string picture = "cg/cg_" + std::to_string(value) + (value == 110 ? ".png" : ".jpg");
            if (!assets_.hasPicture(picture)) fault("picture " + picture + " does not exist");
            // Showing a picture records it in the album list that holds it; a holiday's picture
            // shown by any other event would count as a holiday taken.
            int event = 0;
            // Applies only where an event number can be read from the file's name. A picture that
            // is in both lists passes, as it also belongs to the ordinary events.
            if (sscanf(file.c_str(), "csv/event_%d.csv", &event) == 1 && !FixedEvents::isHolidayEvent(event) &&
                listHolds("cg_holiday.plist", std::to_string(value)) && !listHolds("cg_event.plist", std::to_string(value))) {
                fault("picture " + std::to_string(value) + " is a holiday picture (cg_holiday.plist), and event " +
                      std::to_string(event) + " is not a holiday");
            }
        }
        std::string colour = trimmed(row.arg(5));
        if (!colour.empty() && !readInt(colour, value)) fault("fade colour " + quoted(colour) + " is not a number");
    } else if (c == "reward") {
        if (positive(4, "reward ID", value) && !rewardExists(value))
            fault("reward ID " + std::to_string(value) + " has no row in csv/reward.csv");
    } else if (c == "fin") {
        // The number of the branch this "fin" ends: the event's own number and one more digit,
        // with no script of its own (it is recorded as seen, never started).
        std::string text = trimmed(row.arg(4));
        int event = 0;
        if (!text.empty() && sscanf(file.c_str(), "csv/event_%d.csv", &event) == 1) {
            std::string own = std::to_string(event);
            // For event 120 the texts "1201" to "1209" pass. "1200" fails on its last digit,
            // "1213" on its beginning and "12011" on its length.
            if (!readInt(text, value) || value <= 0 || text.size() != own.size() + 1 || text.compare(0, own.size(), own) != 0 ||
                text.back() == '0') {
                fault("branch number " + quoted(text) + " is not this event's number followed by a digit 1 to 9");
            } else if (assets_.hasFile("csv/event_" + text + ".csv")) {
                fault("branch number " + text + " is an event with a script of its own");
            }
        }
    } else if (c == "choose") {
        int usable = 0;
        for (size_t column = 4; column <= 6; ++column) {
            std::string text = row.arg(column);
            if (trimmed(text).empty()) continue;  // an unused place: the player shows no button there
            std::string which = "choice " + std::to_string(column - 3);
            std::vector<std::string> parts = KivUtils::split(text, "||");
            // A "||" inside the choice's own text makes four parts and is reported here too.
            if (parts.size() != 3) {
                fault(which + " " + quoted(text) + " does not have three parts (reward||text||jump)");
                continue;
            }
            int reward = 0, target = 0;
            if (!readInt(parts[0], reward) || reward < 0) {
                fault(which + " reward " + quoted(parts[0]) + " is not a number");
            } else if (reward != 0 && !rewardExists(reward)) {
                fault(which + " reward ID " + std::to_string(reward) + " has no row in csv/reward.csv");
            }
            if (trimmed(parts[1]).empty()) fault(which + " has no text");
            if (!readInt(parts[2], target) || target < 0) {
                fault(which + " jump " + quoted(parts[2]) + " is not a row number");
            } else if (target > rowCount) {
                fault(which + " jump to row " + std::to_string(target) + " is past the last row (" +
                      std::to_string(rowCount) + ")");
            } else {
                // Only the jump decides whether a choice can be taken. One with a bad reward or no
                // text is reported but still counts, which matches how check fills the row's
                // choices.
                ++usable;
            }
        }
        if (usable == 0) fault("no choice can be taken");
    }
}

// A missing list, or one that is not an array, holds nothing. Entries are compared as trimmed text
// and not as numbers, so "07" does not match "7".
bool ScriptCheck::listHolds(const std::string& plistName, const std::string& number) const {
    const eng::Value* list = assets_.plist(plistName);
    if (!list || !list->isArray()) return false;
    for (const eng::Value& item : list->asArray())
        if (trimmed(item.asString()) == number) return true;
    return false;
}

void ScriptCheck::checkPages(const std::string& file, int rowNumber, const std::string& text,
                             LintReport& report) const {
    // The smallest screen the game lays out (960 points high) and the longest names a player can give.
    const eng::Size box = EventLayer::bubbleTextBox(1.0f);
    const float size = EventLayer::bubbleFontSize();
    std::vector<std::string> pages = KivUtils::split(text, "|");
    for (size_t p = 0; p < pages.size(); ++p) {
        // In these calls the replacement comes before the mark it replaces. Swapping the two would
        // leave the marks in the text and measure it without the long names.
        std::string shown = KivUtils::m_replace(KivUtils::m_replace(pages[p], kLongestCall, "$myname"), kLongestName,
                                                "$girlname");
        float height = EventLayer::wrappedTextHeight(shown, box.width, size);
        // Up to half a point too much is allowed: in a box 100 points high, 100.5 passes and 101
        // is a fault.
        if (height <= box.height + 0.5f) continue;
        char reason[200];
        std::snprintf(reason, sizeof reason,
                      "say: page %zu does not fit the bubble (%.0f of %.0f points high at %.0f points, with names "
                      "of 15 letters)",
                      p + 1, static_cast<double>(height), static_cast<double>(box.height), static_cast<double>(size));
        report.fault(file, rowNumber, reason);
    }
}

// Checks one character at one age; for age 0 the caller runs it three times. Without the frames
// list it stops after one fault, as nothing inside the list can be looked up.
void ScriptCheck::checkFigure(const std::string& file, int rowNumber, int character, int age, int emote,
                              LintReport& report) const {
    const std::string ca = std::to_string(character) + "_" + std::to_string(age);
    const std::string list = "character_" + ca + ".plist";
    auto fault = [&](const std::string& reason) { report.fault(file, rowNumber, "in: " + reason); };
    const std::set<std::string>* frames = assets_.framesOf(list);
    if (!frames) {
        fault("frames list " + list + " does not exist");
        return;
    }
    if (!frames->count("character_" + ca + ".png")) fault("frame character_" + ca + ".png is not in " + list);
    // Expression 0 uses no face, so it needs neither a face frame nor a position.
    if (emote != 0) {
        std::string face = "emote_" + ca + "_" + std::to_string(emote) + ".png";
        if (!frames->count(face)) fault("frame " + face + " is not in " + list);
        const eng::Value* positions = assets_.plist("emotePosition.plist");
        const eng::Value* point = nullptr;
        if (positions && positions->isDictionary()) {
            const eng::Value* byAge = positions->asDictionary().find(std::to_string(character));
            if (byAge && byAge->isDictionary()) point = byAge->asDictionary().find(std::to_string(age));
        }
        // The position is looked up by character and then by age. A missing file, character or age
        // leaves point null, so a gap at any level ends in this same fault.
        if (!point || point->asString().empty())
            fault("emotePosition.plist has no face position for character " + std::to_string(character) + " age " +
                  std::to_string(age));
    }
}

void ScriptCheck::checkPaths(const std::string& file, const std::vector<Row>& rows, LintReport& report) const {
    const int count = static_cast<int>(rows.size());
    // An extra place standing for "after the last row". In a script of 5 rows it is 6, which is
    // where row 5 leads if it has no jump. The tables have count + 2 places so that this index
    // fits and index 0 stays unused.
    const int pastEnd = count + 1;
    // Successors by row number (1-based); a row that is blocked or ends the script has none.
    std::vector<std::vector<int>> next(count + 2);
    std::vector<bool> ends(count + 2, false), blamed(count + 2, false);
    for (const Row& row : rows) {
        int n = row.number;
        if (row.blocked) {
            blamed[n] = true;
            continue;
        }
        if (row.command == "fin") {
            ends[n] = true;
            continue;
        }
        // A jump in column 2 takes precedence over the choices: a "choose" row that has one is
        // followed there alone. Choice jumps of 0 lead to the following row.
        if (row.command == "choose" && row.jump == 0) {
            for (int target : row.choices) next[n].push_back(target != 0 ? target : n + 1);
        } else {
            next[n].push_back(row.jump != 0 ? row.jump : n + 1);
        }
    }
    std::vector<bool> reached(count + 2, false);
    std::deque<int> queue{1};
    reached[1] = true;
    while (!queue.empty()) {
        int n = queue.front();
        queue.pop_front();
        if (n == pastEnd) continue;
        for (int m : next[n])
            if (!reached[m]) {
                reached[m] = true;
                queue.push_back(m);
            }
    }
    for (int n = 1; n <= count; ++n) {
        // Rows that cannot be reached from row 1 are not reported, here or in the loop test below.
        if (!reached[n]) continue;
        if (std::find(next[n].begin(), next[n].end(), pastEnd) != next[n].end()) {
            report.fault(file, n, "runs past the last row without reaching \"fin\"");
            blamed[n] = true;
        }
    }
    // Rows from which some way leads to "fin" or to a row already reported.
    std::vector<bool> settled(count + 2, false);
    for (int n = 1; n <= count; ++n) settled[n] = ends[n] || blamed[n];
    // Works backwards from the settled rows, pass after pass, until one changes nothing. With row
    // 2 leading to 7 and row 7 to the "fin" at 4, the first pass settles 7 and the second settles
    // 2. A settled row stays settled, so the passes come to an end.
    for (bool changed = true; changed;) {
        changed = false;
        for (int n = 1; n <= count; ++n) {
            if (settled[n]) continue;
            for (int m : next[n])
                if (m <= count && settled[m]) {
                    settled[n] = changed = true;
                    break;
                }
        }
    }
    // A closed loop is reported at the row that jumps back into it.
    for (int n = 1; n <= count; ++n) {
        // What is left can be reached but has no way to an end. Its successors are unsettled too,
        // so following them must at some point lead back to the same or an earlier row, which the
        // test below finds.
        if (!reached[n] || settled[n]) continue;
        for (int m : next[n])
            if (m <= n) {
                report.fault(file, n, "loops without ever reaching \"fin\"");
                // One loop fault for each script: the other rows caught in the same loop would
                // only repeat it.
                return;
            }
    }
}

}  // namespace lint
