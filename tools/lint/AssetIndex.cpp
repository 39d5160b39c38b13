// AssetIndex: one walk over the folder; property lists are parsed as they are found.
#include "AssetIndex.h"

#include <filesystem>
#include <system_error>

#include "eng/Assets.h"
#include "eng/Dictionary.h"
#include "eng/PropertyList.h"

namespace lint {

namespace fs = std::filesystem;

namespace {

// The size test comes first because text.size() - end.size() would wrap around for a shorter text
// and make compare throw.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

// Trailing slashes go so that fullPath joins with a single one, "assets//" becoming "assets"; a
// lone "/" is kept.
AssetIndex::AssetIndex(std::string root) : root_(std::move(root)) {
    while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
    std::error_code ec;
    if (!fs::is_directory(root_, ec)) return;
    fs::recursive_directory_iterator it(root_, fs::directory_options::skip_permission_denied, ec);
    if (ec) return;
    // Set once the iterator has opened, which tells an empty folder from one that cannot be read.
    scanned_ = true;
    for (; it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        if (!it->is_regular_file(ec)) continue;
        // generic_string writes forward slashes on any platform, and the "csv/" prefix tests in
        // AssetLint rely on them.
        files_.insert(fs::relative(it->path(), root_, ec).generic_string());
    }
    for (const std::string& name : files_) {
        if (!endsWith(name, ".plist")) continue;
        std::optional<std::string> text = read(name);
        // A list that cannot be read becomes a null value too, so it ends up among the malformed
        // ones.
        eng::Value list = text ? eng::PropertyList::parse(*text, name) : eng::Value();
        if (list.isNull()) {
            malformed_.insert(name);
            continue;
        }
        if (list.isDictionary()) {
            const eng::Value* frames = list.asDictionary().find("frames");
            if (frames && frames->isDictionary()) {
                // The entry is made even when "frames" is empty, so such a list still appears in
                // framesLists.
                std::set<std::string>& names = frames_[name];
                for (const auto& entry : frames->asDictionary()) {
                    names.insert(entry.first);
                    // emplace keeps the first owner, and files_ is sorted: a frame in both a.plist
                    // and b.plist belongs to a.plist.
                    frameOwner_.emplace(entry.first, name);
                }
            }
        }
        plists_.emplace(name, std::move(list));
    }
}

const eng::Value* AssetIndex::plist(const std::string& name) const {
    auto it = plists_.find(name);
    return it == plists_.end() ? nullptr : &it->second;
}

const std::set<std::string>* AssetIndex::framesOf(const std::string& plistName) const {
    auto it = frames_.find(plistName);
    return it == frames_.end() ? nullptr : &it->second;
}

std::vector<std::string> AssetIndex::framesLists() const {
    std::vector<std::string> names;
    for (const auto& entry : frames_) names.push_back(entry.first);
    return names;
}

std::optional<std::string> AssetIndex::read(const std::string& name) const {
    return eng::Assets::readFile(fullPath(name));
}

int AssetIndex::lineOf(const std::string& name, const std::string& needle) const {
    std::optional<std::string> text = read(name);
    if (!text || needle.empty()) return 0;
    size_t at = text->find(needle);
    if (at == std::string::npos) return 0;
    int line = 1;
    for (size_t i = 0; i < at; ++i)
        if ((*text)[i] == '\n') ++line;
    return line;
}

}  // namespace lint
