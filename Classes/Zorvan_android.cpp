// Zorvan_android: the host calls of the bridge table, each as log line, lookup, call.
#include "Zorvan_android.h"

#include "eng/HostMethods.h"
#include "eng/Log.h"

namespace {

// Forwards each static call to a host method of the class named by one function-local string,
// which starts as kHostClass. Every call goes through lookUp(), and its result is tested before
// use, so a missing method does nothing, or answers false where a bool is returned.
std::string& hostClassName() {
    static std::string name = Zorvan_android::kHostClass;
    return name;
}

// Chooses only the wording of the log line; the caller gets the same empty result either way.
enum class Missing { DoesNotExist, NotFound };

// The host method, or a logged miss: "<method> 此函数不存在" or "<method> not found".
eng::HostMethod lookUp(const char* method, const char* signature, Missing missing = Missing::DoesNotExist) {
    // Looked up afresh on each call, so a new name from setHostClass() applies from the next call
    // on.
    eng::HostMethod found = eng::HostMethods::instance().findStatic(hostClassName(), method, signature);
    if (!found)
        eng::log(std::string(method) + (missing == Missing::NotFound ? " not found" : " 此函数不存在"));
    return found;
}

}  // namespace

void Zorvan_android::setHostClass(const std::string& jniClassName) { hostClassName() = jniClassName; }

const std::string& Zorvan_android::hostClass() { return hostClassName(); }

bool Zorvan_android::c2d_canShowTVAd() {
    eng::log("In c2d_canShowTVAd");
    eng::HostMethod m = lookUp("c2d_canShowTVAd", "()Z");
    // The && stops at a missing method, so callBool() runs only on one that was found.
    return m && m.callBool();
}

void Zorvan_android::c2d_showTVAd() {
    eng::log("c2d_showTVAd");
    if (eng::HostMethod m = lookUp("c2d_showTVAd", "()V")) m.call();
}

void Zorvan_android::c2d_exit_game() {
    eng::log("c2d_exit_game");
    // The host's method is named c2d_exit, unlike this function and its log line.
    if (eng::HostMethod m = lookUp("c2d_exit", "()V")) m.call();
}

void Zorvan_android::c2d_shareLink() {
    eng::log("In c2d_shareLink");
    if (eng::HostMethod m = lookUp("c2d_shareLink", "()V", Missing::NotFound)) m.call();
}

void Zorvan_android::c2d_showMoreGames() {
    eng::log("c2d_showMoreGames");
    if (eng::HostMethod m = lookUp("c2d_showMoreGames", "()V", Missing::NotFound)) m.call();
}

bool Zorvan_android::c2d_canShowMoreGame() {
    eng::log("In c2d_canShowMoreGame");
    eng::HostMethod m = lookUp("c2d_canShowMoreGame", "()Z");
    return m && m.callBool();
}

void Zorvan_android::c2d_sharepic(int picture) {
    eng::log("In c2d_sharepic");
    if (eng::HostMethod m = lookUp("c2d_sharepic", "(I)V")) m.call({static_cast<int32_t>(picture)});
}

void Zorvan_android::c2d_savePhotoablum(int picture) {
    eng::log("In c2d_savePhotoablum");
    if (eng::HostMethod m = lookUp("c2d_savePhotoablum", "(I)V")) m.call({static_cast<int32_t>(picture)});
}
