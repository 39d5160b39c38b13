// The event script player on any script: the input is a plain script (rows of ';' fields, one a
// line), shipped enciphered as event 7777 and played as the event viewer plays it, with the
// auto-tapper answering every wait, for at most 40 virtual seconds. The engine and the game are
// set up once; each input starts from a new game.
#include "CSVParse.h"
#include "EventLayer.h"
#include "EventViewer.h"
#include "FuzzSupport.h"
#include "GameManager.h"
#include "Player.h"
#include "eng/Assets.h"
#include "eng/Director.h"
#include "eng/Scene.h"

namespace {

constexpr int kEventID = 7777;
constexpr int kLongestFrames = 2400;  // 40 s at 60 frames a second
constexpr double kFrame = 1.0 / 60;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpGameOnce();
    Player& player = *GameManager::sharedGameManager()->player;
    player.newGameStart();
    player.name = "Emma";
    player.call = "Papa";
    fuzz::writeWorkFile("csv/event_7777.csv", CSVParse::packText(fuzz::textOf(data, size)));
    // Each input names its own missing pictures: the set of faults already named starts empty.
    eng::Assets::instance().setSearchPaths({fuzz::workFolder(), fuzz::shippedAssets()});

    eng::Director& director = eng::Director::instance();
    {
        desktop::EventViewerOptions options;
        options.eventID = kEventID;
        options.autotap = true;
        options.tapAfter = 0.05;
        desktop::EventViewer viewer(options, [](const std::string&) {});
        if (viewer.start()) {
            for (int frame = 0; frame < kLongestFrames && !viewer.isFinished(); ++frame) {
                viewer.beforeStep(kFrame);
                director.step(kFrame);
            }
        }
    }
    // Whatever the script left running (timers, a screen it opened) goes with the scene.
    director.reset();
    director.setFrameInterval(kFrame);
    director.setFrameSize(eng::Size(640, 960));
    director.setDesignResolution(eng::Size(640, 960));
    return 0;
}
