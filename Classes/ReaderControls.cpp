// The reading buttons of an event and the Auto and Skip that they drive. The event's waits are
// watched each frame (which row and page it waits on, for how long), so the player itself keeps
// its own rules and only hears a tap when Auto or Skip decides to turn the page.
// Depends on EventLayer, DialogueHistory, HistoryPanel, ReadRecord, ReaderSettings, WordButton,
// GameManager, Player, MenuX, Strings and the engine.
#include "ReaderControls.h"

#include <algorithm>
#include <memory>

#include "EventLayer.h"
#include "GameManager.h"
#include "MenuX.h"
#include "Player.h"
#include "ReadRecord.h"
#include "ReaderSettings.h"
#include "Strings.h"
#include "eng/Director.h"
#include "eng/PropertyList.h"

namespace {

const eng::Size kButtonSize(92, 38);  // points
constexpr float kButtonGap = 8;
constexpr float kEdge = 14;        // points from the screen's right edge
constexpr float kAboveBubble = 8;  // points between the bubble's top and the buttons
constexpr float kButtonFont = 17;
constexpr uint8_t kQuiet = 190;  // the buttons' opacity while they are not in use

GameManager* manager() { return GameManager::sharedGameManager(); }
Player* currentPlayer() {
    GameManager* m = manager();
    return m ? m->player.get() : nullptr;
}

}  // namespace

eng::RefPtr<ReaderControls> ReaderControls::create(int eventID) { return eng::make<ReaderControls>(eventID); }

ReaderControls::ReaderControls(int eventID) : eventID_(eventID) {
    // The event's history starts, or goes on from this month's earlier events.
    Player* player = currentPlayer();
    if (player) {
        manager()->dialogueHistory.beginEvent(eventID, player->years * 12 + player->months);
        seenBefore_ = player->hasSeenEvent(eventID);
    }
    rowsRead_ = ReadRecord::rowsRead(eventID);

    historyButton_ = WordButton::create(Strings::get("reader.history"), kButtonSize, kButtonFont, [this] {
        manager()->playEffect(2);
        openHistory();
    });
    autoButton_ = WordButton::create(Strings::get("reader.auto"), kButtonSize, kButtonFont, [this] {
        manager()->playEffect(2);
        toggleAuto();
    });
    skipItem_ = WordButton::create(Strings::get("reader.skip"), kButtonSize, kButtonFont, [this] {
        manager()->playEffect(2);
        toggleSkip();
    });
    menu_ = eng::RefPtr<eng::Menu>(
        MenuX::createWithPriority(kButtonPriority, historyButton_, autoButton_, skipItem_).get());
    menu_->setPosition(0, 0);
    addChild(menu_);
    for (WordButton* button : {historyButton_.get(), autoButton_.get(), skipItem_.get()}) {
        button->setCascadeOpacity(true);
        button->setOpacity(kQuiet);
    }
    setVisible(false);
}

ReaderControls::~ReaderControls() {
    if (history_) history_->setOnClosed(nullptr);
    if (registered_) {
        eng::Director::instance().touchDispatcher().removeHandler(this);
        eng::Director::instance().removeKeyListener(this);
    }
}

EventLayer* ReaderControls::event() const { return dynamic_cast<EventLayer*>(parent()); }

std::string ReaderControls::speakerName(const std::string& speaker) {
    Player* player = currentPlayer();
    if (speaker == "aside" || speaker.empty()) return "";
    if (speaker == "1") return player ? player->call : "";
    if (speaker == "2") return player ? player->name : "";
    const int n = std::atoi(speaker.c_str());
    const std::vector<eng::Value> cast = eng::PropertyList::readArray("charactername.plist");
    if (n >= 1 && n <= static_cast<int>(cast.size())) return cast[static_cast<size_t>(n - 1)].asString();
    return "";
}

// ---------------------------------------------------------------- told by the event

void ReaderControls::pageShown(int rowNumber, const std::string& speaker, const std::string& text) {
    rowsShown_.insert(rowNumber);
    manager()->dialogueHistory.addLine(rowNumber, speakerName(speaker), text);
}

void ReaderControls::captionShown(int rowNumber, const std::string& text) {
    rowsShown_.insert(rowNumber);
    manager()->dialogueHistory.addCaption(rowNumber, text);
}

void ReaderControls::choiceTaken(const std::vector<std::vector<std::string>>& choices, int position) {
    // Only the choices offered as buttons were there to take.
    std::vector<std::string> offered;
    int taken = -1;
    for (size_t i = 0; i < choices.size(); ++i) {
        if (choices[i].size() != 3) continue;
        if (static_cast<int>(i) == position) taken = static_cast<int>(offered.size());
        offered.push_back(choices[i][1]);
    }
    manager()->dialogueHistory.addChoice(offered, taken);
}

void ReaderControls::eventEnded(bool readToEnd) {
    if (readToEnd) ReadRecord::recordReadToEnd(eventID_, rowsShown_);
    auto_ = false;
    skipButton_ = false;
    historyWanted_ = false;
    if (history_) history_->close();
    setVisible(false);
}

// ---------------------------------------------------------------- the player's controls

bool ReaderControls::rowSeen(int rowNumber) const {
    if (!rowsRead_.empty()) return rowsRead_.count(rowNumber) > 0;
    return seenBefore_;
}

bool ReaderControls::canOpenHistory() const {
    EventLayer* e = event();
    if (!e || e->isFinished() || history_) return false;
    const EventLayer::Wait wait = e->waitingFor();
    return wait == EventLayer::Wait::Bubble || wait == EventLayer::Wait::Choice;
}

void ReaderControls::openHistory() {
    stopAutoAndSkip();
    if (!canOpenHistory()) {
        // Asked for while a row plays: it opens as soon as the event waits for the player.
        EventLayer* e = event();
        historyWanted_ = e && !e->isFinished() && !history_;
        return;
    }
    historyWanted_ = false;
    history_ = HistoryPanel::create(manager()->dialogueHistory, [this] { history_ = nullptr; });
    // Over everything the event shows, its choices included.
    event()->addChild(history_, 20);
}

void ReaderControls::toggleAuto() {
    auto_ = !auto_;
    skipButton_ = false;
    waited_ = 0;
    showModes();
}

void ReaderControls::toggleSkip() {
    skipButton_ = !skipButton_;
    auto_ = false;
    waited_ = 0;
    showModes();
}

void ReaderControls::stopAutoAndSkip() {
    auto_ = false;
    skipButton_ = false;
    controlHeld_ = false;  // until Ctrl is pressed again
    showModes();
}

void ReaderControls::showModes() {
    autoButton_->setChosen(auto_);
    skipItem_->setChosen(isSkipping());
    for (WordButton* button : {autoButton_.get(), skipItem_.get()})
        button->setOpacity(button->isChosen() ? 255 : kQuiet);
}

// ---------------------------------------------------------------- each frame

void ReaderControls::onEnter() {
    eng::Node::onEnter();
    if (!registered_) {
        eng::Director::instance().touchDispatcher().addHandler(this, this, kStopTapPriority, true);
        eng::Director::instance().addKeyListener(this);
        registered_ = true;
    }
    // A Ctrl held down since before the event began skips from its first page.
    if (eng::Director::instance().isKeyHeld(eng::Key::Control) && !controlHeld_) {
        controlHeld_ = true;
        waited_ = 0;
        showModes();
    }
    scheduleUpdate();
}

void ReaderControls::onExit() {
    if (registered_) {
        eng::Director::instance().touchDispatcher().removeHandler(this);
        eng::Director::instance().removeKeyListener(this);
        registered_ = false;
    }
    unscheduleUpdate();
    eng::Node::onExit();
}

void ReaderControls::placeButtons() {
    EventLayer* e = event();
    if (!e || !e->bubble()) return;
    const eng::Size win = eng::Director::instance().winSize();
    const eng::MenuItemSprite& bubble = *e->bubble();
    const float y = bubble.position().y + bubble.contentSize().height / 2 + kAboveBubble + kButtonSize.height / 2;
    float x = win.width - kEdge - kButtonSize.width / 2;
    for (WordButton* button : {skipItem_.get(), autoButton_.get(), historyButton_.get()}) {
        button->setPosition(x, y);
        x -= kButtonSize.width + kButtonGap;
    }
}

void ReaderControls::refresh() {
    EventLayer* e = event();
    if (!e || e->isFinished()) {
        setVisible(false);
        return;
    }
    const bool bubbleUp = e->bubble() && e->bubble()->isVisible();
    setVisible(bubbleUp || e->waitingFor() != EventLayer::Wait::None || auto_ || isSkipping());
    if (isVisible()) placeButtons();
}

void ReaderControls::update(float dt) {
    refresh();
    EventLayer* e = event();
    if (!e || e->isFinished()) return;
    const EventLayer::Wait wait = e->waitingFor();
    if (history_) return;  // the event waits with the player while the history is open
    if (historyWanted_ && canOpenHistory()) return openHistory();

    const int row = e->currentRowNumber();
    const size_t page = e->pageIndex();
    const int kind = static_cast<int>(wait);
    if (row != waitRow_ || page != waitPage_ || kind != waitKind_) {
        waitRow_ = row;
        waitPage_ = page;
        waitKind_ = kind;
        waited_ = 0;
        shownText_ = wait == EventLayer::Wait::Bubble && e->bubbleText() ? e->bubbleText()->text()
                     : wait == EventLayer::Wait::Caption                 ? EventLayer::field(e->currentRow(), 4)
                                                                         : std::string();
    }
    waited_ += dt;
    if (wait == EventLayer::Wait::None) return;

    if (isSkipping()) {
        // A choice is the player's to take; a page not read before is the player's to read.
        if (wait == EventLayer::Wait::Choice || !rowSeen(row)) {
            skipButton_ = false;
            controlHeld_ = false;
            showModes();
            return;
        }
        if (waited_ >= kSkipPageSeconds) advance();
        return;
    }
    if (!auto_ || wait == EventLayer::Wait::Choice) return;
    // A rising caption ends by itself; one that stands at once waits as a page does.
    if (wait == EventLayer::Wait::Caption && ReaderSettings::captionPace(ReaderSettings::textSpeed()) > 0) return;
    if (waited_ >= ReaderSettings::autoDelay(shownText_, ReaderSettings::autoSpeed())) advance();
}

void ReaderControls::advance() {
    EventLayer* e = event();
    if (!e) return;
    eng::RefPtr<ReaderControls> keep(this);
    waited_ = 0;
    switch (e->waitingFor()) {
        case EventLayer::Wait::Bubble: e->onClickTextField(); break;
        case EventLayer::Wait::Caption: e->wordsClick(); break;
        default: break;
    }
}

// ---------------------------------------------------------------- input

bool ReaderControls::onTouchBegan(eng::Touch& touch) {
    (void)touch;
    if (!auto_ && !isSkipping()) return false;  // the event hears its taps as it always did
    EventLayer* e = event();
    if (!e || e->isFinished() || history_) return false;
    // A choice is taken by its tap, and Auto reads on after it.
    if (e->waitingFor() == EventLayer::Wait::Choice) return false;
    stopAutoAndSkip();
    return true;  // this tap only stops them
}

bool ReaderControls::onKeyPressed(eng::Key key) {
    if (key == eng::Key::Control) {
        controlHeld_ = true;
        waited_ = 0;
        showModes();
        return true;
    }
    if (key == eng::Key::PageUp && !history_) {
        openHistory();
        return true;
    }
    return false;
}

bool ReaderControls::onKeyReleased(eng::Key key) {
    if (key != eng::Key::Control) return false;
    controlHeld_ = false;
    showModes();
    return true;
}

bool ReaderControls::onScrollWheel(eng::Vec2 point, float lines) {
    (void)point;
    if (lines <= 0 || !canOpenHistory()) return false;
    openHistory();
    return true;
}
