// The bridge to the app's host class: each call logs its line, looks the host's static method up
// through eng::HostMethods (Java VM or the program's native table) and calls it on this thread,
// which is the main thread. A missing host method is only logged. Depends on eng::HostMethods, eng::Log.
#pragma once

#include <string>

class Zorvan_android {
public:
    static constexpr const char* kHostClass = "com/zorvan/Zorvan";

    static bool c2d_canShowTVAd();
    static void c2d_showTVAd();
    static void c2d_exit_game();
    static void c2d_shareLink();
    static void c2d_showMoreGames();
    static bool c2d_canShowMoreGame();
    static void c2d_sharepic(int picture);         // album picture number
    static void c2d_savePhotoablum(int picture);   // album picture number

    // The host class the calls look up, kHostClass unless changed (a test host, an older app).
    static void setHostClass(const std::string& jniClassName);
    static const std::string& hostClass();
};
