// contact DIR FAMILY OUT.png [--cell PIXELS]: one review sheet tiling every picture of a family found under DIR
// (frames lists are shown frame by frame), each with its name under it.
// Depends on the pictures tool's Canvas (tools/pictures) and eng/PropertyList.
#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Style.h"
#include "eng/Log.h"
#include "eng/PropertyList.h"

namespace {

// Builds contact sheets out of the pictures under a folder. The main function walks the folder
// once and goes over the sorted paths twice: first the frames lists, which give one tile a frame
// and mark their texture as covered, then the pictures not covered. The first pattern that matches
// a path settles its family. All tiles are held in memory before the first page is drawn, and each
// page is a slice of that one list. The cell size is shared by the page count and the drawing, so
// it is set before either runs.
struct Family {
    const char* name;
    std::vector<const char*> patterns;  // relative paths; a picture belongs to the first family that matches
};

// The order of the rows carries meaning: "*.png" in the last row would also match button_ok.png,
// so a narrower family has to stand above it.
const std::vector<Family>& families() {
    static const std::vector<Family> table = {
        {"buttons", {"button_*.png"}},
        {"digits", {"number_*.png"}},
        {"backgrounds", {"bg_*.jpg", "bg_*.png", "loading_bg.png", "login_bg.png", "help_*.jpg", "begin*.jpg"}},
        {"cgs", {"cg/*"}},
        {"figures", {"character_*", "hair_*", "emote_*", "cloth/*", "headdress/*", "xt_*", "stat_headpic*"}},
        {"animations", {"animation*"}},
        // Everything else drawn for the interface: panels, icons, tiles, tabs, toggles.
        {"interface", {"*.png"}},
    };
    return table;
}

const Family* familyOf(const std::string& relative) {
    for (const Family& f : families())
        for (const char* p : f.patterns)
            if (fnmatch(p, relative.c_str(), FNM_PATHNAME) == 0) return &f;
    return nullptr;
}

// Paths are collected relative to the root because the family patterns are written that way. A
// folder that cannot be opened adds nothing and does not stop the walk.
void walk(const std::string& root, const std::string& relative, std::vector<std::string>& out) {
    std::string dir = relative.empty() ? root : root + "/" + relative;
    DIR* d = opendir(dir.c_str());
    if (!d) return;
    while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        // The dot test also leaves out hidden files and folders; following "." or ".." would walk
        // the same folders again.
        if (n == "." || n == ".." || n[0] == '.') continue;
        std::string rel = relative.empty() ? n : relative + "/" + n;
        struct stat st;
        // stat follows links, so a link to a folder is walked like a folder and a dangling link is
        // skipped.
        if (stat((root + "/" + rel).c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) walk(root, rel, out);
        else out.push_back(rel);
    }
    closedir(d);
    // readdir promises no order; sorting keeps the tiles in the same places from run to run.
    std::sort(out.begin(), out.end());
}

struct Tile {
    std::string label;
    pic::Canvas picture{1, 1};
};

// A file that cannot be opened comes back as an empty string, with no error of its own.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The frames of a frames list as tiles; false when the file is not a usable frames list.
bool framesOf(const std::string& root, const std::string& rel, std::vector<Tile>& tiles) {
    // Lists whose root is an array (head-dresses, for one) are simply not frames lists.
    const eng::Value parsed = eng::PropertyList::parse(readFile(root + "/" + rel), rel);
    if (!parsed.isDictionary()) return false;
    const eng::Dictionary& list = parsed.asDictionary();
    const eng::Value* frames = list.find("frames");
    if (!frames || !frames->isDictionary()) return false;
    // The folder keeps its trailing slash, so cloth/a.plist gives "cloth/" and a list in the root
    // gives an empty string; either can be put straight before the texture name.
    std::string folder = rel.find('/') == std::string::npos ? std::string() : rel.substr(0, rel.rfind('/') + 1);
    std::string texture = list.get("texture").asString();
    pic::Canvas sheet(1, 1);
    // The texture is looked for beside the list first, then directly under the root.
    if (texture.empty() || (!pic::Canvas::load(root + "/" + folder + texture, sheet) &&
                            !pic::Canvas::load(root + "/" + texture, sheet))) {
        eng::log(rel + ": its picture " + texture + " cannot be read");
        return false;
    }
    for (const auto& entry : frames->asDictionary()) {
        const eng::Dictionary& r = entry.second.asDictionary();
        int w = r.get("w").asInt(), h = r.get("h").asInt();
        if (w <= 0 || h <= 0) continue;
        Tile t;
        t.label = entry.first;
        t.picture = pic::Canvas(w, h);
        // Drawing the whole sheet at minus the frame's corner brings that corner to 0,0, and the
        // small canvas cuts off the rest. A frame at x 64, y 32 draws the sheet at -64, -32.
        t.picture.draw(sheet, -r.get("x").asDouble(), -r.get("y").asDouble());
        tiles.push_back(std::move(t));
    }
    return true;
}

constexpr int kLabelHeight = 34, kGap = 12, kColumns = 8;
int cellSize = 220;  // --cell: a larger tile for looking at detail
// Rows on one page: well inside the tallest picture cairo can make.
int rowsPerPage() { return std::max(1, (pic::Canvas::kLargestSide / 2) / (cellSize + kLabelHeight + kGap)); }

std::string pagePath(const std::string& out, size_t page);
bool writeSheet(const std::vector<Tile>& all, size_t first, size_t count, const std::string& out);

}  // namespace

int main(int argc, char** argv) {
    eng::setLogThreshold(eng::LogLevel::Debug);  // a tool's log lines are its messages
    // atoi gives 0 for text that is not a number, so such a value ends up as the smallest cell,
    // 60; 5000 becomes 1200.
    if (argc == 6 && std::string(argv[4]) == "--cell") cellSize = std::clamp(std::atoi(argv[5]), 60, 1200);
    if (argc != 4 && !(argc == 6 && std::string(argv[4]) == "--cell")) {
        std::fprintf(stderr, "usage: contact DIR FAMILY OUT.png [--cell PIXELS]\nfamilies:");
        for (const Family& f : families()) std::fprintf(stderr, " %s", f.name);
        std::fprintf(stderr, " all\n");
        return 2;
    }
    std::string root = argv[1], family = argv[2], out = argv[3];
    // "all" is not a row of the table, so it is accepted here and tested separately in both passes
    // below.
    bool known = family == "all";
    for (const Family& f : families()) known = known || family == f.name;
    if (!known) {
        eng::log("contact: unknown family " + family);
        return 2;
    }
    struct stat rootInfo;
    if (stat(root.c_str(), &rootInfo) != 0 || !S_ISDIR(rootInfo.st_mode)) {
        eng::log("contact: " + root + " is not a folder");
        return 1;
    }
    std::vector<std::string> files;
    walk(root, "", files);
    std::vector<Tile> tiles;
    // Pictures that a frames list of the family covers are shown as its frames, not whole.
    std::vector<std::string> covered;
    for (const std::string& rel : files) {
        const Family* f = familyOf(rel);
        // The length test comes first because size() - 6 is unsigned and would wrap round on a
        // shorter path.
        bool plist = rel.size() > 6 && rel.compare(rel.size() - 6, 6, ".plist") == 0;
        if (!plist || (family != "all" && (!f || family != f->name))) continue;
        // Remembers where this list's tiles begin, so that only they get its path put before their
        // label.
        size_t before = tiles.size();
        if (framesOf(root, rel, tiles)) {
            eng::Dictionary list = eng::PropertyList::parseDictionary(readFile(root + "/" + rel), rel);
            std::string folder = rel.find('/') == std::string::npos ? std::string() : rel.substr(0, rel.rfind('/') + 1);
            covered.push_back(folder + list.get("texture").asString());
            for (size_t i = before; i < tiles.size(); ++i) tiles[i].label = rel + ": " + tiles[i].label;
        }
    }
    for (const std::string& rel : files) {
        // Without FNM_PATHNAME the star does cross slashes here, so pictures in subfolders count
        // too, unlike in familyOf.
        bool picture = fnmatch("*.png", rel.c_str(), 0) == 0 || fnmatch("*.jpg", rel.c_str(), 0) == 0;
        if (!picture || std::find(covered.begin(), covered.end(), rel) != covered.end()) continue;
        const Family* f = familyOf(rel);
        if (family != "all" && (!f || family != f->name)) continue;
        Tile t;
        t.label = rel;
        // An unreadable picture is logged and left out; the rest of the sheet is still made.
        if (!pic::Canvas::load(root + "/" + rel, t.picture)) {
            eng::log("contact: cannot read " + rel);
            continue;
        }
        tiles.push_back(std::move(t));
    }
    if (tiles.empty()) {
        eng::log("contact: no pictures of family " + family + " under " + root);
        return 1;
    }

    // A sheet taller than a picture can be is cut into numbered pages: OUT-1.png, OUT-2.png, ...
    const size_t perPage = static_cast<size_t>(kColumns) * rowsPerPage();
    // Rounds up: with 80 tiles a page, 81 tiles need 2 pages. rowsPerPage is at least 1, so the
    // divisor is never zero.
    const size_t pages = (tiles.size() + perPage - 1) / perPage;
    for (size_t page = 0; page < pages; ++page) {
        const size_t first = page * perPage;
        const size_t count = std::min(perPage, tiles.size() - first);
        std::string path = pages == 1 ? out : pagePath(out, page + 1);
        // A page that cannot be written ends the run with 1; pages written before it stay on disk.
        if (!writeSheet(tiles, first, count, path)) return 1;
        if (pages > 1) std::printf("contact: page %zu of %zu: %s\n", page + 1, pages, path.c_str());
    }
    std::printf("contact: %zu pictures of %s in %s%s\n", tiles.size(), family.c_str(),
                pages == 1 ? out.c_str() : pagePath(out, 1).c_str(),
                pages == 1 ? "" : (" to " + pagePath(out, pages)).c_str());
    return 0;
}

namespace {

// The number goes before the extension: a/b.png becomes a/b-2.png. A dot before the last slash
// belongs to a folder, so v1.0/sheet becomes v1.0/sheet-2.
std::string pagePath(const std::string& out, size_t page) {
    size_t dot = out.rfind('.');
    size_t slash = out.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = out.size();
    return out.substr(0, dot) + "-" + std::to_string(page) + out.substr(dot);
}

bool writeSheet(const std::vector<Tile>& all, size_t first, size_t count, const std::string& out) {
    // Tiles of one size: big pictures shrink to fit; small ones show at their own size.
    const int cell = cellSize, labelHeight = kLabelHeight, gap = kGap;
    // A short page is only as wide as its tiles need. Ten tiles at the default cell of 220 make 8
    // columns and 2 rows, a sheet of 1868 by 544.
    int columns = std::max(1, std::min(kColumns, static_cast<int>(count)));
    int rows = static_cast<int>((count + columns - 1) / columns);
    pic::Canvas sheet(columns * (cell + gap) + gap, rows * (cell + labelHeight + gap) + gap);
    sheet.clear(pic::Color::hex(0x8a8078));
    for (size_t k = 0; k < count; ++k) {
        const Tile* tile = &all[first + k];
        const size_t i = k;
        int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        double x = gap + col * (cell + gap), y = gap + row * (cell + labelHeight + gap);
        // A checkerboard shows transparency.
        for (int cy = 0; cy < cell; cy += 20)
            for (int cx = 0; cx < cell; cx += 20)
                sheet.fillRoundedRect(x + cx, y + cy, 20, 20, 0,
                                      ((cx + cy) / 20) % 2 ? pic::Color::hex(0xdddddd) : pic::Color::hex(0xf4f4f4));
        const pic::Canvas& p = tile->picture;
        // The smaller ratio keeps the proportions and the cap of 1 prevents enlarging. In a 220
        // cell a 440x110 picture is scaled by 0.5 to 220x55 and centred 82.5 below the cell's top.
        double scale = std::min(1.0, std::min(static_cast<double>(cell) / p.width(), static_cast<double>(cell) / p.height()));
        sheet.draw(p, x + (cell - p.width() * scale) / 2, y + (cell - p.height() * scale) / 2, scale);
        pic::TextStyle s;
        s.font = "Liberation Sans";
        s.bold = false;
        s.size = 13;
        s.color = pic::palette::white;
        // The size in the label is the picture's own, not the size it was shrunk to.
        std::string label = tile->label + " " + std::to_string(p.width()) + "x" + std::to_string(p.height());
        sheet.text(label, x, y + cell, cell, labelHeight, s);
    }
    return sheet.savePng(out);
}

}  // namespace
