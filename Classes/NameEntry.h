// Typing into the name field of the name screen or the call field of the call screen: while the
// entry is open the engine's typed text goes into the game manager's inputText, Backspace takes
// off one whole UTF-8 character, Enter or a tap outside the field ends the entry, and a caret
// blinks after the field's label. Depends on GameManager (inputText) and the engine's director
// (text sink), touch dispatcher and actions.
#pragma once

#include <string>

#include "eng/Director.h"
#include "eng/Node.h"
#include "eng/TextLabel.h"
#include "eng/TouchDispatcher.h"

class NameEntry : public eng::Node, public eng::TextInputSink, public eng::TouchHandler {
public:
    static constexpr size_t kMaxBytes = 15;    // what the screens keep of inputText
    static constexpr int kTouchPriority = -1000;  // hears every touch first, and passes it on

    // `field` is the tappable area (touches inside it keep the entry open) and `label` the text
    // the caret follows; both belong to the screen. `fallback` replaces a text left empty.
    static eng::RefPtr<NameEntry> create(eng::Node* field, eng::TextLabel* label, const std::string& fallback);
    NameEntry(eng::Node* field, eng::TextLabel* label, std::string fallback);
    ~NameEntry() override;

    void begin();
    void end();
    bool isOpen() const { return open_; }
    eng::Node* caret() const { return caret_.get(); }

    // The screens' every-frame rule: at most kMaxBytes bytes, cut back to the last whole UTF-8
    // character, and "empty" read as `fallback`.
    static std::string takeInput(const std::string& inputText, const std::string& fallback);
    // What of typed text may enter a name: printable characters that the label's font can draw
    // (every printable one when no text backend is installed).
    static std::string drawableText(const std::string& utf8, const std::string& fontName);
    // `text` without its last UTF-8 character.
    static std::string withoutLastCharacter(const std::string& text);
    // The longest start of `text` of at most `maxBytes` bytes that ends on a whole character.
    static std::string cutToWholeCharacters(const std::string& text, size_t maxBytes);

    // eng::TextInputSink
    void onTextInserted(const std::string& utf8) override;
    void onTextDeletedBackward() override;
    void onTextCommitted() override;
    // eng::TouchHandler: a touch outside the field ends the entry; none is claimed.
    bool onTouchBegan(eng::Touch& touch) override;

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

private:
    eng::Node* field_;        // not owned: the screen holds it
    eng::TextLabel* label_;   // not owned: the screen holds it
    std::string fallback_;
    eng::RefPtr<eng::TextLabel> caret_;
    bool open_ = false;
    bool registered_ = false;
};
