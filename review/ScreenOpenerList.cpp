// The screens that open by name, each with the options a reviewer can give it: one function a
// screen, listed in the table at the end. Depends on ScreenOpeners, ReviewGame and the screens.
#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "BeginLayer.h"
#include "EndLayer.h"
#include "EventLayer.h"
#include "ExecuteLayer.h"
#include "FestivalLayer.h"
#include "GameManager.h"
#include "HelpLayer.h"
#include "KivUtils.h"
#include "LoadLayer.h"
#include "LogoLayer.h"
#include "MainLayer.h"
#include "MapLayer.h"
#include "MysticalStoreLayer.h"
#include "PhotoAlbumLayer.h"
#include "PlaceLayer.h"
#include "Player.h"
#include "ReaderControls.h"
#include "ReviewGame.h"
#include "ScheduleLayer.h"
#include "ScreenOpeners.h"
#include "SetBirthLayer.h"
#include "SetCallLayer.h"
#include "SetNameLayer.h"
#include "SettingLayer.h"
#include "StateLayer.h"
#include "StoreLayer.h"
#include "TaskLayer.h"
#include "TitleLayer.h"
#include "WardrobeLayer.h"
#include "WolfLayer.h"
#include "eng/Log.h"
#include "eng/PropertyList.h"

namespace {

// Builds the screens that can be opened by name, putting the shared player into a suitable state
// where a screen needs one. registerOpeners hands the table of names, descriptions and functions
// to ScreenOpeners, which calls the chosen function after it has started a new game or loaded a
// save. An opener typically sets player fields, builds the scene, and then finds the screen's
// layer to apply options such as an open pop-up. A null scene tells ScreenOpeners::open that the
// screen could not be built.
Player& player() { return *GameManager::sharedGameManager()->player; }

// The scene's first layer of type T (the screen's own layer, which the screen's scene() adds), or null.
template <class T>
T* layerOf(const eng::RefPtr<eng::Scene>& scene) {
    // Only direct children are searched, so a T nested deeper is not found. The pointer is
    // borrowed: it is good only while something, normally the scene, keeps the layer.
    for (const eng::RefPtr<eng::Node>& child : scene->children())
        if (auto* layer = dynamic_cast<T*>(child.get())) return layer;
    return nullptr;
}

// ---------------------------------------------------------------- start-up and the new game

eng::RefPtr<eng::Scene> openLogo(const OpenRequest&) { return LogoLayer::scene(); }

// --popup settings, credits or quit opens that pop-up, for a look at it.
eng::RefPtr<eng::Scene> openTitle(const OpenRequest& r) {
    auto scene = TitleLayer::scene();
    auto* title = layerOf<TitleLayer>(scene);
    if (!title) return scene;
    const std::string popup = r.option("popup");
    // The credits are reached through the settings pop-up, so that one is opened first in both
    // cases.
    if (popup == "settings" || popup == "credits") title->onSetting();
    if (popup == "credits") {
        // If no settings pop-up carries the tag, the cast gives null and the credits are skipped.
        if (auto* settings = dynamic_cast<SettingLayer*>(title->childByTag(TitleLayer::kTagSettings)))
            settings->onCredits();
    }
    if (popup == "quit") title->onBackKey();
    return scene;
}

eng::RefPtr<eng::Scene> openHelp(const OpenRequest&) { return HelpLayer::scene(); }

eng::RefPtr<eng::Scene> openPrologue(const OpenRequest&) { return BeginLayer::scene(); }

// --typed TEXT types into the screen's field and leaves it open, for a look at it.
template <class Screen>
eng::RefPtr<eng::Scene> withTyped(eng::RefPtr<eng::Scene> scene, const OpenRequest& r) {
    // The caller names the screen type, since it cannot be deduced from the scene. A scene without
    // such a layer comes back unchanged.
    if (auto* screen = layerOf<Screen>(scene); screen && r.has("typed")) screen->typeIntoField(r.option("typed"));
    return scene;
}

eng::RefPtr<eng::Scene> openName(const OpenRequest& r) { return withTyped<SetNameLayer>(SetNameLayer::scene(), r); }

eng::RefPtr<eng::Scene> openBirthday(const OpenRequest&) { return SetBirthLayer::scene(); }

eng::RefPtr<eng::Scene> openCall(const OpenRequest& r) { return withTyped<SetCallLayer>(SetCallLayer::scene(), r); }

// ---------------------------------------------------------------- the home and the month

eng::RefPtr<eng::Scene> openHome(const OpenRequest& request) {
    // Comes before MainLayer::scene() so that the home screen is built from the changed player.
    ReviewGame::prepare(request);
    eng::RefPtr<eng::Scene> scene = MainLayer::scene();
    const std::string open = request.option("home");
    if (auto* home = layerOf<MainLayer>(scene)) {
        // The menu handlers are called directly, with null because no item was tapped. "ill"
        // matches none of these; prepare has already dealt with it.
        if (open == "talk") home->onTalk(nullptr);
        if (open == "menu") home->onSetting(nullptr);
        if (open == "settings") home->onOptions(nullptr);
    }
    return scene;
}

eng::RefPtr<eng::Scene> openPlanner(const OpenRequest& request) {
    eng::RefPtr<eng::Scene> scene = ScheduleLayer::scene();
    if (auto* layer = layerOf<ScheduleLayer>(scene)) {
        layer->review(request.option("plan"), request.option("panel"));
    }
    return scene;
}

eng::RefPtr<eng::Scene> openExecute(const OpenRequest& request) {
    // The plan has to be in place before the scene is built, since scene() takes no argument to
    // pass it in.
    ExecuteLayer::planFromText(request.option("plan", "1,29,48"));
    return ExecuteLayer::scene();
}

// A short simulated month: each period's gold and changes booked as the days would book them.
eng::RefPtr<eng::Scene> openSummary(const OpenRequest& request) {
    GameManager* manager = GameManager::sharedGameManager();
    Player& player = *manager->player;
    ExecuteLayer::planFromText(request.option("plan", "1,29,48"));
    // A reference to the manager's own map, not a copy. Reading plan[p] for a period with no entry
    // would add an empty one.
    std::map<int, std::string>& plan = manager->monthPlanDict;
    eng::RefPtr<eng::Scene> scene = ExecuteLayer::scene();
    auto* layer = layerOf<ExecuteLayer>(scene);
    if (!layer) return scene;
    const int monthDays = ExecuteLayer::getMonthDayCout(player.years, player.months);
    const eng::Dictionary classes = eng::PropertyList::readDictionary("Class.plist");
    player.monthChangeDict.clear();
    // Recorded before the loop books any money, so that it is the gold the month began with.
    player.monthStartGold = player.gold;
    for (int p = 0; p < 3; ++p) {
        const std::string& key = plan[p];
        const eng::Value::Array& progress = player.classDic.get(key).asArray();
        // The first progress element is the level. An item without progress counts as level 1, and
        // a stored 0 is raised to 1 so that the key below cannot fall before the item's own.
        const int level = progress.empty() ? 1 : std::max(1, progress[0].asInt());
        // The levels of an item have consecutive keys in Class.plist, starting at the item's own:
        // item 32 at level 2 looks up 32 + 2 - 1 = 33.
        const int activity = classes.get(std::to_string(static_cast<long long>(KivUtils::intOf(key)) + level - 1)).asInt();
        // The first two periods last ten days and the third takes the rest: 11 days in a month of
        // 31, 8 in one of 28.
        const int days = p < 2 ? 10 : monthDays - 20;
        for (int d = 0; d < days; ++d) {
            // Asked afresh each day, because the money booked the day before may change the
            // answer. A day is booked only when checkMoneyEnough returns false.
            if (!layer->checkMoneyEnough(activity)) layer->changeMoney(activity);
        }
        // Called once per period, after its days; the changes are then read back through
        // periodChanges before the next period begins.
        layer->changeData(activity);
        for (const auto& [name, value] : layer->periodChanges()) {
            // The month's totals are kept as whole-number text. asInt64 drops fractions before
            // adding, so changes of 2.7 and then -1 add up to "1".
            player.monthChangeDict.set(name, std::to_string(player.monthChangeDict.get(name).asInt64() + value.asInt64()));
        }
    }
    // One past the last day, 32 in a month of 31, so the month counts as over.
    player.days = monthDays + 1;
    layer->showPeriodBackground(plan[2]);
    return scene;
}

eng::RefPtr<eng::Scene> openStatus(const OpenRequest& request) {
    ReviewGame::prepare(request);
    return StateLayer::scene();
}

eng::RefPtr<eng::Scene> openTasks(const OpenRequest& request) {
    ReviewGame::prepare(request);
    return TaskLayer::scene();
}

eng::RefPtr<eng::Scene> openWardrobe(const OpenRequest& request) {
    auto wardrobe = eng::make<WardrobeLayer>();
    wardrobe->showTab(request.intOption("tab", 1));
    if (request.option("popup") == "does-not-fit") {
        wardrobe->showAlertLayer();
    } else if (request.has("popup")) {
        // A wrong value does not stop the wardrobe from opening; the log only names the one that
        // works.
        eng::log("wardrobe: --popup is does-not-fit");
    }
    auto scene = eng::Scene::create();
    scene->addChild(wardrobe);
    return scene;
}

eng::RefPtr<eng::Scene> openStore(const OpenRequest& request) {
    // Only 1 is kept; any other number becomes 0, so the store never sees a third origin. It is
    // set before the layer is made.
    player().storeOrigin = request.intOption("store-origin", 0) == 1 ? 1 : 0;
    auto store = eng::make<StoreLayer>();
    store->showTab(request.intOption("tab", StoreLayer::kTabFood));
    // preview is tried only when --popup was given, and its false result is what brings up the
    // hint.
    if (request.has("popup") && !store->preview(request.option("popup")))
        eng::log("store: --popup is buy, refusal or result, on a tab with articles");
    auto scene = eng::Scene::create();
    scene->addChild(store);
    return scene;
}

// --popup N saves the game into slot N as a tap would, and shows the message.
eng::RefPtr<eng::Scene> openSave(const OpenRequest& r) {
    auto scene = LoadLayer::createScene(true);
    // Slots count from 0. A missing or unreadable --popup gives -1, which the range check below
    // rejects, so nothing is saved by accident.
    const int slot = r.intOption("popup", -1);
    auto* screen = layerOf<LoadLayer>(scene);
    if (screen && slot >= 0 && slot < LoadLayer::kSlotCount) screen->onSaveAndLoad(slot);
    return scene;
}

// The same layer as in openSave, told by false to load instead of save.
eng::RefPtr<eng::Scene> openLoad(const OpenRequest&) { return LoadLayer::createScene(false); }

// --album-all shows every picture as seen, --tab 1..3 a tab, --popup N opens picture N (or the
// hint of a locked ending's tile tag, 778 and up).
eng::RefPtr<eng::Scene> openAlbum(const OpenRequest& r) {
    auto scene = PhotoAlbumLayer::scene(r.has("album-all"));
    auto* album = layerOf<PhotoAlbumLayer>(scene);
    if (!album) return scene;
    // The tab is switched first, so that a picture asked for with --popup opens over the chosen
    // tab.
    if (r.has("tab")) album->onPhotoAlbum(r.intOption("tab"));
    if (r.has("popup")) album->onBigPhoto(r.intOption("popup"));
    return scene;
}

eng::RefPtr<eng::Scene> openEnding(const OpenRequest& request) {
    // A negative ending number is raised to 0 before it reaches the end screen.
    return EndLayer::sceneWithEnding(std::max(0, request.intOption("ending")));
}

eng::RefPtr<eng::Scene> openFestival(const OpenRequest& request) {
    ReviewGame::prepare(request);  // --game late: a grown daughter who places
    player().holidayKind = request.intOption("holiday", 1);
    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    eng::RefPtr<FestivalLayer> layer = eng::make<FestivalLayer>();
    // Comes before init, so that the contest number is already in place when the layer sets itself
    // up.
    layer->enterContestOnChoices(request.intOption("contest", 0));
    // ScreenOpeners::open turns the null scene into an error that names the screen.
    if (!layer->init()) return nullptr;
    scene->addChild(layer);
    return scene;
}

// Event 102 read as a player would, up to its second page after the choice of a story, with the
// history open over it.
eng::RefPtr<eng::Scene> openHistory(const OpenRequest&) {
    constexpr int kEvent = 102;
    constexpr int kChoice = 1;  // the story about the lake
    constexpr int kPagesAfter = 2;
    eng::RefPtr<eng::Scene> scene = EventLayer::sceneWithID(kEvent);
    EventLayer* event = layerOf<EventLayer>(scene);
    if (!event) return scene;
    // The callback runs after this function has returned, so it cannot refer to locals. Shared
    // pointers keep the progress alive, and a lambda that is not mutable can still change what
    // they point to.
    auto chosen = std::make_shared<bool>(false);
    auto after = std::make_shared<int>(0);
    event->schedule(
        "readAhead",
        [event, chosen, after](float) {
            ReaderControls* controls = event->readerControls();
            // Nothing is tapped before the controls exist, while the history is open or once the
            // event has finished.
            if (!controls || controls->historyOpen() || event->isFinished()) return;
            // Each tick takes at most one step, chosen by what the event is waiting for at that
            // moment.
            switch (event->waitingFor()) {
                case EventLayer::Wait::Choice:
                    // If there is no such button yet, chosen stays false and the next tick tries
                    // again.
                    if (auto* button = dynamic_cast<eng::MenuItem*>(event->tapTarget(kChoice))) {
                        *chosen = true;
                        event->dialogChoose(*button);
                    }
                    break;
                case EventLayer::Wait::Bubble:
                    // Counts the ticks that find a bubble waiting after the choice. With
                    // kPagesAfter at 2, the first two are tapped on; the third opens the history
                    // and stops the reading.
                    if (*chosen && ++*after > kPagesAfter) {
                        controls->openHistory();
                        event->unschedule("readAhead");
                    } else {
                        event->onClickTextField();
                    }
                    break;
                default: break;
            }
        },
        0.3);
    return scene;
}

// ---------------------------------------------------------------- the town

eng::RefPtr<eng::Scene> openMap(const OpenRequest&) {
    // An outing with no visit made yet; the openers of single places below set the count to 1
    // instead.
    player().outingCount = 0;
    return MapLayer::scene();
}

eng::RefPtr<eng::Scene> openPlace(const OpenRequest& request) {
    player().outingCount = 1;
    // PlaceLayer::scene() takes no argument, so the place travels through the player and must be
    // set first.
    player().currentPlace = request.intOption("place", PlaceLayer::kEnchantedAlley);
    return PlaceLayer::scene();
}

// The castle audience at its fullest: the Inner City once its first visit is behind her, with the
// popularity that opens all five audiences. For looking at the screen; a game reaches it by play.
eng::RefPtr<eng::Scene> openAudience(const OpenRequest&) {
    // The leading :: is needed: the new variable already hides the function of the same name
    // inside its own initialiser.
    Player& player = ::player();
    player.outingCount = 1;
    player.currentPlace = PlaceLayer::kInnerCity;
    player.dataDict.set("popularity", eng::Value("400.0"));
    // Added only when absent, because the screen may be opened on a save that already lists this
    // event.
    if (std::find(player.eventArray.begin(), player.eventArray.end(), "61101") == player.eventArray.end())
        player.eventArray.push_back("61101");
    return PlaceLayer::scene();
}

eng::RefPtr<eng::Scene> openForest(const OpenRequest&) {
    player().outingCount = 1;
    player().currentPlace = PlaceLayer::kForestPark;
    return WolfLayer::scene();
}

eng::RefPtr<eng::Scene> openMystical(const OpenRequest& request) {
    player().outingCount = 1;
    player().currentPlace = PlaceLayer::kEnchantedAlley;
    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    eng::RefPtr<MysticalStoreLayer> layer = eng::make<MysticalStoreLayer>();
    if (!layer->init()) return nullptr;
    scene->addChild(layer);
    // Comes last, so that the pop-up opens on a layer that is set up and in its scene.
    if (request.has("goods")) layer->showGoods(request.option("goods"));
    return scene;
}

// One row of the table in registerOpeners. The texts are string literals, so the plain pointers
// stay valid for the whole run.
struct Listed {
    const char* name;
    const char* description;  // one line for "--open list"
    ScreenOpeners::Opener open;
};

}  // namespace

// Fills the registry it is given and must not call ScreenOpeners::instance(), because it runs
// while that function is still building its static object. A new screen needs an opener above and
// a row here.
void registerOpeners(ScreenOpeners& openers) {
    const Listed screens[] = {
        {"logo", "the maker's logo, then the title after 2 seconds", openLogo},
        {"title", "the title screen (--popup settings, credits or quit)", openTitle},
        {"help", "the five help pages", openHelp},
        {"prologue", "the three prologue pages, then event 101 and the name screen", openPrologue},
        {"name", "the new-game name and blood-type screen (--typed TEXT)", openName},
        {"birthday", "the new-game birthday screen", openBirthday},
        {"call", "the new-game call screen, how she addresses her father (--typed TEXT)", openCall},
        {"home",
         "the home screen (--game late: December 2051 grown up; --home ill|talk|menu|settings: ill, or the talk options, "
         "the settings menu or the settings pop-up open)",
         openHome},
        {"planner", "the month planner (--plan 1,29,48 planned already; --panel jobs|lessons|rest|locked open)",
         openPlanner},
        {"execute", "the month's days passing (--plan 1,29,48 gives the three items; default lessons, a job, rest)",
         openExecute},
        {"summary", "the month summary after a simulated month (--plan 1,29,48 gives its items)", openSummary},
        {"status", "the status screen (--game late: a grown daughter in 2051)", openStatus},
        {"tasks", "the task list (--game late: some tasks achieved)", openTasks},
        {"wardrobe", "the wardrobe: clothes, eye and hair colours", openWardrobe},
        {"store", "the store (--store-origin 1: a visit during an event)", openStore},
        {"save", "the save screen (--popup N saves into slot N)", openSave},
        {"load", "the load screen, as continue on the title opens it", openLoad},
        {"album", "the photo album (--album-all, --tab 1..3, --popup PICTURE)", openAlbum},
        {"ending", "the ending screen (--ending N plays ending N whatever the table says)", openEnding},
        {"history", "an evening's event read past its choice, its history open (Page Up opens it in play)",
         openHistory},
        {"festival",
         "the festival screen (--holiday 1 spring festival, 2 national day; --contest N enters contest N; --game late)",
         openFestival},
        {"map", "the town map of an outing (first visit of three)", openMap},
        {"place", "a town place as an outing reaches it (--place N: 5, 7, 8, 9, 10, 12, 14, 23, 24, 25)", openPlace},
        {"audience", "the castle audience with all five choices (Inner City, popularity 400)", openAudience},
        {"forest", "the deeper-forest map behind Forest Park", openForest},
        {"mystical", "the witch's mystical store behind the Enchanted Alley (--goods KEY opens its buy pop-up)",
         openMystical},
    };
    // add files each row under its name, so of two rows with the same name only the later would
    // remain.
    for (const Listed& screen : screens) openers.add(screen.name, screen.description, screen.open);
}
