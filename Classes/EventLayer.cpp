// The event player's life: building, loading a script, stepping from row to row, the speech
// bubble's pages, captions, choices and the ending. The command words are in EventLayerCommands.cpp.
// Depends on GameManager, Player, PlayerSprite, CSVParse, KivStatic, KivUtils and the engine.
//
// Sections: creation; fitting text; loading and stepping; pages; captions; choices; ending; touches
// and text helpers.
#include "EventLayer.h"

#include "eng/SpriteFrameCache.h"
#include "eng/TextFormat.h"
#include "eng/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "CSVParse.h"
#include "GameManager.h"
#include "KivStatic.h"
#include "KivUtils.h"
#include "Player.h"
#include "PlayerSprite.h"
#include "ReaderControls.h"
#include "ReaderSettings.h"
#include "eng/Actions.h"
#include "eng/Assets.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/SpriteFrameCache.h"
#include "eng/TextBackend.h"

namespace {

constexpr int kTouchPriority = -128;     // below every host menu, so the host hears no touch
constexpr size_t kPiecesPerLabel = 11;   // caption pieces on one label
constexpr size_t kPieceBytes = 3;        // one Chinese character in UTF-8
constexpr int kTicksPerLine = 30;        // a new caption line every 30 ticks of 0.01 s
constexpr double kCaptionTick = 0.01;    // seconds
const char kLayoutFrames[] = "event_layout.plist";
const char kFont[] = "Helvetica-Bold";
constexpr eng::Color3 kTextColour(70, 41, 41);
constexpr float kPlatePadding = 12;                    // points of plate around a place title
const char kTitlePlate[] = "bg_scenename.png";         // the town's label plate, as places show theirs
const char kNameTag[] = "img_nametag.png";
const char kNameFont[] = "Marker Felt-Bold";           // the hand-written face of the portraits' tags
constexpr float kNameFontSize = 20;                    // points, as the portraits' own tags
constexpr float kNameTagPadding = 10;                  // points between a name and its tag's ends
const char kTapArrow[] = "img_bubble_arrow.png";
constexpr float kNarrationMargin = 32;                 // points from the bubble's left edge
constexpr float kTitleMargin = 24;                     // points between the place title and the edge
constexpr float kSmallestBubbleFont = 12;              // points; a page is never shrunk below this

eng::Size measured(const std::string& text, const eng::TextStyle& style) {
    eng::TextBackend* backend = eng::TextBackend::current();
    return backend ? backend->measure(text, style) : eng::FallbackTextMetrics::measure(text, style);
}

}  // namespace

// ---------------------------------------------------------------- creation

EventLayer::EventLayer() = default;

EventLayer::~EventLayer() {
    if (touchRegistered_) eng::Director::instance().touchDispatcher().removeHandler(this);
}

eng::RefPtr<eng::Scene> EventLayer::sceneWithID(int eventID) {
    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    eng::RefPtr<EventLayer> layer = eng::make<EventLayer>();
    // Built inside the scene so that a script that ends at once can still leave in time.
    scene->addChild(layer);
    layer->initWithID(eventID);
    return scene;
}

eng::RefPtr<EventLayer> EventLayer::newLayer(int eventID, PlayerSprite* figure, eng::Sprite* background) {
    eng::RefPtr<EventLayer> layer = eng::make<EventLayer>();
    layer->initLayer(eventID, figure, background);
    return layer;
}

bool EventLayer::initWithID(int eventID) {
    nomalInit(eventID, true, nullptr, nullptr);
    placeTitle_ = eng::TextLabel::create("", kFont, 24.0f * KivStatic::r());
    // Grows leftwards from the right margin at the height of grid row 450, so that a long title
    // still fits the screen; the game's label plate under it keeps white words readable on a pale sky.
    placeTitle_->setAnchorPoint({1, 0.5f});
    placeTitle_->setPosition(eng::Director::instance().winSize().width - kTitleMargin, KivStatic::spr(220, 450).y);
    placeTitle_->setCascadeOpacity(true);
    titlePlate_ = eng::Sprite::create(kTitlePlate);
    titlePlate_->setVisible(false);
    placeTitle_->addChild(titlePlate_, -1);
    addChild(placeTitle_, 5);
    selectEventWithID(eventID);
    return true;
}

bool EventLayer::initLayer(int eventID, PlayerSprite* figure, eng::Sprite* background) {
    nomalInit(eventID, false, figure, background);
    selectEventWithID(eventID);
    return true;
}

void EventLayer::nomalInit(int eventID, bool wholeScreen, PlayerSprite* figure, eng::Sprite* background) {
    eventID_ = eventID;
    wholeScreen_ = wholeScreen;
    setConfirmKeyEnabled(true);
    rowIndex_ = 0;
    rows_.clear();
    currentRow_.clear();
    currentRowNumber_ = 0;
    background_ = background;
    middle_ = figure;
    cgSprite_ = nullptr;
    musicReplaced_ = false;
    eng::SpriteFrameCache::instance().addFramesFromFile(kLayoutFrames);
    buildBubble();
    readerControls_ = ReaderControls::create(eventID);
    addChild(readerControls_, 6);
}

void EventLayer::buildBubble() {
    float stretch = KivStatic::getOffSet();
    float r = static_cast<float>(KivStatic::r());
    bubble_ = eng::MenuItemSprite::create(eng::Sprite::createWithFrameName("bg_bubble.png"),
                                          eng::Sprite::createWithFrameName("bg_bubble.png"),
                                          [this](eng::MenuItem&) { onClickTextField(); });
    // Without its picture the bubble still takes taps, so a script can never get stuck on it.
    if (bubble_->contentSize().width <= 0) bubble_->setContentSize(eng::Size(600, 300));
    bubble_->setPosition(KivStatic::spr(160, 92));
    bubble_->setVisible(false);

    textLabel_ = eng::TextLabel::create("", kFont, 16 * r, eng::Size(384, 140 * stretch), eng::HAlign::Left,
                                        eng::VAlign::Top);
    textLabel_->setColor(kTextColour);  // dark on the light bubble, as the choice texts are
    textLabel_->setAnchorPoint({0, 1});
    textLabel_->setPosition(KivStatic::sprs(100, 85));
    bubble_->addChild(textLabel_, 1);

    portrait_ = eng::Sprite::create();
    setPortraitPicture("xt_2_1.png");
    portrait_->setPosition(KivStatic::sprs(44, 84));
    portrait_->setVisible(false);
    bubble_->addChild(portrait_, 1);

    // Every speaker wears the same tag: the portraits of the others carry theirs in the picture,
    // the father's and the daughter's names change with the game and are drawn here on its twin.
    nameTag_ = eng::Sprite::create(kNameTag);
    nameTag_->setPosition(KivStatic::sprs(50, 14));
    nameTag_->setVisible(false);
    portrait_->addChild(nameTag_, 1);
    nameLabel_ = eng::TextLabel::create("", kNameFont, kNameFontSize);
    nameLabel_->setColor(kTextColour);
    nameLabel_->setPosition(KivStatic::sprs(50, 14));
    portrait_->addChild(nameLabel_, 2);

    tapArrow_ = eng::Sprite::create(kTapArrow);
    tapArrow_->setPosition(bubble_->contentSize().width - 34, 34);
    tapArrow_->setVisible(false);
    tapArrow_->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::MoveBy::create(0.4, eng::Vec2(0, -6)), eng::MoveBy::create(0.4, eng::Vec2(0, 6))})));
    bubble_->addChild(tapArrow_, 2);

    bubbleMenu_ = eng::Menu::create({bubble_});
    addChild(bubbleMenu_, 4);
}

// ---------------------------------------------------------------- fitting text

eng::Size EventLayer::bubbleTextBox(float stretch) { return eng::Size(384, 140 * stretch); }

float EventLayer::bubbleFontSize() { return 16.0f * static_cast<float>(KivStatic::r()); }

float EventLayer::wrappedTextHeight(const std::string& text, float width, float fontSize) {
    eng::TextStyle style;
    style.font = kFont;
    style.fontSize = fontSize;
    style.box = eng::Size(width, 0);  // wrapped to the width, as tall as it needs
    return measured(text, style).height;
}

float EventLayer::fittedFontSize(const std::string& text, eng::Size box, float fontSize) {
    for (float size = fontSize; size > kSmallestBubbleFont; size -= 1) {
        if (wrappedTextHeight(text, box.width, size) <= box.height + 0.5f) return size;
    }
    return kSmallestBubbleFont;
}

float EventLayer::fittedFontSizeIn(const std::string& text, const std::string& font, eng::Size box, float fontSize,
                                   float smallest) {
    eng::TextStyle style;
    style.font = font;
    style.box = eng::Size(box.width, 0);
    for (float size = fontSize; size > smallest; size -= 1) {
        style.fontSize = size;
        if (measured(text, style).height <= box.height + 0.5f) return size;
    }
    return smallest;
}

float EventLayer::lineWidth(const std::string& text, float fontSize) {
    eng::TextStyle style;
    style.font = kFont;
    style.fontSize = fontSize;
    return measured(text, style).width;
}

void EventLayer::fitLine(eng::TextLabel& label, float fontSize, float maxWidth) {
    float width = lineWidth(label.text(), fontSize);
    // Shrunk, never cut: the whole title or name stays readable inside its plate.
    if (width > maxWidth && width > 0) fontSize = std::floor(fontSize * maxWidth / width);
    label.setFontSize(fontSize);
}

void EventLayer::placeBubbleText(bool besidePortrait) {
    const float stretch = KivStatic::getOffSet();
    const eng::Size box = bubbleTextBox(stretch);
    if (besidePortrait) {
        textLabel_->setPosition(KivStatic::sprs(100, 85));
        textLabel_->setBoxSize(box);
        return;
    }
    // Narration has no portrait beside it: it takes the bubble's whole width.
    const float left = kNarrationMargin;
    const float width = std::max(box.width, bubble_->contentSize().width - 2 * kNarrationMargin);
    textLabel_->setPosition(left, KivStatic::sprs(100, 85).y);
    textLabel_->setBoxSize(eng::Size(width, box.height));
}

void EventLayer::showSpeakerName(const std::string& name) {
    nameLabel_->setString(name);
    const float tagWidth = nameTag_->contentSize().width;
    const float room = (tagWidth > 0 ? tagWidth : portrait_->contentSize().width) - 2 * kNameTagPadding;
    fitLine(*nameLabel_, kNameFontSize, room);
    nameTag_->setVisible(!name.empty());
}

void EventLayer::showTapArrow(bool shown) {
    if (tapArrow_) tapArrow_->setVisible(shown);
}

// ---------------------------------------------------------------- loading and stepping

std::vector<EventLayer::Row> EventLayer::readEventCSVWithID(int eventID) {
    std::string path = eng::format("csv/event_%d.csv", eventID);
    CSVParse parse;
    parse.openFile(path);
    std::vector<Row> rows;
    for (const std::string& line : parse.lines()) rows.push_back(KivUtils::split(line, ";"));
    return rows;
}

void EventLayer::selectEventWithID(int eventID) {
    if (eventID == 0) {
        eng::log("EventID有误！！！！！");
        finished_ = true;
        faultReason_ = "event 0 is no event";
        // Never shown: an overlay leaves its host at once, a whole screen goes where goScene says
        // as soon as it enters (before a frame of it is drawn).
        setVisible(false);
        if (wholeScreen_) {
            endPending_ = true;
        } else {
            finishOverlay();
        }
        return;
    }
    std::string path = eng::format("csv/event_%d.csv", eventID);
    if (!eng::Assets::instance().exists(path)) {
        // Not written yet: the event ends at once, so whatever started it goes on.
        eng::Assets::instance().warnOnce("event " + std::to_string(eventID) + " has no script (" + path +
                                         "): it ends at once");
        faultReason_ = std::string("no script ") + path;
        playFin();
        return;
    }
    rows_ = readEventCSVWithID(eventID);
    rowIndex_ = 0;
    // Counted by the story's measuring scripts: how often each script is seen in a game.
    eng::logf("event %d plays", eventID);
    runEvent();
}

void EventLayer::nextEvent() {
    if (finished_) return;
    if (!jumpTo(intField(currentRow_, 2))) return;
    runEvent();
}

bool EventLayer::jumpTo(int jump) {
    if (jump == 0) return true;
    if (jump < 0) {
        // Rows are numbered from 1; a negative number is a slip of the script (and jump - 1 of the
        // most negative one has no value).
        endWithFault("jumps to row " + std::to_string(jump) + ", before the first row");
        return false;
    }
    rowIndex_ = jump - 1;
    return true;
}

void EventLayer::runEvent() {
    if (rowIndex_ < 0 || rowIndex_ >= static_cast<int>(rows_.size())) {
        std::string reason = eng::format("leads to row %d, past the last row (%zu)", rowIndex_ + 1,
                                         rows_.size());
        endWithFault(reason);
        return;
    }
    eng::RefPtr<EventLayer> keep(this);
    currentRow_ = rows_[static_cast<size_t>(rowIndex_)];
    currentRowNumber_ = rowIndex_ + 1;
    ++rowIndex_;
    actionEvent();
    // The reading buttons follow what the row shows in this frame, not the next one.
    if (readerControls_) readerControls_->refresh();
}

void EventLayer::actionFinCallFo() { nextEvent(); }

void EventLayer::rewardCallF() { nextEvent(); }

void EventLayer::nothing() {}

eng::RefPtr<eng::Action> EventLayer::continuation() {
    eng::RefPtr<EventLayer> self(this);
    return eng::CallFunc::create([self] { self->actionFinCallFo(); });
}

void EventLayer::nextAfter(double seconds) {
    runAction(eng::Sequence::create({eng::Delay::create(seconds), continuation()}));
}

// ---------------------------------------------------------------- pages

void EventLayer::showPage() {
    std::string text = pageIndex_ < pages_.size() ? withNames(pages_[pageIndex_]) : std::string();
    const float full = bubbleFontSize();
    const eng::Size box = textLabel_->style().box;
    float size = text.empty() ? full : fittedFontSize(text, box, full);
    if (size < full) {
        // Drawn smaller rather than past the bubble; lint reports such pages to their author.
        eng::logWarningf("event %d, row %d, page %zu: the text is too long for the bubble; shown at %.0f points "
                         "instead of %.0f",
                         eventID_, currentRowNumber_, pageIndex_ + 1, static_cast<double>(size),
                         static_cast<double>(full));
    }
    textLabel_->setFontSize(size);
    textLabel_->setString(text);
    if (readerControls_ && !text.empty()) readerControls_->pageShown(currentRowNumber_, field(currentRow_, 4), text);
}

void EventLayer::showPlaceTitle(const std::string& title) {
    if (!placeTitle_) return;
    placeTitle_->setString(title);
    const float width = eng::Director::instance().winSize().width;
    fitLine(*placeTitle_, 24.0f * static_cast<float>(KivStatic::r()), width - 2 * kTitleMargin - 2 * kPlatePadding);
    const eng::Size text = placeTitle_->contentSize();
    const eng::Size plate = titlePlate_->contentSize();
    titlePlate_->setVisible(!title.empty() && plate.width > 0);
    if (plate.width <= 0 || plate.height <= 0) return;
    titlePlate_->setPosition(text.width / 2, text.height / 2);
    titlePlate_->setScaleX((text.width + 2 * kPlatePadding) / plate.width);
    titlePlate_->setScaleY(std::max(1.0f, (text.height + kPlatePadding) / plate.height));
}

void EventLayer::onClickTextField() {
    if (finished_ || currentCommand() != "say") return;
    nextSentence();
}

void EventLayer::nextSentence() {
    ++pageIndex_;
    if (pageIndex_ < pages_.size()) {
        showPage();
        return;
    }
    pageIndex_ = 0;
    // The last words stay in the bubble (a question stays beside its answers); only the arrow
    // goes, as the next tap no longer turns a page.
    showTapArrow(false);
    nextEvent();
}

void EventLayer::setPortraitPicture(const std::string& name) {
    if (eng::RefPtr<eng::SpriteFrame> frame = eng::SpriteFrameCache::instance().find(name)) {
        portrait_->setFrame(frame);
    } else {
        portrait_->setPicture(name);
    }
}

// ---------------------------------------------------------------- captions

std::vector<std::string> EventLayer::captionPieces(const std::string& line) {
    std::vector<std::string> pieces;
    std::string piece;
    size_t i = 0;
    while (i < line.size()) {
        auto lead = static_cast<unsigned char>(line[i]);
        size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        // A broken sequence is taken one byte at a time rather than read past the end.
        if (i + length > line.size()) length = 1;
        for (size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(line[i + k]) & 0xC0) != 0x80) {
                length = 1;
                break;
            }
        }
        piece.append(line, i, length);
        i += length;
        if (piece.size() >= kPieceBytes) {
            pieces.push_back(piece);
            piece.clear();
        }
    }
    if (!piece.empty()) pieces.push_back(piece);
    return pieces;
}

std::vector<std::string> EventLayer::captionLabelTexts(const std::string& line) {
    std::vector<std::string> pieces = captionPieces(line);
    std::vector<std::string> labels;
    if (pieces.size() <= kPiecesPerLabel) {
        std::string whole;
        for (const std::string& p : pieces) whole += p;
        labels.push_back(whole);
        return labels;
    }
    for (size_t start = 0; start < pieces.size(); start += kPiecesPerLabel) {
        std::string text;
        for (size_t k = start; k < pieces.size() && k < start + kPiecesPerLabel; ++k) text += pieces[k];
        labels.push_back(text);
    }
    return labels;
}

void EventLayer::playWord() {
    bubble_->setVisible(false);
    eng::Size screen = eng::Director::instance().winSize();
    eng::Rect cut(0, 0, screen.width, screen.height);
    auto shade = [&] {
        eng::RefPtr<eng::Sprite> s = eng::Sprite::create("white.png", cut);
        s->setColor(eng::Color3(0, 0, 0));
        s->setOpacity(128);
        return s;
    };
    captionButton_ = eng::MenuItemSprite::create(shade(), shade(), [this](eng::MenuItem&) { wordsClick(); });
    captionButton_->setContentSize(screen);  // takes taps over the whole screen even without its picture
    captionButton_->setPosition(screen.width / 2, screen.height / 2);
    captionMenu_ = eng::Menu::create({captionButton_});
    addChild(captionMenu_, 3, kTagCaptionMenu);

    captionLabels_.clear();
    risingLabels_.clear();
    captionTick_ = 0;
    nextCaptionLabel_ = 0;
    finishedCaptionLines_ = 0;
    float stretch = KivStatic::getOffSet();
    captionPace_ = ReaderSettings::captionPace(ReaderSettings::textSpeed());
    std::string shown;  // the caption as the player reads it, a line to a script line
    for (const std::string& line : KivUtils::split(field(currentRow_, 4), "|")) {
        const std::string named = withNames(line);
        shown += (shown.empty() ? "" : "\n") + named;
        for (const std::string& text : captionLabelTexts(named)) {
            eng::RefPtr<eng::TextLabel> label = eng::TextLabel::create(
                text, kFont, 32, eng::Size(576, 42 * stretch), eng::HAlign::Left, eng::VAlign::Center);
            label->setAnchorPoint({0, 0.5f});
            label->setPosition(50 * stretch, 0);
            label->setVisible(false);
            captionButton_->addChild(label, 3);
            captionLabels_.push_back(label);
        }
    }
    if (readerControls_) readerControls_->captionShown(currentRowNumber_, shown);
    if (captionPace_ <= 0) {
        standCaptionLines();
        return nothing();
    }
    eng::RefPtr<EventLayer> self(this);
    schedule("wordsRoll", [self](float dt) { self->wordsRoll(dt); }, kCaptionTick);
    nothing();
}

void EventLayer::wordsRoll(float dt) {
    (void)dt;
    if (captionTick_ == 0 && nextCaptionLabel_ < captionLabels_.size()) {
        eng::RefPtr<eng::TextLabel> label = captionLabels_[nextCaptionLabel_++];
        label->setVisible(true);
        risingLabels_.push_back(label);
    }
    // A line has finished once it reaches the height of grid row 430, where it leaves the screen.
    float top = KivStatic::spr(160, 430).y;
    float step = static_cast<float>(KivStatic::r() * captionPace_);
    for (size_t i = 0; i < risingLabels_.size();) {
        eng::TextLabel* label = risingLabels_[i].get();
        label->setPosition(label->position().x, label->position().y + step);
        if (label->position().y >= top) {
            label->removeFromParent();
            risingLabels_.erase(risingLabels_.begin() + static_cast<long>(i));
            ++finishedCaptionLines_;
        } else {
            ++i;
        }
    }
    const int ticksPerLine = std::max(1, static_cast<int>(std::lround(kTicksPerLine / captionPace_)));
    captionTick_ = (captionTick_ + 1) % ticksPerLine;
    if (!captionLabels_.empty() && finishedCaptionLines_ == captionLabels_.size()) wordsClick();
}

void EventLayer::wordsClick() {
    if (!captionMenu_) return;
    endCaption();
    nextEvent();
}

void EventLayer::endCaption() {
    unschedule("wordsRoll");
    if (captionMenu_) captionMenu_->removeFromParent();
    captionMenu_ = nullptr;
    captionButton_ = nullptr;
    captionLabels_.clear();
    risingLabels_.clear();
}

// ---------------------------------------------------------------- choices

void EventLayer::playChoose() {
    float r = static_cast<float>(KivStatic::r());
    float stretch = KivStatic::getOffSet();
    choices_.clear();
    std::vector<eng::RefPtr<eng::MenuItem>> buttons;
    int takeable = 0;
    for (int position = 0; position < 3; ++position) {
        if (KivUtils::split(field(currentRow_, 4 + static_cast<size_t>(position)), "||").size() == 3) ++takeable;
    }
    // Without a button the player could never go on, and every touch would still be swallowed.
    if (takeable == 0) return endWithFault("\"choose\" has no choice of the form reward||text||jump");

    eng::SpriteFrameCache::instance().addFramesFromFile(kLayoutFrames);
    showTapArrow(false);
    float rowsCut = 0;
    choicePanel_ = choicePanelFor(takeable, rowsCut);
    addChild(choicePanel_, 4, kTagChoicePanel);

    for (int position = 0; position < 3; ++position) {
        Row choice = KivUtils::split(field(currentRow_, 4 + static_cast<size_t>(position)), "||");
        choices_.push_back(choice);
        eng::RefPtr<eng::MenuItemSprite> button;
        if (choice.size() == 3) {
            button = eng::MenuItemSprite::create(eng::Sprite::createWithFrameName("button_tchoosen1.png"),
                                                 eng::Sprite::createWithFrameName("button_tchoosen2.png"),
                                                 [this](eng::MenuItem& item) { dialogChoose(item); });
            if (button->contentSize().width <= 0) button->setContentSize(eng::Size(300, 128));
            std::string icon = eng::format("img_bc%c.png", 'a' + position);
            eng::RefPtr<eng::Sprite> letter = eng::Sprite::createWithFrameName(icon);
            letter->setPosition(KivStatic::sprs(32, 31));
            button->addChild(letter, 1);
            eng::RefPtr<eng::TextLabel> text = eng::TextLabel::create(
                choice[1], kFont, 24, eng::Size(175 * r, 47 * r * stretch), eng::HAlign::Left, eng::VAlign::Center);
            text->setColor(kTextColour);
            text->setAnchorPoint({0, 0.5f});
            text->setPosition(KivStatic::sprs(60, 32));
            button->addChild(text, 1);
        } else {
            button = eng::MenuItemSprite::create(eng::Sprite::create(), eng::Sprite::create());
            button->setVisible(false);
            button->setEnabled(false);
        }
        button->setTag(position);
        eng::Vec2 at = KivStatic::sprs(145, 187 - 68 * position);
        button->setPosition(at.x, at.y - rowsCut);
        buttons.push_back(button);
    }
    choiceMenu_ = eng::Menu::create(buttons);
    choicePanel_->addChild(choiceMenu_, 4);
    eng::Director::instance().focus().offer(buttons.front().get());  // keys go to the first answer
    nothing();
}

eng::RefPtr<eng::Sprite> EventLayer::choicePanelFor(int takeable, float& rowsCut) {
    eng::RefPtr<eng::Sprite> whole = eng::Sprite::createWithFrameName("bg_tchoosen.png");
    eng::RefPtr<eng::SpriteFrame> frame = eng::SpriteFrameCache::instance().find("bg_tchoosen.png");
    const eng::Size full = whole->contentSize();
    const eng::Vec2 centre = KivStatic::spr(160, 294);
    rowsCut = 0;
    const float cut = 68.0f * 2 * static_cast<float>(3 - takeable);  // the grid rows of the answers not offered
    const float edge = 48;  // points of rounded bottom edge kept below the last answer
    // Atlas entries turned or trimmed keep their whole picture.
    const bool canCut = frame && !frame->isRotated() &&
                        frame->originalSize().height == frame->pixelRect().size.height && cut > 0 &&
                        full.height > cut + 2 * edge;
    if (!canCut) {
        whole->setPosition(centre);
        return whole;
    }
    // The panel keeps its top where three answers have it and ends as far below the last answer:
    // its upper part and its bottom edge, cut from the one picture.
    eng::RefPtr<eng::Sprite> panel = eng::Sprite::create();
    panel->setContentSize(eng::Size(full.width, full.height - cut));
    panel->setAnchorPoint({0.5f, 1});
    panel->setPosition(centre.x, centre.y + full.height / 2);
    const eng::Rect rect = frame->pixelRect();
    const float scale = rect.size.height / full.height;  // pixels per point of the frame
    const float upper = full.height - cut - edge;
    eng::RefPtr<eng::Sprite> top = eng::Sprite::createWithTexture(
        frame->textureRef(), eng::Rect(rect.origin.x, rect.origin.y, rect.size.width, upper * scale));
    top->setContentSize(eng::Size(full.width, upper));
    top->setAnchorPoint({0, 0});
    top->setPosition(0, edge);
    panel->addChild(top, 0);
    eng::RefPtr<eng::Sprite> bottom = eng::Sprite::createWithTexture(
        frame->textureRef(),
        eng::Rect(rect.origin.x, rect.origin.y + rect.size.height - edge * scale, rect.size.width, edge * scale));
    bottom->setContentSize(eng::Size(full.width, edge));
    bottom->setAnchorPoint({0, 0});
    bottom->setPosition(0, 0);
    panel->addChild(bottom, 0);
    rowsCut = cut;
    return panel;
}

void EventLayer::dialogChoose(eng::MenuItem& button) {
    if (finished_ || !choiceMenu_) return;
    eng::RefPtr<EventLayer> keep(this);
    int position = button.tag();
    gameManager->playEffect(2);
    if (choicePanel_) choicePanel_->removeFromParent();
    choicePanel_ = nullptr;
    choiceMenu_ = nullptr;
    if (position < 0 || position >= static_cast<int>(choices_.size())) return;
    Row choice = choices_[static_cast<size_t>(position)];
    if (readerControls_) readerControls_->choiceTaken(choices_, position);
    if (onChoiceTaken) onChoiceTaken(choice, position);
    if (intField(choice, 0) != 0 && applyReward(field(choice, 0))) {
        eng::RefPtr<EventLayer> self(this);
        runAction(eng::Sequence::create(
            {eng::Delay::create(2.5), eng::CallFunc::create([self, choice] { self->dialogChooseCallFo(choice); })}));
        return;
    }
    dialogChooseCallFo(choice);
}

void EventLayer::dialogChooseCallFo(const Row& choice) {
    if (!jumpTo(intField(choice, 2))) return;
    nextEvent();
}

// ---------------------------------------------------------------- ending

void EventLayer::playFin() {
    eng::RefPtr<EventLayer> keep(this);
    if (finished_) return;
    finished_ = true;
    recordBranch();
    if (readerControls_) readerControls_->eventEnded(currentCommand() == "fin" && faultReason_.empty());
    if (musicReplaced_ && gameManager->currentMusic != 0) gameManager->playBackgroundMusic(gameManager->currentMusic);
    if (onFinished) onFinished();
    if (!wholeScreen_) {
        finishOverlay();
        return;
    }
    eng::RefPtr<EventLayer> self(this);
    runAction(eng::Sequence::create({eng::Delay::create(0.5), eng::CallFunc::create([self] { self->finCallFo(); })}));
}

void EventLayer::recordBranch() {
    // A "fin" row may name the branch it ends (column 4): the story remembers that answer as an
    // event seen, so later triggers ("task", "else") and endings can ask which way she went.
    if (currentCommand() != "fin" || !gameManager->player) return;
    int branch = intField(currentRow_, 4);
    if (branch <= 0) return;
    std::vector<std::string>& seen = gameManager->player->eventArray;
    std::string number = std::to_string(branch);
    if (std::find(seen.begin(), seen.end(), number) == seen.end()) seen.push_back(number);
}

void EventLayer::finishOverlay() {
    eng::RefPtr<EventLayer> keep(this);
    if (!parent()) {
        // Not laid over a screen yet: leave the host as soon as one takes this player.
        endPending_ = true;
        return;
    }
    endPending_ = false;
    // Any node can host an overlay; only a screen can be told, but every host is left.
    if (auto* host = dynamic_cast<BOLayer*>(parent())) host->onEventFin(this);
    left_ = nullptr;
    right_ = nullptr;
    middle_ = nullptr;
    background_ = nullptr;
    removeFromParent();
}

void EventLayer::finCallFo() {
    gameManager->goScene();
    gameManager->afterEventTarget = 0;
}

void EventLayer::endWithFault(const std::string& reason) {
    if (finished_) return;
    eng::logWarningf("event %d, row %d: %s; the event ends", eventID_, currentRowNumber_, reason.c_str());
    faultReason_ = "row " + std::to_string(currentRowNumber_) + ": " + reason;
    playFin();
}

// ---------------------------------------------------------------- touches and text helpers

void EventLayer::onEnter() {
    // Before the children enter: at equal priority the menus registered later hear taps first.
    if (!touchRegistered_) {
        eng::Director::instance().touchDispatcher().addHandler(this, this, kTouchPriority, true);
        touchRegistered_ = true;
    }
    BOLayer::onEnter();
    // As a screen of its own it frees the pictures the screen before it left behind; its own
    // bubble and portrait frames are loaded again at once (the purge takes those not shown yet).
    if (wholeScreen_) {
        purgeUnusedPictures();
        eng::SpriteFrameCache::instance().addFramesFromFile(kLayoutFrames);
    }
    if (endPending_ && wholeScreen_) {
        endPending_ = false;
        finCallFo();
    } else if (endPending_) {
        eng::RefPtr<EventLayer> self(this);
        scheduleOnce("leaveHost", [self](float) { self->finishOverlay(); }, 0);
    }
}

void EventLayer::purgeReplacedPicture() {
    // Textures only: the layout's frames must stay for the portraits still to come.
    eng::TextureCache::instance().purgeUnused();
}

void EventLayer::onExit() {
    if (touchRegistered_) {
        eng::Director::instance().touchDispatcher().removeHandler(this);
        touchRegistered_ = false;
    }
    BOLayer::onExit();
}

void EventLayer::cleanup() {
    // Callbacks hold this player; figures and backgrounds that belong to the host may still run ours.
    for (eng::Node* node : {static_cast<eng::Node*>(left_.get()), static_cast<eng::Node*>(right_.get()),
                            static_cast<eng::Node*>(middle_.get()), static_cast<eng::Node*>(background_.get())}) {
        if (node && node->parent() != this) node->stopAllActions();
    }
    BOLayer::cleanup();
}

void EventLayer::onConfirmKey() {
    if (readerControls_ && readerControls_->historyOpen()) return;  // the history is read first
    // Enter or Space on a keyboard turns the page or ends the caption, as a tap on it does.
    switch (waitingFor()) {
        case Wait::Bubble: onClickTextField(); break;
        case Wait::Caption: wordsClick(); break;
        default: break;
    }
}

bool EventLayer::onTouchBegan(eng::Touch& touch) {
    (void)touch;
    return true;  // the host hears nothing while the event plays
}

void EventLayer::onTouchEnded(eng::Touch& touch) {
    (void)touch;
    // The bubble's own menu hears taps on the bubble first; this is every tap beside it.
    if (waitingFor() == Wait::Bubble) onClickTextField();
}

EventLayer::Wait EventLayer::waitingFor() const {
    if (finished_) return Wait::None;
    if (choiceMenu_) return Wait::Choice;
    if (captionMenu_) return Wait::Caption;
    if (currentCommand() == "say" && bubble_->isVisible()) return Wait::Bubble;
    return Wait::None;
}

eng::Node* EventLayer::tapTarget(int choice) const {
    switch (waitingFor()) {
        case Wait::Bubble: return bubble_.get();
        case Wait::Caption: return captionButton_.get();
        case Wait::Choice: {
            for (const eng::RefPtr<eng::Node>& child : choiceMenu_->children()) {
                auto* item = dynamic_cast<eng::MenuItem*>(child.get());
                if (item && item->tag() == choice && item->isEnabled() && item->isVisible()) return item;
            }
            return nullptr;
        }
        case Wait::None: break;
    }
    return nullptr;
}

std::string EventLayer::withNames(const std::string& text) const {
    std::string call = player ? player->call : std::string();
    std::string name = player ? player->name : std::string();
    return KivUtils::m_replace(KivUtils::m_replace(text, call, "$myname"), name, "$girlname");
}

std::string EventLayer::cgPictureName(int cgNumber) {
    return eng::format(cgNumber == 110 ? "cg/cg_%d.png" : "cg/cg_%d.jpg", cgNumber);
}

std::string EventLayer::field(const Row& row, size_t column) { return column < row.size() ? row[column] : ""; }

int EventLayer::intField(const Row& row, size_t column) { return CSVParse::leadingInt(field(row, column)); }
