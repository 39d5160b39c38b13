// The event viewer: builds the whole-screen event player, prints its rows and taps for the player.
// Depends on EventLayer, GameManager, Player and eng::Director / eng::SceneDriver::worldCenter.
#include "EventViewer.h"

#include <utility>

#include "EventLayer.h"
#include "GameManager.h"
#include "Player.h"
#include "eng/Director.h"
#include "eng/SceneDriver.h"

namespace desktop {

namespace {

// The first touch id of the auto-tapper; far from the mouse's and the test driver's.
constexpr int kAutoFinger = 7;

// The game's own defaults, so that "$myname" and "$girlname" read as they would in a new game.
constexpr const char* kDefaultCall = "Pops";
constexpr const char* kDefaultName = "Emma";

// Joins the fields from index 4 on. Blank fields at the end are dropped but inner ones keep their
// place: "a", "", "b", "" gives "a; ; b". A row of four fields or fewer gives an empty text.
std::string arguments(const std::vector<std::string>& row) {
    size_t last = row.size();
    while (last > 4 && row[last - 1].empty()) --last;
    std::string text;
    for (size_t i = 4; i < last; ++i) {
        if (i > 4) text += "; ";
        text += row[i];
    }
    return text;
}

}  // namespace

EventViewer::EventViewer(EventViewerOptions options, Printer print)
    : options_(std::move(options)), print_(std::move(print)) {}

// The callbacks capture this viewer, while the layer is reference-counted and may live on in the
// director's scene. Clearing them keeps it from calling into a destroyed viewer.
EventViewer::~EventViewer() {
    if (layer_) {
        layer_->onRowPlayed = nullptr;
        layer_->onChoiceTaken = nullptr;
        layer_->onFinished = nullptr;
    }
}

std::optional<std::vector<int>> EventViewer::parseChoices(const std::string& text) {
    std::vector<int> picks;
    size_t start = 0;
    // The <= lets a trailing comma be seen: for "1," the second round starts at 2, the text's
    // size, finds an empty piece and rejects the whole text. An empty text fails the same way.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (piece.size() != 1 || piece[0] < '1' || piece[0] > '3') return std::nullopt;
        picks.push_back(piece[0] - '0');
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return picks;
}

bool EventViewer::start() {
    int id = options_.eventID;
    if (id == 0) {
        print_("event 0 is no event");
        return false;
    }
    // Checked before anything is built, so a missing script leaves the running scene untouched.
    if (EventLayer::readEventCSVWithID(id).empty()) {
        print_("event " + std::to_string(id) + ": no script rows in csv/event_" + std::to_string(id) + ".csv");
        return false;
    }
    GameManager* manager = GameManager::sharedGameManager();
    if (manager->player) {
        // Without a game in progress the figure would have no hair or eye colour: start a new one.
        if (manager->player->age == 0) manager->player->newGameStart();
        if (manager->player->call.empty()) manager->player->call = kDefaultCall;
        if (manager->player->name.empty()) manager->player->name = kDefaultName;
    }

    // Built by hand rather than through sceneWithID so that the first row is heard too.
    scene_ = eng::Scene::create();
    // layer_ must be set before initWithID() below, because the callbacks reach the layer through
    // it while the first row plays.
    layer_ = eng::make<EventLayer>();
    layer_->onRowPlayed = [this](int number, const std::vector<std::string>& row) { printRow(number, row); };
    layer_->onChoiceTaken = [this](const std::vector<std::string>& choice, int position) {
        // `position` counts from 0; the printed number counts from 1, as in the list
        // parseChoices() reads.
        print_("row " + std::to_string(layer_->currentRowNumber()) + ": chose " + std::to_string(position + 1) + ": " +
               EventLayer::field(choice, 1));
    };
    layer_->onFinished = [this] {
        const std::string& fault = layer_->faultReason();
        print_("event " + std::to_string(options_.eventID) +
               (fault.empty() ? " ended" : " stopped before its end: " + fault));
    };
    scene_->addChild(layer_);
    print_("event " + std::to_string(id) + ": playing csv/event_" + std::to_string(id) + ".csv" +
           (options_.autotap ? ", tapping for the player" : ""));
    // Comes after the "playing" line, so that the first row is printed below it.
    layer_->initWithID(id);

    eng::Director& director = eng::Director::instance();
    if (director.runningScene()) {
        director.replaceScene(scene_);
    } else {
        director.runWithScene(scene_);
    }
    return true;
}

// A say row numbered 3 with speaker "Ann" and text "Hi|Bye" prints "row 3: say Ann: Hi | Bye".
void EventViewer::printRow(int rowNumber, const std::vector<std::string>& row) {
    std::string command = EventLayer::field(row, 1);
    std::string line = "row " + std::to_string(rowNumber) + ": " + (command.empty() ? "(blank)" : command);
    if (command == "say") {
        line += " " + EventLayer::field(row, 4) + ":";
        std::string text = EventLayer::field(row, 5);
        size_t start = 0;
        bool first = true;
        while (true) {
            size_t bar = text.find('|', start);
            // Names are filled in after the split, so a bar inside a player's name cannot break a
            // page in two.
            line += (first ? " " : " | ") + layer_->withNames(text.substr(start, bar == std::string::npos
                                                                                   ? std::string::npos
                                                                                   : bar - start));
            first = false;
            if (bar == std::string::npos) break;
            start = bar + 1;
        }
    } else if (command == "word") {
        line += " " + layer_->withNames(EventLayer::field(row, 4));
    } else if (command == "choose") {
        for (size_t k = 4; k <= 6; ++k) {
            std::string choice = EventLayer::field(row, k);
            // The text lies between the first two "||": in "x||Hello||y" a is 1 and b is 8, so
            // five characters are taken from index 3. Without a second "||" the slot counts as no
            // choice.
            size_t a = choice.find("||");
            size_t b = a == std::string::npos ? a : choice.find("||", a + 2);
            std::string text = b == std::string::npos ? "(no choice)" : choice.substr(a + 2, b - a - 2);
            line += " " + std::to_string(k - 3) + ") " + text;
        }
    } else {
        std::string args = arguments(row);
        if (!args.empty()) line += " " + args;
    }
    print_(line);
}

bool EventViewer::isFinished() const { return layer_ && layer_->isFinished(); }

std::string EventViewer::whyNotEnded(bool stoppedOnRequest) const {
    if (!layer_) return "it never started";
    // Tested before the stop request, so a fault is still reported when the run was stopped on
    // request.
    if (layer_->isFinished()) return layer_->faultReason();
    if (stoppedOnRequest) return std::string();
    return "still at row " + std::to_string(layer_->currentRowNumber()) +
           (options_.autotap ? " when the time ran out" : ", waiting for a tap (--autotap taps for the player)");
}

// Both halves of the tap are only queued here, at the same point and with the same finger; the
// director handles them later.
void EventViewer::tapAt(const eng::Node& node) {
    eng::Vec2 point = eng::SceneDriver::worldCenter(node);
    eng::Director& director = eng::Director::instance();
    director.queueEvent({eng::InputEvent::Type::TouchBegan, kAutoFinger, point, {}});
    director.queueEvent({eng::InputEvent::Type::TouchEnded, kAutoFinger, point, {}});
}

// Times the current wait and taps when it is over. The time is tested before dt is added: with
// tapAfter 1.0 and steps of 0.25, four calls fill the clock and the fifth taps.
void EventViewer::beforeStep(double dt) {
    if (!options_.autotap || !layer_ || layer_->isFinished()) return;
    EventLayer::Wait wait = layer_->waitingFor();
    if (wait == EventLayer::Wait::None) {
        // Forgets the row, so that a later wait on the same row is timed from zero.
        waitRow_ = -1;
        return;
    }
    int kind = static_cast<int>(wait);
    // The row number alone is not enough: a row can wait again on its next page or for something
    // else.
    if (waitRow_ != layer_->currentRowNumber() || waitPage_ != layer_->pageIndex() || waitKind_ != kind) {
        waitRow_ = layer_->currentRowNumber();
        waitPage_ = layer_->pageIndex();
        waitKind_ = kind;
        waited_ = 0;
        pick_ = 0;
        fallbackSaid_ = false;
        if (wait == EventLayer::Wait::Choice && nextChoice_ < options_.choices.size()) {
            // The pick is taken once, when the wait begins, so repeated taps don't use up further
            // picks. With choices {2, 1}, pick_ is 1 for the first choice wait, 0 for the second
            // and 0 from then on.
            pick_ = options_.choices[nextChoice_++] - 1;
        }
    }
    // The tolerance covers rounding: ten steps of 0.1 add up to slightly less than 1.0.
    if (waited_ + 1e-9 >= options_.tapAfter) {
        eng::Node* target = layer_->tapTarget(pick_);
        if (!target && wait == EventLayer::Wait::Choice) {
            if (!fallbackSaid_)
                print_("row " + std::to_string(waitRow_) + ": choice " + std::to_string(pick_ + 1) +
                       " cannot be taken; taking the first that can");
            fallbackSaid_ = true;
            // pick_ moves along with the search, so a repeated tap goes to the choice found here.
            // If none of the three can be taken, nothing is tapped and the search runs again after
            // another wait.
            for (int k = 0; k < 3 && !target; ++k) {
                pick_ = k;
                target = layer_->tapTarget(k);
            }
        }
        if (target) tapAt(*target);
        // A tap that misses (something covers the target) is tried again after another wait.
        waited_ = 0;
        return;
    }
    waited_ += dt;
}

}  // namespace desktop
