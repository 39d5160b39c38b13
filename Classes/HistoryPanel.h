// The history pop-up of an event: the lines this month's events have said so far, with their
// speakers, each choice with the one taken, scrolled to the last. The finger or the wheel
// scrolls it, Page Up / Page Down turn it a view at a time, and Close, the back key or the wheel
// turned down past the last line close it. It claims every touch beneath it while open.
// Depends on DialogueHistory, MaskLayer, MenuX, WordButton, Strings, GameManager and the engine's
// scroll view and key listeners.
#pragma once

#include <functional>
#include <vector>

#include "DialogueHistory.h"
#include "MaskLayer.h"
#include "WordButton.h"
#include "eng/KeyListener.h"
#include "eng/ScrollView.h"
#include "eng/Sprite.h"

class HistoryPanel : public MaskLayer, public eng::KeyListener {
public:
    static constexpr int kPriority = -131;   // over the event and its reading buttons
    static constexpr float kWheelStep = 64;  // points a line of the wheel scrolls

    // `onClosed` is called once the panel has left its parent.
    static eng::RefPtr<HistoryPanel> create(const DialogueHistory& history, std::function<void()> onClosed);
    HistoryPanel(const DialogueHistory& history, std::function<void()> onClosed);

    void close();
    void setOnClosed(std::function<void()> onClosed) { onClosed_ = std::move(onClosed); }
    // Scrolls by `points` (> 0 shows later lines) within the ends.
    void scrollBy(float points);
    bool atLastLine() const;
    bool atFirstLine() const;

    eng::ScrollView* scrollView() const { return scroll_.get(); }
    WordButton* closeButton() const { return close_.get(); }
    size_t lineCount() const { return lines_; }

    void onEnter() override;
    void update(float dt) override;
    void onExit() override;
    void onBackKey() override;
    bool onKeyPressed(eng::Key key) override;
    bool onScrollWheel(eng::Vec2 point, float lines) override;

private:
    // Adds the labels of one entry below `top` in the container; returns the new top.
    float addEntry(eng::Node& container, const DialogueHistory::Entry& entry, float top, float width);
    // The offset nearest `y`, within the ends, that shows a whole line at the view's top.
    float offsetWithWholeLines(float y) const;
    float addText(eng::Node& container, const std::string& text, float top, float width, float fontSize,
                  eng::Color3 colour, float indent);

    // Where a line of the history stands in the scrolled container, in points.
    struct LineSpan {
        float top;
        float bottom;
    };

    std::function<void()> onClosed_;
    eng::RefPtr<eng::ScrollView> scroll_;
    eng::RefPtr<WordButton> close_;
    size_t lines_ = 0;                 // labels laid out
    std::vector<LineSpan> lineSpans_;  // every line of every label, top to bottom
    bool listening_ = false;
    bool closed_ = false;
};
