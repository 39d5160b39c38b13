// playreport: plays many autoplay games in parallel processes and writes a Markdown report with
// the ending distribution per strategy, gold and fatigue over the months (a PNG plot), the
// attributes at the end, illnesses, shortfalls of money, tasks, album coverage and wall time; for
// "ending:N" strategies, whether each ending was reached and how close the best game came.
//
//   playreport --hearth PATH --out DIR [--games N] [--strategies a,b,...] [--choices first,last,random]
//              [--jobs J] [--seed BASE] [--assets DIR]
//
// With --choices each strategy plays once per way of answering events, and the report adds the
// campaign's figures: distinct endings, the largest share, the entropy of the distribution, ill
// months, shortfalls, the first contest title, and how often the answers changed the ending.
//
// Each game runs `hearth --headless --autoplay S --seed N` with a data folder of its own under
// DIR/games, started with posix_spawn (no shell), and its output is kept beside its data.
// Depends on the picture kit (Canvas, for the plot) and the game's tables (the ending table).
// Index: games | parsing | report | plot | main.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Style.h"

// POSIX leaves this declaration to the program. startGame() passes it to posix_spawn(), which
// takes the environment as an argument, so each game inherits the variables this tool was started
// with.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// One planned game and, later, its outcome. main() fills in the plan (strategy, choices, seed,
// folder), startGame() the pid, the wait loop in main() the status, and parse() the rest. A parsed
// field keeps its default when its line is missing from the output, so a game counts as finished
// only when status is 0 and ending is not 0.
struct Game {
    std::string strategy;
    std::string choices;  // "first", "last", "random" or empty (the strategy's own answers)
    unsigned seed = 0;
    fs::path folder;
    pid_t pid = 0;
    // The -1 remains when the process could not be started, so such a game fails the same test as
    // one that exits with an error.
    int status = -1;
    // Parsed from its output.
    std::vector<int> gold, tired;  // per month
    int ending = 0;
    std::string endingName;
    // The underscore in short_ is there because short is a keyword.
    int finalGold = 0, tasks = 0, album = 0, ill = 0, short_ = 0;
    int firstTitle = 0;     // years * 100 + months of the first contest won, 0 when none
    int firstShort = 0;     // years * 100 + months of the month the first shortfall was in, 0 when none
    // parse() builds this in two steps, first negative and then corrected by the total, so it has
    // meaning only once the ending line has been read.
    int shortAfterYear1 = 0;  // shortfalls from 2047 on
    double virtualSeconds = 0, wallSeconds = 0;
    std::map<std::string, int> attributes;
    std::string failure;
};

// ---------------------------------------------------------------- games

bool startGame(Game& g, const std::string& hearth, const std::string& assets) {
    fs::create_directories(g.folder);
    std::string out = (g.folder / "output.txt").string();
    std::vector<std::string> args = {hearth, "--headless", "--autoplay", g.strategy, "--seed", std::to_string(g.seed),
                                     "--data-dir", (g.folder / "data").string()};
    if (!assets.empty()) args.insert(args.end(), {"--assets", assets});
    if (!g.choices.empty()) args.insert(args.end(), {"--choices", g.choices});
    // posix_spawn() wants a null-terminated array of mutable char pointers. These point into the
    // strings of args, so the optional arguments have to be inserted before this loop: growing
    // args afterwards could move the strings and leave the pointers dangling.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the child in the order they were added. Descriptor 1 must be opened on
    // the file first, so that duplicating it onto 2 sends the error output into the same file; the
    // other way round, errors would go to this tool's own terminal.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // posix_spawn() does not search PATH, so hearth has to be a path to the program. It returns
    // the error number itself, which is why rc and not errno goes to strerror() below.
    int rc = posix_spawn(&g.pid, hearth.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        std::fprintf(stderr, "playreport: cannot start %s: %s\n", hearth.c_str(), std::strerror(rc));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- parsing

int after(const std::string& line, const std::string& word) {
    // Gives the integer that follows the first occurrence of word, or 0 when the word is absent or
    // no digits follow. A caller therefore can't tell a missing figure from a real zero. With the
    // line "x | gold 250 |" and the word "| gold " the result is 250.
    size_t at = line.find(word);
    return at == std::string::npos ? 0 : std::atoi(line.c_str() + at + word.size());
}

// Reads the game's saved output and recognises four kinds of line: a month, the ending, the
// attributes and a failure. Other lines are ignored, and a file that can't be opened leaves the
// defaults in place. Call it after the process has exited, since the ending comes from what the
// game wrote itself.
void parse(Game& g) {
    std::ifstream in(g.folder / "output.txt");
    for (std::string line; std::getline(in, line);) {
        // A month line has a four-digit year, a dash, two digits for the month and then " gold "
        // at position 7. The size test comes first so that line[4] exists.
        if (line.size() > 8 && line[4] == '-' && line.find(" gold ") == 7) {
            g.gold.push_back(after(line, " gold "));
            g.tired.push_back(after(line, " tired "));
            // atoi() stops at the dash, so a line starting "2046-03" gives 2046 * 100 + 3 =
            // 204603. Such keys compare in calendar order, which the earliest-month searches rely
            // on.
            const int month = std::atoi(line.c_str()) * 100 + std::atoi(line.c_str() + 5);
            size_t events = line.find("| events ");
            if (events != std::string::npos && g.firstTitle == 0) {
                // The list runs from behind "| events " (9 characters) to the next " |". If there
                // is no closing bar, the computed length is huge and substr() stops at the end of
                // the line.
                std::string list = line.substr(events + 9, line.find(" |", events + 9) - events - 9);
                for (const char* won : {"61903", "61904", "61905"}) {
                    // The list is cut at its commas and whole ids are compared, so an id that
                    // merely contains one of these numbers does not match.
                    std::istringstream ids(list);
                    for (std::string id; std::getline(ids, id, ',');)
                        if (id == won) g.firstTitle = month;
                }
            }
            // The count is used as a running total since the start of the game: the first month
            // with a value above 0 is the month of the first shortfall, and later months leave
            // firstShort alone.
            size_t at = line.find("| short ");
            if (at != std::string::npos) {
                const int shortfalls = std::atoi(line.c_str() + at + 8);
                if (shortfalls > 0 && g.firstShort == 0) g.firstShort = month;
                // Each month before 2047 overwrites the value, so the last one stands, negated.
                // The ending line then adds the game's total. With 3 by December 2046 and 5 in
                // all, -3 + 5 leaves 2 shortfalls after the first year.
                if (month < 204701) g.shortAfterYear1 = -shortfalls;  // those of the first year
            }
        } else if (line.rfind("autoplay: ending ", 0) == 0) {
            g.ending = after(line, "ending ");
            size_t open = line.find('('), close = line.find(')');
            if (open != std::string::npos && close != std::string::npos) g.endingName = line.substr(open + 1, close - open - 1);
            g.finalGold = after(line, "| gold ");
            g.tasks = after(line, "tasks paid ");
            g.album = after(line, "album ");
            g.ill = after(line, "ill ");
            g.short_ = after(line, "short of money ");
            g.shortAfterYear1 += g.short_;
            g.virtualSeconds = after(line, "virtual ");
            size_t wall = line.find("wall ");
            if (wall != std::string::npos) g.wallSeconds = std::atof(line.c_str() + wall + 5);
        } else if (line.rfind("autoplay: attributes ", 0) == 0) {
            // The 21 characters of the prefix are skipped, and the rest is read as pairs of a name
            // and a whole number until a pair fails to read. A name that comes twice keeps its
            // last value.
            std::istringstream words(line.substr(21));
            std::string key;
            int value = 0;
            while (words >> key >> value) g.attributes[key] = value;
        } else if (line.rfind("autoplay: FAILED: ", 0) == 0) {
            g.failure = line.substr(18);
        }
    }
}

// ---------------------------------------------------------------- plot

void plot(const std::vector<Game>& games, const std::vector<std::string>& strategies, const fs::path& file) {
    using namespace pic;
    const int w = 1200, h = 800, left = 90, right = 260, top = 50, mid = 420, bottom = 60;
    Canvas c(w, h);
    c.clear(palette::white);
    const Color colours[] = {palette::coral, palette::sky.darker(0.3), palette::leaf, palette::lilac.darker(0.3),
                             palette::honey.darker(0.3), palette::berry, palette::caramel, palette::mint.darker(0.3),
                             palette::cocoa, palette::rose.darker(0.3)};
    // The scales are shared by all strategies, so their curves can be compared. goldMax starts at
    // 1 because it is a divisor below, and fatigue has at least a scale of 0 to 100.
    size_t months = 0;
    int goldMax = 1, tiredMax = 100;
    for (const Game& g : games) {
        months = std::max(months, g.gold.size());
        for (int v : g.gold) goldMax = std::max(goldMax, v);
        for (int v : g.tired) tiredMax = std::max(tiredMax, v);
    }
    // The x position divides by months - 1, so a single month, or no data at all, must still count
    // as two.
    months = std::max<size_t>(months, 2);
    TextStyle label = wordStyle(18);
    label.font = "Liberation Sans";
    label.bold = false;
    label.align = Align::Left;
    // Draws one chart between y0 (top) and y1 (bottom), with maxValue at the top edge. The flag
    // chooses which series is averaged; frame, grid and curves use the same left and right margins
    // in both charts, so the months line up vertically.
    auto panel = [&](double y0, double y1, int maxValue, const char* title, bool gold) {
        c.strokeRoundedRect(left, y0, w - left - right, y1 - y0, 0, palette::ash, 2);
        c.text(title, left, y0 - 36, 600, 30, label);
        for (int i = 0; i <= 4; ++i) {
            double y = y1 - (y1 - y0) * i / 4;
            c.line(left, y, w - right, y, palette::ash.withAlpha(0.4), 1);
            // Integer arithmetic: a maximum of 1000 is labelled 0, 250, 500, 750 and 1000 from the
            // bottom up.
            c.text(std::to_string(maxValue * i / 4), 4, y - 12, left - 10, 24, label);
        }
        for (size_t s = 0; s < strategies.size(); ++s) {
            // The mean over the strategy's games, month by month.
            std::vector<double> sum(months, 0), count(months, 0);
            for (const Game& g : games) {
                if (g.strategy != strategies[s]) continue;
                const std::vector<int>& series = gold ? g.gold : g.tired;
                for (size_t m = 0; m < series.size(); ++m) sum[m] += series[m], count[m] += 1;
            }
            cairo_t* cr = c.cr();
            cairo_new_path(cr);
            bool started = false;
            for (size_t m = 0; m < months; ++m) {
                // A month without data adds no point; the next month that has some is joined to
                // the last point by a straight line.
                if (count[m] == 0) continue;
                // The plot is 1200 - 90 - 260 = 850 pixels wide. With 12 months, neighbouring
                // points are 850 / 11, about 77 pixels, apart.
                double x = left + (w - left - right) * static_cast<double>(m) / static_cast<double>(months - 1);
                double y = y1 - (y1 - y0) * std::min(1.0, sum[m] / count[m] / maxValue);
                if (!started) cairo_move_to(cr, x, y);
                else cairo_line_to(cr, x, y);
                started = true;
            }
            c.setColor(colours[s % 10]);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
    };
    panel(top + 10, mid - 30, goldMax, "Gold at each month's end (mean of the strategy's games)", true);
    panel(mid + 40, h - bottom, tiredMax, "Fatigue at each month's end", false);
    // The legend keeps to the picture however many strategies there are: its rows close up and
    // its text shrinks to fit.
    const double pitch = std::min(30.0, static_cast<double>(h - top - 40) / std::max<size_t>(strategies.size(), 1));
    TextStyle key = label;
    if (pitch < 26) key.size = std::max(8.0, pitch - 3);
    for (size_t s = 0; s < strategies.size(); ++s) {
        double y = top + 30 + s * pitch;
        // The index into the colours is the same as in the charts. Beyond ten strategies the
        // colours repeat, so the list order links a row to its curve.
        c.line(w - right + 20, y, w - right + 60, y, colours[s % 10], pitch < 26 ? 3 : 5);
        c.text(strategies[s], w - right + 70, y - pitch * 0.4, right - 80, std::max(pitch, 10.0), key);
    }
    c.text("months from January 2046", left, h - bottom + 10, 400, 30, label);
    c.savePng(file.string());
}

// ---------------------------------------------------------------- report

std::vector<std::string> split(const std::string& text, char sep) {
    // Empty pieces are dropped, so "a,,b," gives a and b, and an empty text gives an empty list,
    // which main() uses to notice that no way of answering was chosen.
    std::vector<std::string> out;
    std::string piece;
    std::istringstream in(text);
    while (std::getline(in, piece, sep))
        if (!piece.empty()) out.push_back(piece);
    return out;
}

// Turns a key of years * 100 + months back into text: 204603 becomes "2046-03", and 0, which
// stands for no such month, becomes "-".
std::string monthText(int key) {
    if (key == 0) return "-";
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d", key / 100, key % 100);
    return text;
}

// The figures of a campaign that does not aim at an ending: how spread the endings are, what
// binds (illness, money), when the first title comes, and whether the event answers matter.
void campaign(const std::vector<Game>& all, const std::vector<std::string>& strategies, std::ostream& md) {
    // Only finished games of strategies without the "ending:" prefix count here. The pointers
    // refer into the caller's vector, which does not change during the report.
    std::vector<const Game*> games;
    for (const Game& g : all)
        if (g.strategy.rfind("ending:", 0) != 0 && g.status == 0 && g.ending != 0) games.push_back(&g);
    if (games.empty()) return;
    std::map<int, int> endings;
    std::map<int, std::string> names;
    for (const Game* g : games) ++endings[g->ending], names[g->ending] = g->endingName;
    int largest = 0, largestEnding = 0;
    double entropy = 0;
    const double n = static_cast<double>(games.size());
    for (const auto& [e, count] : endings) {
        // Strictly greater, with the map walked in rising order, so of several endings with the
        // same count the lowest number is named.
        if (count > largest) largest = count, largestEnding = e;
        const double p = count / n;
        // Shannon entropy in bits. Counts of 2, 1 and 1 among four games give 0.5 * 1 + 0.25 * 2 +
        // 0.25 * 2 = 1.5 bits, against log2(3) = 1.58 for three equal shares. The map holds only
        // endings that occurred, so p is above 0 and the logarithm is finite.
        entropy -= p * std::log2(p);
    }
    char line[512];
    md << "## Campaign figures\n\n";
    std::snprintf(line, sizeof line,
                  "- %zu games; %zu distinct endings; the largest share %.1f%% (ending %d %s); entropy %.2f bits "
                  "(%.2f for as many endings evenly)\n",
                  games.size(), endings.size(), 100.0 * largest / n, largestEnding, names[largestEnding].c_str(),
                  entropy, std::log2(static_cast<double>(endings.size())));
    md << line;
    // The answers: the same strategy and seed played with each way of answering.
    std::map<std::pair<std::string, unsigned>, std::set<int>> byPlan;
    std::map<std::pair<std::string, unsigned>, int> modes;
    // The set keeps the distinct endings of a plan and modes counts its finished games. Both are
    // needed: one ending in the set may mean that the answers changed nothing, or that the plan
    // was played only once.
    for (const Game* g : games) byPlan[{g->strategy, g->seed}].insert(g->ending), ++modes[{g->strategy, g->seed}];
    int pairs = 0, differing = 0;
    std::set<int> through;
    for (const auto& [plan, ends] : byPlan) {
        // A plan with a single finished game has nothing to be compared with, so it is left out of
        // the percentage too.
        if (modes[plan] < 2) continue;
        ++pairs;
        // If seed 1 ends in 3 and 7 and seed 2 ends in 3 both times, the line reads 1 of 2 plans,
        // 50%, through 2 different endings.
        if (ends.size() > 1) ++differing, through.insert(ends.begin(), ends.end());
    }
    if (pairs > 0) {
        std::snprintf(line, sizeof line,
                      "- the event answers changed the ending in %d of %d (strategy, seed) plans (%.0f%%), through %zu "
                      "different endings\n",
                      differing, pairs, 100.0 * differing / pairs, through.size());
        md << line;
    }
    md << "\n| strategy | games | endings (×games) | ill months (mean, max) | shortfalls (mean) | after the first year "
          "(mean) | first shortfall (earliest) | first title (earliest) | titles won by | gold at the end |\n"
          "|---|---|---|---|---|---|---|---|---|---|\n";
    for (const std::string& s : strategies) {
        if (s.rfind("ending:", 0) == 0) continue;
        int count = 0, illMax = 0, firstShort = 0, firstTitle = 0, titled = 0, titledBy3 = 0;
        double ill = 0, shortfalls = 0, later = 0, gold = 0;
        std::map<int, int> ends;
        for (const Game* g : games) {
            if (g->strategy != s) continue;
            ++count;
            ++ends[g->ending];
            ill += g->ill, illMax = std::max(illMax, g->ill);
            shortfalls += g->short_, later += g->shortAfterYear1, gold += g->finalGold;
            // 0 means that the game had no shortfall, so it must neither win the minimum nor block
            // it; the same goes for the first title below.
            if (g->firstShort && (!firstShort || g->firstShort < firstShort)) firstShort = g->firstShort;
            if (g->firstTitle) {
                ++titled;
                if (g->firstTitle <= 204803) ++titledBy3;  // the third spring festival
                if (!firstTitle || g->firstTitle < firstTitle) firstTitle = g->firstTitle;
            }
        }
        // A strategy whose games all failed gets no row here, which also keeps the divisions by
        // count valid.
        if (count == 0) continue;
        std::string list;
        for (const auto& [e, c] : ends) list += (list.empty() ? "" : ", ") + std::to_string(e) + " ×" + std::to_string(c);
        std::snprintf(line, sizeof line, "| %s | %d | %s | %.1f, %d | %.1f | %.1f | %s | %s | %d of %d (%d by the third festival) | %.0f |\n",
                      s.c_str(), count, list.c_str(), ill / count, illMax, shortfalls / count, later / count,
                      monthText(firstShort).c_str(), monthText(firstTitle).c_str(), titled, count, titledBy3,
                      gold / count);
        md << line;
    }
    md << "\n| ending | games | share |\n|---|---|---|\n";
    std::vector<std::pair<int, int>> ranked(endings.begin(), endings.end());
    // Only the counts are compared, so endings with equal counts come in no fixed order.
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& [e, count] : ranked) {
        std::snprintf(line, sizeof line, "| %d %s | %d | %.1f%% |\n", e, names[e].c_str(), count, 100.0 * count / n);
        md << line;
    }
    md << "\n";
}

// Writes the whole report from the finished list of games. Here failed games are counted and
// listed, whereas campaign() leaves them out. The picture is linked by its bare name, so it has to
// lie in the same folder as the report.
void report(const std::vector<Game>& games, const std::vector<std::string>& strategies, const fs::path& out,
            double wall) {
    std::ofstream md(out / "report.md");
    md << "# Autoplay report\n\n" << games.size() << " games, " << wall << " s of wall time in all.\n\n";
    campaign(games, strategies, md);
    md << "![Gold and fatigue over the months](plot.png)\n\n";
    md << "## By strategy\n\n| strategy | games | failed | endings reached | gold at the end | ill (months) | "
          "short of money (periods) | tasks paid | album | wall s / game |\n|---|---|---|---|---|---|---|---|---|---|\n";
    for (const std::string& s : strategies) {
        int n = 0, failed = 0;
        double gold = 0, ill = 0, shortfalls = 0, tasks = 0, album = 0, wallTime = 0;
        std::map<int, int> endings;
        for (const Game& g : games) {
            if (g.strategy != s) continue;
            ++n;
            if (g.status != 0 || g.ending == 0) {
                ++failed;
                continue;
            }
            ++endings[g.ending];
            gold += g.finalGold, ill += g.ill, shortfalls += g.short_, tasks += g.tasks, album += g.album;
            wallTime += g.wallSeconds;
        }
        // The means are taken over finished games only. When all have failed, the sums are 0 and
        // dividing by 1 prints zeros.
        int ok = std::max(1, n - failed);
        std::string ends;
        for (const auto& [e, count] : endings) ends += (ends.empty() ? "" : ", ") + std::to_string(e) + " ×" + std::to_string(count);
        char row[512];
        std::snprintf(row, sizeof row, "| %s | %d | %d | %s | %.0f | %.1f | %.1f | %.1f | %.1f | %.2f |\n", s.c_str(), n,
                      failed, ends.empty() ? "-" : ends.c_str(), gold / ok, ill / ok, shortfalls / ok, tasks / ok,
                      album / ok, wallTime / ok);
        md << row;
    }
    md << "\n## Attributes at the end (mean)\n\n| strategy |";
    // Columns are gathered from all games because one game may lack an attribute that another has.
    // They stand in the order in which they are first met.
    std::vector<std::string> keys;
    for (const Game& g : games)
        for (const auto& [k, v] : g.attributes)
            if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
    for (const std::string& k : keys) md << ' ' << k << " |";
    md << "\n|---|";
    for (size_t i = 0; i < keys.size(); ++i) md << "---|";
    md << "\n";
    for (const std::string& s : strategies) {
        md << "| " << s << " |";
        for (const std::string& k : keys) {
            double sum = 0;
            int n = 0;
            for (const Game& g : games)
                if (g.strategy == s && g.attributes.count(k)) sum += g.attributes.at(k), ++n;
            // The mean is cut to a whole number, and a strategy without a value shows 0. Games
            // that failed after printing their attributes are included.
            md << ' ' << (n ? static_cast<int>(sum / n) : 0) << " |";
        }
        md << "\n";
    }
    bool reachability = false;
    for (const std::string& s : strategies) reachability = reachability || s.rfind("ending:", 0) == 0;
    if (reachability) {
        md << "\n## Reachability\n\n| ending | reached by its strategy | games | any game reached it |\n|---|---|---|---|\n";
        for (const std::string& s : strategies) {
            if (s.rfind("ending:", 0) != 0) continue;
            // The number follows the seven characters of "ending:", so "ending:12" aims at 12.
            int target = std::atoi(s.c_str() + 7), n = 0, hits = 0, anyHits = 0;
            std::string name;
            std::map<int, int> instead;
            for (const Game& g : games) {
                // This stands before the strategy test on purpose: the last column asks whether
                // any game of the run got there, even one that was aiming elsewhere.
                if (g.ending == target) ++anyHits, name = g.endingName;
                if (g.strategy != s) continue;
                ++n;
                if (g.ending == target) ++hits;
                else ++instead[g.ending];
            }
            std::string other;
            for (const auto& [e, count] : instead) other += (other.empty() ? " (instead: " : ", ") + std::to_string(e) + " ×" + std::to_string(count);
            if (!other.empty()) other += ")";
            md << "| " << target << (name.empty() ? "" : " " + name) << " | " << (hits ? "yes" : "no") << ' ' << hits
               << '/' << n << other << " | " << n << " | " << (anyHits ? "yes" : "no") << " |\n";
        }
    }
    md << "\n## Games that did not reach an ending\n\n";
    bool none = true;
    for (const Game& g : games) {
        if (g.status == 0 && g.ending != 0) continue;
        none = false;
        md << "- " << g.strategy << " seed " << g.seed << ": " << (g.failure.empty() ? "exit status " + std::to_string(g.status) : g.failure)
           << " (" << (g.folder / "output.txt").string() << ")\n";
    }
    if (none) md << "None.\n";
}

}  // namespace

// ---------------------------------------------------------------- main

int main(int argc, char** argv) {
    std::string hearth, outDir, assets, strategyList = "balanced,scholar,warrior,mage,dancer,artist,worker,idle,random";
    std::string choiceList;
    // sysconf() returns -1 when it can't tell the number of processors; at least one game has to
    // run or the loop below would make no progress.
    int gamesPer = 1, jobs = static_cast<int>(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
    unsigned seedBase = 1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option that needs a value but stands last fails its test and falls through to the
        // usage text, so argv is not read past its end.
        bool has = i + 1 < argc;
        if (a == "--hearth" && has) hearth = argv[++i];
        else if (a == "--out" && has) outDir = argv[++i];
        else if (a == "--assets" && has) assets = argv[++i];
        else if (a == "--games" && has) gamesPer = std::max(1, std::atoi(argv[++i]));
        else if (a == "--strategies" && has) strategyList = argv[++i];
        else if (a == "--choices" && has) choiceList = argv[++i];
        else if (a == "--jobs" && has) jobs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--seed" && has) seedBase = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        else {
            std::fprintf(stderr, "usage: playreport --hearth PATH --out DIR [--games N] [--strategies a,b] "
                                 "[--choices first,last,random] [--jobs J] [--seed BASE] [--assets DIR]\n");
            return 2;
        }
    }
    if (hearth.empty() || outDir.empty()) {
        std::fprintf(stderr, "playreport: --hearth and --out are needed\n");
        return 2;
    }
    // The word "endings" stands for the forty strategies "ending:1" to "ending:40".
    if (strategyList == "endings") {
        strategyList.clear();
        for (int e = 1; e <= 40; ++e) strategyList += (e > 1 ? "," : "") + std::string("ending:") + std::to_string(e);
    }
    std::vector<std::string> strategies = split(strategyList, ',');
    fs::path out = outDir;
    std::error_code ec;
    fs::create_directories(out / "games", ec);
    if (ec) {
        std::fprintf(stderr, "playreport: cannot make %s: %s\n", out.string().c_str(), ec.message().c_str());
        return 1;
    }
    std::vector<std::string> choiceModes = split(choiceList, ',');
    for (const std::string& mode : choiceModes) {
        if (mode != "first" && mode != "last" && mode != "random") {
            std::fprintf(stderr, "playreport: --choices takes first, last and random, not \"%s\"\n", mode.c_str());
            return 2;
        }
    }
    // One empty entry makes the loops below run once per strategy, and startGame() then passes no
    // --choices.
    if (choiceModes.empty()) choiceModes.push_back("");
    std::vector<Game> games;
    for (const std::string& s : strategies)
        for (const std::string& mode : choiceModes)
            for (int k = 0; k < gamesPer; ++k) {
                Game g;
                g.strategy = s;
                g.choices = mode;
                // Seeds restart for each strategy and each way of answering. campaign() needs
                // this, as it compares games that share strategy and seed.
                g.seed = seedBase + static_cast<unsigned>(k);
                std::string safe = s;
                std::replace(safe.begin(), safe.end(), ':', '-');
                // Strategy, way of answering and seed together name the folder, for example
                // "ending-12-random-3", so parallel games with different plans do not write over
                // each other.
                g.folder = out / "games" / (safe + (mode.empty() ? "" : "-" + mode) + "-" + std::to_string(g.seed));
                games.push_back(g);
            }
    auto start = std::chrono::steady_clock::now();
    size_t next = 0, running = 0, done = 0;
    std::map<pid_t, size_t> byPid;
    // Fill the free places, then wait for one game to end, until all are accounted for. The list
    // must not grow during this loop, because startGame() and the code below hold references into
    // it.
    while (done < games.size()) {
        while (running < static_cast<size_t>(jobs) && next < games.size()) {
            if (startGame(games[next], hearth, assets)) {
                // The system may reuse the number of a process that has ended; the assignment then
                // replaces the old entry with the new game.
                byPid[games[next].pid] = next;
                ++running;
            } else {
                // A game that did not start will not be reported by waitpid(), so it is counted as
                // done right here.
                ++done;
            }
            ++next;
        }
        int status = 0;
        // Waits for whichever child ends first, so a long game does not hold up the places of the
        // others. If the last starts all failed there is no child left, the call returns -1 and
        // the loop ends.
        pid_t pid = waitpid(-1, &status, 0);
        if (pid <= 0) break;
        auto it = byPid.find(pid);
        if (it == byPid.end()) continue;
        Game& g = games[it->second];
        // A game killed by a signal gets 128 plus the signal number, as shells do: signal 11
        // becomes 139. That is not 0, so it counts as failed.
        g.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        parse(g);
        --running;
        ++done;
        std::printf("playreport: %zu/%zu %s%s%s seed %u: %s\n", done, games.size(), g.strategy.c_str(),
                    g.choices.empty() ? "" : " choices ", g.choices.c_str(), g.seed,
                    g.ending ? ("ending " + std::to_string(g.ending)).c_str() : ("failed, status " + std::to_string(g.status)).c_str());
        std::fflush(stdout);
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    plot(games, strategies, out / "plot.png");
    report(games, strategies, out, wall);
    std::printf("playreport: wrote %s and %s\n", (out / "report.md").string().c_str(), (out / "plot.png").string().c_str());
    int failed = 0;
    // Each comparison adds 0 or 1. The exit status is 1 if any game failed, though the report and
    // the plot have been written by then.
    for (const Game& g : games) failed += g.status != 0 || g.ending == 0;
    return failed ? 1 : 0;
}
