// WebHost: the host methods over the browser's share, clipboard and download APIs.
#include "WebHost.h"

#include <emscripten.h>

#include <string>
#include <vector>

#include "DesktopHost.h"
#include "TitleLayer.h"
#include "eng/Assets.h"
#include "eng/Director.h"
#include "eng/HostMethods.h"
#include "eng/KeyValueStore.h"
#include "eng/Log.h"

namespace web {
namespace {

using eng::HostArgs;
using eng::HostValue;

// Shares the link where the browser has a share sheet, else puts it on the clipboard.
EM_JS(void, hearth_share_link, (const char* link), {
    const url = UTF8ToString(link);
    if (navigator.share) {
        // The promise is rejected when the user closes the share sheet; the empty handler keeps
        // that from surfacing as an unhandled rejection. The clipboard is not tried afterwards.
        navigator.share({ url: url }).catch(function() {});
    } else if (navigator.clipboard) {
        navigator.clipboard.writeText(url).catch(function() {});
    }
});

// Offers a file of the page's data to the user: shared as a file where the browser can share
// files (`share` set), else downloaded under `name`.
EM_JS(void, hearth_offer_file, (const char* path, const char* name, int share), {
    const bytes = FS.readFile(UTF8ToString(path));
    const fileName = UTF8ToString(name);
    const blob = new Blob([bytes], { type: 'image/jpeg' });
    if (share && navigator.canShare && typeof File === 'function') {
        const file = new File([blob], fileName, { type: 'image/jpeg' });
        // The question is put with the actual file, since a browser may have canShare and still
        // refuse files or this type. A refusal falls through to the download below.
        if (navigator.canShare({ files: [file] })) {
            navigator.share({ files: [file] }).catch(function() {});
            // Once the share sheet has been asked for, no download follows, even if the user
            // dismisses it.
            return;
        }
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = fileName;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
});

// Picture 7 is read from cg/cg_7.jpg and offered as hearth-cg_7.jpg. The resolved path goes to
// FS.readFile, so it has to name a file in Emscripten's file system. An unresolved picture is
// logged and nothing is offered.
void offerPicture(int number, bool share) {
    const std::string name = "cg/cg_" + std::to_string(number) + ".jpg";
    const std::string path = eng::Assets::instance().fullPath(name);
    if (path.empty()) {
        eng::logWarning("web host: picture " + name + " not found");
        return;
    }
    const std::string fileName = "hearth-cg_" + std::to_string(number) + ".jpg";
    hearth_offer_file(path.c_str(), fileName.c_str(), share ? 1 : 0);
    eng::log("web host: picture " + fileName + (share ? " offered to share" : " downloaded"));
}

// The flush comes before the scene change. Its copy to IndexedDB is made by syncSavesIfWritten()
// in WebMain.cpp, which notices the higher count of written flushes.
void backToTitle() {
    // A page cannot close itself: the game is saved and the title comes back.
    eng::KeyValueStore::instance().flush();
    eng::Director::instance().replaceScene(TitleLayer::scene());
    eng::log("web host: exit asked; back to the title");
}

// One row of the host table. The signature is in JNI form, "()Z" for no arguments and a boolean
// result, "(I)V" for one int and no result, and has to agree with what the function reads and
// returns.
struct Method {
    const char* name;
    const char* signature;
    eng::HostFunction function;
};

// The single list behind install() and uninstall(), so both cover the same methods. The functions
// capture nothing and depend on no object's lifetime. Those marked "(I)V" read a[0] as int32_t
// without checking the count, relying on callers to keep to the signature.
std::vector<Method> webMethods() {
    return {
        {"c2d_canShowTVAd", "()Z", [](const HostArgs&) { return HostValue(false); }},
        {"c2d_showTVAd", "()V", [](const HostArgs&) { eng::log("web host: no videos in the browser"); return HostValue(); }},
        {"c2d_exit", "()V", [](const HostArgs&) { backToTitle(); return HostValue(); }},
        {"c2d_shareLink", "()V",
         [](const HostArgs&) {
             const std::string link = desktop::DesktopHost::shareLink();
             // Without a link the call does nothing but log, so neither the share sheet nor the
             // clipboard gets an empty address.
             if (link.empty()) {
                 eng::log("web host: no share link is set");
             } else {
                 hearth_share_link(link.c_str());
                 eng::log("web host: share link " + link);
             }
             return HostValue();
         }},
        {"c2d_canShowMoreGame", "()Z", [](const HostArgs&) { return HostValue(false); }},
        {"c2d_sharepic", "(I)V", [](const HostArgs& a) { offerPicture(std::get<int32_t>(a[0]), true); return HostValue(); }},
        {"c2d_savePhotoablum", "(I)V",
         [](const HostArgs& a) { offerPicture(std::get<int32_t>(a[0]), false); return HostValue(); }},
    };
}

}  // namespace

// Removes the entry of the same class, name and signature before adding the browser's. Methods
// missing from webMethods() keep the entry they had. WebMain.cpp hands this function to the app
// through setHostOverride().
void WebHost::install() {
    for (auto& m : webMethods()) {
        eng::HostMethods::instance().removeNative(desktop::DesktopHost::kHostClass, m.name, m.signature);
        eng::HostMethods::instance().addNative(desktop::DesktopHost::kHostClass, m.name, m.signature, m.function);
    }
}

// Only removes: the desktop's entries that install() replaced are not put back, so a caller who
// wants them has to install them again.
void WebHost::uninstall() {
    for (auto& m : webMethods())
        eng::HostMethods::instance().removeNative(desktop::DesktopHost::kHostClass, m.name, m.signature);
}

}  // namespace web
