// The reading buttons of an event: History (also the wheel turned up and Page Up), Auto (pages
// turn by themselves after a time that grows with their length) and Skip (or Ctrl held: runs
// through pages read before, stopping at a choice and at a page not read before). A tap stops
// Auto and Skip. It tells the month's history what the event shows and, when the event reaches
// its end, records the rows read. A child of the event player it serves; nothing changes for a
// player who never touches it.
// Depends on EventLayer, DialogueHistory, HistoryPanel, ReadRecord, ReaderSettings, WordButton,
// GameManager, Player and the engine's touches and key listeners.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "HistoryPanel.h"
#include "WordButton.h"
#include "eng/KeyListener.h"
#include "eng/Menu.h"
#include "eng/Node.h"
#include "eng/TouchDispatcher.h"

class EventLayer;

class ReaderControls : public eng::Node, public eng::TouchHandler, public eng::KeyListener {
public:
    static constexpr int kStopTapPriority = -129;  // hears a tap before the event, to stop Auto and Skip
    static constexpr int kButtonPriority = -130;   // the buttons before that
    static constexpr double kSkipPageSeconds = 0.08;

    static eng::RefPtr<ReaderControls> create(int eventID);
    explicit ReaderControls(int eventID);
    ~ReaderControls() override;

    // --- told by the event player ---
    void pageShown(int rowNumber, const std::string& speaker, const std::string& text);
    // `text`: the caption as shown, its names filled in and its lines joined by "\n".
    void captionShown(int rowNumber, const std::string& text);
    // `choices`: the row's choices as the event split them (reward, text, jump), `position` the one tapped.
    void choiceTaken(const std::vector<std::vector<std::string>>& choices, int position);
    void eventEnded(bool readToEnd);
    // Shows or hides the buttons as the event stands now, above its bubble. Told as each row starts,
    // so they come and go in the frame of the bubble, caption or choice they belong to.
    void refresh();

    // --- the player's controls ---
    void toggleAuto();
    void toggleSkip();
    void openHistory();
    void stopAutoAndSkip();
    bool isAuto() const { return auto_; }
    bool isSkipping() const { return skipButton_ || controlHeld_; }
    bool historyOpen() const { return history_ != nullptr; }
    // History opens while the event waits for the player on a page or a choice; asked for
    // meanwhile, it opens at the next such wait.
    bool canOpenHistory() const;
    // A row read before: in the lasting record, or any row of an event seen before without one.
    bool rowSeen(int rowNumber) const;

    WordButton* historyButton() const { return historyButton_.get(); }
    WordButton* autoButton() const { return autoButton_.get(); }
    WordButton* skipButton() const { return skipItem_.get(); }
    HistoryPanel* history() const { return history_.get(); }

    // The name history gives a script's speaker: the call and the daughter's name for 1 and 2,
    // the cast's names for the others, none for "aside".
    static std::string speakerName(const std::string& speaker);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool onTouchBegan(eng::Touch& touch) override;
    bool onKeyPressed(eng::Key key) override;
    bool onKeyReleased(eng::Key key) override;
    bool onScrollWheel(eng::Vec2 point, float lines) override;

private:
    EventLayer* event() const;
    void placeButtons();
    void showModes();
    // Turns the page or ends the caption the event waits on, as a tap would.
    void advance();

    int eventID_ = 0;
    bool seenBefore_ = false;  // the event was in eventArray when it started
    std::set<int> rowsRead_;   // the lasting record when it started
    std::set<int> rowsShown_;  // rows of words shown this time
    bool auto_ = false;
    bool skipButton_ = false;
    bool controlHeld_ = false;
    bool registered_ = false;
    bool historyWanted_ = false;  // asked for while a row played: opens at the next wait
    // What the event waits on now, and for how long it has waited.
    int waitRow_ = -1;
    size_t waitPage_ = 0;
    int waitKind_ = -1;
    double waited_ = 0;
    std::string shownText_;  // the page or caption waited on, for Auto's time
    eng::RefPtr<eng::Menu> menu_;
    eng::RefPtr<WordButton> historyButton_;
    eng::RefPtr<WordButton> autoButton_;
    eng::RefPtr<WordButton> skipItem_;
    eng::RefPtr<HistoryPanel> history_;
};
