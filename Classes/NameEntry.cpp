// The name and call fields' text entry.
// Depends on GameManager and the engine's director, touch dispatcher, labels and actions.
#include "NameEntry.h"

#include "GameManager.h"
#include "KivUtils.h"
#include "eng/Actions.h"
#include "eng/Log.h"
#include "eng/TextBackend.h"

namespace {
// Collects typed text straight into the game manager's shared inputText and keeps no copy. begin
// opens the entry, makes it the director's text sink and starts the caret; end undoes this and
// runs for Enter, an outside tap or leaving the screen. The text callbacks do nothing unless open_
// is set, while the touch handler stays registered from onEnter to onExit.
const char* const kEmptyWord = "empty";  // what a host dialog hands back for a field left blank
constexpr int kBlinkTag = 7;
bool isContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

eng::RefPtr<NameEntry> NameEntry::create(eng::Node* field, eng::TextLabel* label, const std::string& fallback) {
    return eng::make<NameEntry>(field, label, fallback);
}

NameEntry::NameEntry(eng::Node* field, eng::TextLabel* label, std::string fallback)
    : field_(field), label_(label), fallback_(std::move(fallback)) {
    caret_ = eng::TextLabel::create("|", label ? label->style().font : "Helvetica",
                                    label ? label->style().fontSize : 40);
    caret_->setAnchorPoint({0, 0.5f});
    caret_->setVisible(false);
    if (label) caret_->setColor(label->color());
    // The caret hangs beside the label, not under this node, so the label needs its parent before
    // the entry is made; otherwise update has nothing to place.
    if (label && label->parent()) label->parent()->addChild(caret_, label->zOrder());
}

NameEntry::~NameEntry() {
    if (registered_) eng::Director::instance().touchDispatcher().removeHandler(this);
    if (eng::Director::instance().textInputSink() == this) eng::Director::instance().setTextInputSink(nullptr);
}

std::string NameEntry::cutToWholeCharacters(const std::string& text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    // text[cut] is the first byte left out, a valid index as the text is longer than maxBytes.
    // With 15 allowed and one letter before five three-byte characters, 16 bytes in all, cut goes
    // from 15 back to 13 and the fifth character is dropped whole.
    size_t cut = maxBytes;
    // Back to the first byte of the character that would be split.
    while (cut > 0 && isContinuationByte(static_cast<unsigned char>(text[cut]))) --cut;
    return text.substr(0, cut);
}

std::string NameEntry::withoutLastCharacter(const std::string& text) {
    if (text.empty()) return text;
    size_t cut = text.size() - 1;
    while (cut > 0 && isContinuationByte(static_cast<unsigned char>(text[cut]))) --cut;
    return text.substr(0, cut);
}

std::string NameEntry::takeInput(const std::string& inputText, const std::string& fallback) {
    // A host's text dialog fills inputText without onTextInserted: the same rule holds.
    std::string text = cutToWholeCharacters(KivUtils::printableText(inputText), kMaxBytes);
    if (text == kEmptyWord) return fallback;
    return text;
}

void NameEntry::begin() {
    if (open_) return;
    open_ = true;
    if (field_) {
        // Both corners are converted so that the area has the field's size on screen, scaling
        // included.
        eng::Size size = field_->contentSize();
        eng::Vec2 a = field_->convertToWorldSpace({0, 0});
        eng::Vec2 b = field_->convertToWorldSpace({size.width, size.height});
        eng::Director::instance().setTextInputArea(eng::Rect(a, eng::Size(b.x - a.x, b.y - a.y)));
    }
    eng::Director::instance().setTextInputSink(this);
    caret_->setVisible(true);
    caret_->stopActionByTag(kBlinkTag);
    auto blink = eng::RepeatForever::create(eng::Sequence::create(
        {eng::Show::create(), eng::Delay::create(0.5), eng::Hide::create(), eng::Delay::create(0.5)}));
    blink->setTag(kBlinkTag);
    caret_->runAction(blink);
    update(0);
}

void NameEntry::end() {
    if (!open_) return;
    open_ = false;
    // Another entry may have become the sink since; only its own claim is given up.
    if (eng::Director::instance().textInputSink() == this) eng::Director::instance().setTextInputSink(nullptr);
    caret_->stopActionByTag(kBlinkTag);
    caret_->setVisible(false);
    // A field left blank takes the screen's default again rather than keeping no text at all.
    GameManager* manager = GameManager::sharedGameManager();
    if (manager->inputText.empty()) manager->inputText = fallback_;
}

std::string NameEntry::drawableText(const std::string& utf8, const std::string& fontName) {
    std::string kept;
    eng::TextBackend* backend = eng::TextBackend::current();
    for (const auto& [cp, bytes] : KivUtils::characters(KivUtils::printableText(utf8))) {
        (void)cp;
        if (!backend || backend->canDraw(bytes, fontName)) kept += bytes;
    }
    return kept;
}

void NameEntry::onTextInserted(const std::string& utf8) {
    if (!open_) return;
    // A control character would reach the event lines and the terminal; a character without a
    // glyph would show as an empty box: neither enters, and the caret stays where it was.
    const std::string kept = drawableText(utf8, label_ ? label_->style().font : "Helvetica");
    if (kept.size() != utf8.size()) eng::logf("name entry: dropped what cannot be shown of \"%s\"", utf8.c_str());
    if (kept.empty()) return;
    std::string& text = GameManager::sharedGameManager()->inputText;
    // Kept within what the field shows, so that Backspace always takes off a visible character.
    text = cutToWholeCharacters(text + kept, kMaxBytes);
}

void NameEntry::onTextDeletedBackward() {
    if (!open_) return;
    std::string& text = GameManager::sharedGameManager()->inputText;
    text = withoutLastCharacter(text);
}

void NameEntry::onTextCommitted() { end(); }

bool NameEntry::onTouchBegan(eng::Touch& touch) {
    if (!open_ || !field_) return false;
    eng::Size size = field_->contentSize();
    eng::Vec2 local = field_->convertToNodeSpace(touch.location);
    bool inside = local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
    if (!inside) end();
    // Returned even after ending the entry, so the same tap can still reach a button under it.
    return false;
}

void NameEntry::update(float dt) {
    (void)dt;
    if (!label_ || !caret_->parent()) return;
    // The caret stands just after the text, in the label's parent's space.
    eng::Vec2 at = label_->position();
    eng::Size size = label_->contentSize();
    // Finds the label's left edge whatever its anchor: at x 100, anchor 0.5, width 60 and scale 1
    // it is 70, so the caret stands at 132.
    float left = at.x - label_->anchorPoint().x * size.width * label_->scaleX();
    caret_->setPosition(left + size.width * label_->scaleX() + 2, at.y);
}

void NameEntry::onEnter() {
    eng::Node::onEnter();
    eng::Director::instance().touchDispatcher().addHandler(this, this, kTouchPriority, false);
    registered_ = true;
    scheduleUpdate();
}

void NameEntry::onExit() {
    // Ended before the base class exits, so the fallback is filled in and the sink released even
    // if the screen closes mid-typing.
    end();
    if (registered_) eng::Director::instance().touchDispatcher().removeHandler(this);
    registered_ = false;
    unscheduleUpdate();
    eng::Node::onExit();
}
