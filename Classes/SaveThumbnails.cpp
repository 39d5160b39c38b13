// The save slots' pictures: taking, writing beside the store, reading back.
// Depends on the engine's Director, Texture, ImageInfo and Log, and std::filesystem.
#include "SaveThumbnails.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>

#include "eng/Director.h"
#include "eng/ImageInfo.h"
#include "eng/Log.h"
#include "eng/Renderer.h"

namespace {

// Borrowed, and null when no Chosen lives. The save callback looks at it at the moment of each
// save.
const eng::Image* gChosen = nullptr;  // the picture saves use instead of taking one

// Entries read "slot:problem", such as "3:missing", so each problem of a slot is told separately.
std::set<std::string>& loggedProblems() {
    static std::set<std::string> told;
    return told;
}

// Logs `line` the first time `slot` meets `problem`.
void logOnce(int slot, const char* problem, eng::LogLevel level, const std::string& line) {
    if (!loggedProblems().insert(std::to_string(slot) + ":" + problem).second) return;
    eng::log(level, line);
}

// Files found unreadable, by path, with the size and time they had: the same damaged file is not
// decoded again at every visit of the save screen.
struct FileStamp {
    // Both parts must match for a file to count as the same one; a replaced file with another size
    // or time is tried again.
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written;
    bool operator==(const FileStamp& o) const { return size == o.size && written == o.written; }
};
std::map<std::string, FileStamp>& unreadableFiles() {
    static std::map<std::string, FileStamp> files;
    return files;
}
// The error_code overloads do not throw: a file that vanished meanwhile just yields their error
// values as its stamp.
FileStamp stampOf(const std::string& path) {
    std::error_code ignored;
    return FileStamp{std::filesystem::file_size(path, ignored), std::filesystem::last_write_time(path, ignored)};
}

void forgetProblems(int slot) {
    std::set<std::string>& told = loggedProblems();
    // The colon keeps slot 1 from also clearing slot 10: "10:missing" does not begin with "1:".
    const std::string prefix = std::to_string(slot) + ":";
    // rfind from position 0 can match only at the start, which makes it a prefix test. erase hands
    // back the next iterator, as the erased one may not be advanced.
    for (auto it = told.begin(); it != told.end();) it = it->rfind(prefix, 0) == 0 ? told.erase(it) : std::next(it);
}

// Each pixel the mean of a 2 x 2 block: drawn twice as large, the picture keeps its thin lines.
eng::Image halved(const eng::Image& big) {
    // An odd last column or row of `big` is dropped, so the block never reaches past its edge.
    eng::Image small;
    small.width = big.width / 2;
    small.height = big.height / 2;
    small.rgba.resize(static_cast<size_t>(small.width) * small.height * 4);
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            for (int c = 0; c < 4; ++c) {
                auto at = [&](int dx, int dy) {
                    return big.rgba[(static_cast<size_t>(2 * y + dy) * big.width + (2 * x + dx)) * 4 + c];
                };
                // The sum is worked out as int, so four bytes cannot overflow it, and the + 2
                // rounds to nearest: 10, 10, 11 and 11 give 44 / 4 = 11 instead of 10.
                small.rgba[(static_cast<size_t>(y) * small.width + x) * 4 + c] =
                    static_cast<uint8_t>((at(0, 0) + at(1, 0) + at(0, 1) + at(1, 1) + 2) / 4);
            }
        }
    }
    return small;
}

}  // namespace

eng::Image SaveThumbnails::takeOfRunningScene() {
    eng::Director& director = eng::Director::instance();
    if (!director.renderer() || !director.renderer()->wantsFrame()) return {};
    const eng::Size design = director.winSize();
    if (design.width <= 0 || design.height <= 0) return {};
    // A design area of 320 x 480 gives 96 * 480 / 320 = 144. The scene is then captured at 192 x
    // 288, and halved brings it to 96 x 144.
    const int height = static_cast<int>(std::lround(kWidth * design.height / design.width));
    eng::Image big;
    if (!director.captureRunningScene(eng::Size(2.0f * kWidth, 2.0f * height), big)) return {};
    return halved(big);
}

std::string SaveThumbnails::pathOf(const eng::KeyValueStore& store, int slot) {
    // The empty path tells write and load that this store has no place for pictures, and both stop
    // there.
    if (store.inMemory() || store.path().empty()) return {};
    const std::filesystem::path folder = std::filesystem::path(store.path()).parent_path();
    return (folder / ("hearth-slot-" + std::to_string(slot) + ".png")).string();
}

bool SaveThumbnails::write(const eng::KeyValueStore& store, int slot, const eng::Image& picture) {
    const std::string path = pathOf(store, slot);
    if (path.empty()) return false;
    std::error_code ignored;
    // Having no picture is a valid result, so it returns true, also when there was no old file to
    // remove.
    if (picture.rgba.empty()) {
        std::filesystem::remove(path, ignored);
        return true;
    }
    const eng::ImageEncoder& encoder = eng::Texture::encoder();
    // Stands as the reason when no encoder is set; otherwise the encoder is handed the string to
    // fill in.
    std::string why = "this program cannot write pictures";
    // Written aside first, so that a failed write leaves no half picture under the slot's name.
    const std::string aside = path + ".new";
    bool written = encoder && encoder(picture, aside, &why);
    if (written) {
        std::error_code error;
        // The rename replaces an older picture in one step. The aside file sits in the same
        // folder, so nothing has to be copied across disks.
        std::filesystem::rename(aside, path, error);
        written = !error;
        if (error) why = error.message();
    }
    if (!written) {
        std::filesystem::remove(aside, ignored);
        std::filesystem::remove(path, ignored);  // the slot holds another game now
        logOnce(slot, "write", eng::LogLevel::Warning,
                "save slot " + std::to_string(slot) + " is saved without its picture: " + why);
        return false;
    }
    // After a good write, a later problem of this slot is news again and gets logged.
    forgetProblems(slot);
    return true;
}

eng::RefPtr<eng::Texture> SaveThumbnails::load(const eng::KeyValueStore& store, int slot) {
    const std::string path = pathOf(store, slot);
    if (path.empty()) return nullptr;
    const std::string name = "save slot " + std::to_string(slot) + " picture";
    std::error_code error;
    // A failing check also gives false, so a file that cannot even be examined is treated as
    // missing.
    if (!std::filesystem::is_regular_file(path, error)) {
        logOnce(slot, "missing", eng::LogLevel::Info,
                "save slot " + std::to_string(slot) + " has no picture; it is shown without one");
        return nullptr;
    }
    auto known = unreadableFiles().find(path);
    // The same damaged file as before: it returns without reading or logging again.
    if (known != unreadableFiles().end() && known->second == stampOf(path)) return nullptr;
    // Each failure below leaves through here, so the file's stamp is remembered whatever the
    // reason.
    auto unreadable = [&](const std::string& why) {
        unreadableFiles()[path] = stampOf(path);
        logOnce(slot, "unreadable", eng::LogLevel::Warning,
                "the picture of save slot " + std::to_string(slot) + " cannot be read (" + why +
                    "); the slot is shown without it");
        return nullptr;
    };
    eng::ImageInfo info;
    if (!eng::ImageInfo::readFile(path, info) || info.format != eng::ImageInfo::Format::Png)
        return unreadable("not a PNG picture");
    // Checked from the header before decoding, so an oversized picture is never unpacked into
    // memory.
    if (info.width <= 0 || info.height <= 0 || info.width > kLargestSide || info.height > kLargestSide)
        return unreadable(std::to_string(info.width) + "x" + std::to_string(info.height) + " is no thumbnail");
    // Decoded now rather than at the first draw, so that a damaged body is found here.
    if (const eng::ImageDecoder& decoder = eng::Texture::decoder()) {
        eng::Image image;
        if (!decoder(path, image) || image.rgba.empty()) return unreadable("its pixels are damaged");
        return eng::make<eng::Texture>(name, std::move(image));
    }
    // With no decoder set, only the header has been checked, and the texture is made from the path
    // and the header's size.
    return eng::make<eng::Texture>(name, path, info.width, info.height);
}

// The callback keeps the player's bare address, so the player must stay where it is while saves
// are made. Setting it replaces any earlier onSaveWritten, and write's result is dropped because
// the save itself is already done.
void SaveThumbnails::followSaves(Player& player) {
    Player* p = &player;
    player.onSaveWritten = [p](int slot) { write(p->store(), slot, gChosen ? *gChosen : takeOfRunningScene()); };
}

// Only the address is kept, so `picture` must outlive the guard; a temporary would leave gChosen
// dangling.
SaveThumbnails::Chosen::Chosen(const eng::Image& picture) : previous_(gChosen) { gChosen = &picture; }

// Putting back the earlier picture lets guards nest, provided they end in the reverse order of
// their making.
SaveThumbnails::Chosen::~Chosen() { gChosen = previous_; }

void SaveThumbnails::resetLoggedProblems() {
    // Both records must go: a path still listed as unreadable would make load return early without
    // logging.
    loggedProblems().clear();
    unreadableFiles().clear();
}
