// The browser's entry point. The page's address (?autoplay=balanced&seed=3, ?open=home, ...)
// becomes the same launch options the desktop's command line makes; the saves live in a folder
// that the page mounts on IndexedDB and reads back before main() runs (shell.html), copied back
// after every flush that wrote; the desktop host's frames run from the browser's own loop:
// animation frames for a player, timers for the automatic player and for opened screens
// (headless Chromium's virtual time moves timers only). Depends on emscripten and the desktop host.
#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "DesktopApp.h"
#include "WebHost.h"
#include "eng/Director.h"
#include "eng/KeyValueStore.h"

namespace {

constexpr const char* kAssetFolder = "/assets";    // the page's packed data
constexpr const char* kDataFolder = "/hearth-data";  // mounted on IndexedDB by the page
constexpr double kTickBudget = 0.025;  // seconds of wall time spent on automatic frames per timer tick

std::unique_ptr<desktop::DesktopApp> app;
bool batched = false;           // headless: frames on the virtual clock, as many as a tick allows
bool onTimers = false;          // the loop runs on timers, not animation frames
bool keyboardShown = false;     // the page's hidden text field has the focus
uint64_t flushesSynced = 0;     // the store's written flushes already copied to IndexedDB
size_t framesToTime = 0;        // ?stats=N: print the wall time of the next N frames' work
std::vector<double> frameTimes;  // milliseconds

// The page's query, as the page's script sees it.
EM_JS(char*, hearth_query, (), {
    const text = location.search || "";
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
EM_JS(void, hearth_sync_saves, (), { if (Module.hearthSyncSaves) Module.hearthSyncSaves(); });
EM_JS(void, hearth_finished, (int status), { if (Module.hearthFinished) Module.hearthFinished(status); });
EM_JS(int, hearth_storage_persists, (), { return Module.hearthStoragePersists ? 1 : 0; });
EM_JS(void, hearth_show_keyboard, (int shown), { if (Module.hearthShowKeyboard) Module.hearthShowKeyboard(!!shown); });
// The page's size in CSS pixels, "WxH", for the window's first size.
EM_JS(char*, hearth_page_size, (), {
    const text = Math.max(1, Math.round(window.innerWidth)) + 'x' + Math.max(1, Math.round(window.innerHeight));
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// application/x-www-form-urlencoded: "+" is a space, %XX a byte.
std::string decoded(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// "?autoplay=balanced&seed=3" -> --headless --autoplay balanced --seed 3. Each key is the
// command line's option of the same name, so the page takes exactly what the program takes.
std::vector<std::string> argumentsFromQuery(const std::string& query) {
    std::vector<std::string> args;
    bool headless = false;
    size_t at = query.empty() || query[0] != '?' ? 0 : 1;
    while (at < query.size()) {
        size_t end = query.find('&', at);
        if (end == std::string::npos) end = query.size();
        const std::string pair = query.substr(at, end - at);
        at = end + 1;
        if (pair.empty()) continue;
        const size_t equals = pair.find('=');
        const std::string key = decoded(pair.substr(0, equals));
        if (key.empty()) continue;
        if (key == "stats") {  // the page's own option: not the program's
            framesToTime = static_cast<size_t>(std::max(0L, std::strtol(decoded(pair.substr(equals + 1)).c_str(), nullptr, 10)));
            continue;
        }
        if (key == "autoplay") headless = true;
        args.push_back("--" + key);
        if (equals != std::string::npos) {
            const std::string value = decoded(pair.substr(equals + 1));
            if (!value.empty()) args.push_back(value);
        }
    }
    if (headless) args.insert(args.begin(), "--headless");
    return args;
}

void sayFrameTimes() {
    std::vector<double> sorted = frameTimes;
    std::sort(sorted.begin(), sorted.end());
    auto at = [&](double share) { return sorted[std::min(sorted.size() - 1, static_cast<size_t>(share * sorted.size()))]; };
    std::printf("web: frame times over %zu frames: median %.2f ms, p99 %.2f ms, worst %.2f ms\n", sorted.size(),
                at(0.5), at(0.99), sorted.back());
    std::fflush(stdout);
}

void syncSavesIfWritten() {
    const uint64_t written = eng::KeyValueStore::instance().writtenFlushes();
    if (written == flushesSynced) return;
    flushesSynced = written;
    hearth_sync_saves();
}

void stop() {
    emscripten_cancel_main_loop();
    const int status = app->finish();
    app.reset();
    syncSavesIfWritten();
    hearth_finished(status);
}

void frame() {
    if (!app) return;
    bool going = true;
    if (batched) {
        // Virtual frames until this tick's share of wall time is spent.
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(kTickBudget);
        do {
            going = app->frame();
        } while (going && std::chrono::steady_clock::now() < until);
    } else {
        const auto began = std::chrono::steady_clock::now();
        going = app->frame();
        if (frameTimes.size() < framesToTime) {
            frameTimes.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());
            if (frameTimes.size() == framesToTime) sayFrameTimes();
        }
    }
    syncSavesIfWritten();
    // The phone's keyboard follows the game's text field (a hidden field of the page carries the
    // typed text in, see hearth_type).
    const bool wantsText = eng::Director::instance().isTextInputActive();
    if (wantsText != keyboardShown) {
        keyboardShown = wantsText;
        hearth_show_keyboard(wantsText ? 1 : 0);
    }
    if (!going) stop();
}

void queueText(eng::InputEvent::Type type, const char* utf8 = nullptr) {
    eng::InputEvent event;
    event.type = type;
    if (utf8) event.text = utf8;
    eng::Director::instance().queueEvent(std::move(event));
}

}  // namespace

extern "C" void hearth_link_sdl_helpers();  // library_hearth.js

// What the page's hidden text field received, for the game's text field.
extern "C" EMSCRIPTEN_KEEPALIVE void hearth_type(const char* utf8) {
    if (utf8 && *utf8) queueText(eng::InputEvent::Type::TextInserted, utf8);
}
extern "C" EMSCRIPTEN_KEEPALIVE void hearth_erase() { queueText(eng::InputEvent::Type::TextDeletedBackward); }
extern "C" EMSCRIPTEN_KEEPALIVE void hearth_commit() { queueText(eng::InputEvent::Type::TextCommitted); }
// The browser's back gesture is the phone's back key.
extern "C" EMSCRIPTEN_KEEPALIVE void hearth_back() { queueText(eng::InputEvent::Type::BackKey); }

int main() {
    hearth_link_sdl_helpers();
    char* query = hearth_query();
    std::vector<std::string> args = argumentsFromQuery(query ? query : "");
    std::free(query);
    // A window starts at the page's size; a headless run keeps the desktop's frame, so that the
    // same seed plays the same game as on the desktop.
    bool sized = false, headless = false;
    for (const std::string& arg : args) {
        sized = sized || arg == "--size";
        headless = headless || arg == "--headless";
    }
    if (!sized && !headless) {
        char* size = hearth_page_size();
        args.push_back("--size");
        args.push_back(size);
        std::free(size);
    }
    desktop::ParseResult parsed = desktop::parseCommandLine(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "hearth: %s\n", parsed.error.c_str());
        hearth_finished(2);
        return 2;
    }
    if (!hearth_storage_persists())
        std::fprintf(stderr, "hearth: this browser keeps no saves for the page (private mode?); they last until it closes\n");
    setenv("HEARTH_DATA_DIR", kDataFolder, 1);
    batched = parsed.options.headless;
    onTimers = batched || !parsed.options.openScreen.empty();
    app = std::make_unique<desktop::DesktopApp>(parsed.options);
    app->setDefaultAssetFolders({kAssetFolder});
    app->setHostOverride(&web::WebHost::install);
    if (!app->start()) {
        stop();
        return 0;
    }
    // 0: the browser's animation frames; the automatic modes switch to timers below.
    emscripten_set_main_loop(frame, 0, 0);
    if (onTimers) emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, batched ? 0 : 16);
    return 0;
}
