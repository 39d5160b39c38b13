// The event script player: plays one numbered script of command rows (backgrounds, figures,
// speech bubble, captions, event pictures, music, rewards, choices) as a whole screen or as an
// overlay over the screen that started it. Depends on BOLayer, GameObject, GameManager, Player,
// PlayerSprite, CSVParse, KivStatic, KivUtils and the engine's nodes, actions, menus and touches.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "BOLayer.h"
#include "GameObject.h"
#include "eng/ColorLayer.h"
#include "eng/Menu.h"
#include "eng/MenuItemSprite.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"
#include "eng/TextLabel.h"
#include "eng/TouchDispatcher.h"

class PlayerSprite;
class ReaderControls;

class EventLayer : public BOLayer, public GameObject, public eng::TouchHandler {
public:
    using Row = std::vector<std::string>;

    // What the player is waiting for a tap on, if anything.
    enum class Wait { None, Bubble, Caption, Choice };

    // Tags of the nodes a "word" and a "choose" row add.
    static constexpr int kTagChoicePanel = 4;
    static constexpr int kTagCaptionMenu = 5;

    // A new scene holding a whole-screen player for the event.
    static eng::RefPtr<eng::Scene> sceneWithID(int eventID);
    // A new overlay player; `figure` becomes the middle slot and `background` the background.
    // The caller adds it to the host screen.
    static eng::RefPtr<EventLayer> newLayer(int eventID, PlayerSprite* figure, eng::Sprite* background);

    EventLayer();
    ~EventLayer() override;

    bool initWithID(int eventID);
    bool initLayer(int eventID, PlayerSprite* figure, eng::Sprite* background);

    // The rows of "csv/event_<id>.csv", each split at ";" (empty fields kept); none when unreadable.
    static std::vector<Row> readEventCSVWithID(int eventID);
    void selectEventWithID(int eventID);

    // --- the interpreter ---
    void actionEvent();
    void nextEvent();
    void runEvent();
    void actionFinCallFo();
    void rewardCallF();

    // --- pages and captions ---
    void onClickTextField();
    void nextSentence();
    void wordsRoll(float dt);
    void wordsClick();

    // --- choices ---
    void dialogChoose(eng::MenuItem& button);
    void dialogChooseCallFo(const Row& choice);

    // The figure in slot "left", "right", or the middle slot for any other text.
    PlayerSprite* selectCharaFromString(const std::string& slot) const;

    // --- action callbacks ---
    void moveCallFo(PlayerSprite* figure, const std::string& targetSlot);
    void outCallFo(const std::string& slot);
    void sceneCallFo(const std::string& backgroundName);
    void cginCallFo1();
    void cginCallFo2(int cgNumber);
    void cginCallFo3();
    void cgoutCallfo();
    void finCallFo();
    void nothing();

    // --- text helpers shared with the event viewer ---
    // "$myname" becomes the player's call, then "$girlname" the daughter's name, everywhere.
    std::string withNames(const std::string& text) const;
    // A caption line cut into pieces of whole UTF-8 characters of at least 3 bytes each (one
    // Chinese character, or three ASCII letters), then grouped 11 pieces to a label.
    static std::vector<std::string> captionPieces(const std::string& line);
    static std::vector<std::string> captionLabelTexts(const std::string& line);
    // "cg/cg_<n>.jpg", or the PNG for picture 110.
    static std::string cgPictureName(int cgNumber);

    // --- fitting text, shared with lint (measured by the installed text backend, else the fallback
    // metric) ---
    // The bubble's text box and font size on a screen of `stretch` (screen height / 960).
    static eng::Size bubbleTextBox(float stretch);
    static float bubbleFontSize();
    // Height of `text` wrapped to `width` in the bubble's font at `fontSize`.
    static float wrappedTextHeight(const std::string& text, float width, float fontSize);
    // The largest font size, from `fontSize` down in whole points, at which `text` fits `box`.
    static float fittedFontSize(const std::string& text, eng::Size box, float fontSize);
    // The same for any font, from `fontSize` down to `smallest`.
    static float fittedFontSizeIn(const std::string& text, const std::string& font, eng::Size box, float fontSize,
                                  float smallest);
    // Width of one line of `text` in the bubble's font at `fontSize`.
    static float lineWidth(const std::string& text, float fontSize);

    // --- state, for hosts, the event viewer and tests ---
    int eventID() const { return eventID_; }
    bool isWholeScreen() const { return wholeScreen_; }
    bool isFinished() const { return finished_; }
    // Why the event ended before its "fin" row ("" when it reached it or still plays).
    const std::string& faultReason() const { return faultReason_; }
    bool musicReplaced() const { return musicReplaced_; }
    const std::vector<Row>& rows() const { return rows_; }
    // The choices of the "choose" row on offer: reward ID, text, row to jump to.
    const std::vector<Row>& choices() const { return choices_; }
    int currentRowNumber() const { return currentRowNumber_; }  // 1-based; 0 before the first row
    const Row& currentRow() const { return currentRow_; }
    std::string currentCommand() const { return field(currentRow_, 1); }
    const std::vector<std::string>& pages() const { return pages_; }
    size_t pageIndex() const { return pageIndex_; }
    Wait waitingFor() const;
    // The node a tap should land on while the player waits (the bubble, the caption, or the
    // choice button at 0-based `choice`); null when there is none to tap.
    eng::Node* tapTarget(int choice = 0) const;
    eng::MenuItemSprite* bubble() const { return bubble_.get(); }
    eng::TextLabel* bubbleText() const { return textLabel_.get(); }
    eng::Sprite* portrait() const { return portrait_.get(); }
    eng::TextLabel* speakerName() const { return nameLabel_.get(); }
    // The bubble's "tap" arrow: shown only while a tap turns the page.
    eng::Sprite* tapArrow() const { return tapArrow_.get(); }
    eng::Sprite* choicePanel() const { return choicePanel_.get(); }
    eng::TextLabel* placeTitle() const { return placeTitle_.get(); }
    eng::Sprite* background() const { return background_.get(); }
    eng::Sprite* cgSprite() const { return cgSprite_.get(); }
    eng::ColorLayer* colorLayer() const { return colorLayer_.get(); }
    const std::vector<eng::RefPtr<eng::TextLabel>>& captionLabels() const { return captionLabels_; }
    // History, Auto and Skip.
    ReaderControls* readerControls() const { return readerControls_.get(); }

    // Called with each row as it starts to play, and once when the event ends.
    std::function<void(int rowNumber, const Row& row)> onRowPlayed;
    std::function<void(const Row& choice, int position)> onChoiceTaken;
    std::function<void()> onFinished;

    // --- engine hooks ---
    void onEnter() override;
    void onExit() override;
    // After a picture is replaced: the textures nothing shows any more (the layout's frames stay).
    static void purgeReplacedPicture();
    void cleanup() override;
    bool onTouchBegan(eng::Touch& touch) override;
    bool wouldClaimTouchAt(eng::Vec2) override { return true; }  // modal: nothing beneath is reached
    // A tap anywhere on the event turns the page, as a tap on the bubble does.
    void onTouchEnded(eng::Touch& touch) override;
    void onConfirmKey() override;

    // A field of a row, "" when the row is shorter.
    static std::string field(const Row& row, size_t column);
    static int intField(const Row& row, size_t column);

private:
    void nomalInit(int eventID, bool wholeScreen, PlayerSprite* figure, eng::Sprite* background);
    void buildBubble();

    // One handler per command word (EventLayerCommands.cpp).
    void playScene();
    void playMusic();
    void playEmote();
    void playMove();
    void playIn();
    void playOut();
    void playSay();
    void playWord();
    void playCgIn();
    void playCgOut();
    void playReward();
    void playChoose();
    void playFin();

    // Continuations.
    void nextAfter(double seconds);
    eng::RefPtr<eng::Action> continuation();
    // Applies a resolved reward and shows its rows; true when at least one row was shown.
    bool applyReward(const std::string& rewardID);
    void recordInAlbum(int cgNumber);
    void showPage();
    // Fits a label's one line of text into `maxWidth` and sizes its backing plate to it.
    static void fitOnPlate(eng::TextLabel& label, eng::ColorLayer& plate, float fontSize, float maxWidth);
    // Shrinks a one-line label until it is at most `maxWidth` wide.
    static void fitLine(eng::TextLabel& label, float fontSize, float maxWidth);
    // Narration starts at the bubble's left; a speaker's words start beside the portrait.
    void placeBubbleText(bool besidePortrait);
    void showTapArrow(bool shown);
    // The speaker's name on its tag; no tag without a name.
    void showSpeakerName(const std::string& name);
    // The choice panel cut to `takeable` rows of answers (its top and bottom edges kept).
    eng::RefPtr<eng::Sprite> choicePanelFor(int takeable, float& rowsCut);
    void showPlaceTitle(const std::string& title);
    void setPortraitPicture(const std::string& name);
    void endCaption();
    void standCaptionLines();
    // Ends the event as "fin" does, with one log line naming the event, the row and why.
    void endWithFault(const std::string& reason);
    void recordBranch();
    void finishOverlay();
    // Points the row index at a jump's row (0: no jump); a negative row ends the event. False then.
    bool jumpTo(int jump);
    eng::RefPtr<PlayerSprite>& slotFor(const std::string& slot);
    // The slot's figure when it is still shown, else null.
    PlayerSprite* shownFigure(const std::string& slot) const;

    int eventID_ = 0;
    bool wholeScreen_ = false;
    bool musicReplaced_ = false;
    bool finished_ = false;
    bool endPending_ = false;        // ended before it was shown: leave on entering the scene graph
    std::string faultReason_;
    bool touchRegistered_ = false;
    std::vector<Row> rows_;
    int rowIndex_ = 0;               // 0-based index of the next row
    int currentRowNumber_ = 0;
    Row currentRow_;
    std::vector<std::string> pages_;
    size_t pageIndex_ = 0;

    eng::RefPtr<eng::Menu> bubbleMenu_;
    eng::RefPtr<eng::MenuItemSprite> bubble_;
    eng::RefPtr<eng::TextLabel> textLabel_;
    eng::RefPtr<eng::Sprite> portrait_;
    eng::RefPtr<eng::TextLabel> nameLabel_;
    eng::RefPtr<eng::Sprite> nameTag_;         // behind the name, the tag every speaker wears
    eng::RefPtr<eng::Sprite> tapArrow_;
    eng::RefPtr<eng::TextLabel> placeTitle_;  // whole-screen mode only
    eng::RefPtr<eng::Sprite> titlePlate_;      // behind the place title, the game's own label plate
    eng::RefPtr<eng::Sprite> background_;

    // Figure slots; one figure may sit in two slots after a "move".
    eng::RefPtr<PlayerSprite> left_;
    eng::RefPtr<PlayerSprite> right_;
    eng::RefPtr<PlayerSprite> middle_;

    eng::RefPtr<eng::Menu> captionMenu_;
    eng::RefPtr<eng::MenuItemSprite> captionButton_;
    std::vector<eng::RefPtr<eng::TextLabel>> captionLabels_;
    std::vector<eng::RefPtr<eng::TextLabel>> risingLabels_;
    int captionTick_ = 0;
    size_t nextCaptionLabel_ = 0;
    size_t finishedCaptionLines_ = 0;

    eng::RefPtr<eng::ColorLayer> colorLayer_;
    eng::RefPtr<eng::Sprite> cgSprite_;

    eng::RefPtr<eng::Sprite> choicePanel_;
    eng::RefPtr<eng::Menu> choiceMenu_;
    std::vector<Row> choices_;

    eng::RefPtr<ReaderControls> readerControls_;
    double captionPace_ = 1;         // times the game's own pace; 0: every line stands at once
};
