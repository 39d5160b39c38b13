// The history pop-up: a tall panel, its title, the scrolled lines and the close button.
// Depends on DialogueHistory, EventLayer's text measuring, MenuX, WordButton, Strings, GameManager.
#include "HistoryPanel.h"

#include <algorithm>
#include <cmath>

#include "EventLayer.h"
#include "GameManager.h"
#include "MenuX.h"
#include "Strings.h"
#include "eng/ColorLayer.h"
#include "eng/Director.h"
#include "eng/TextLabel.h"

namespace {

const char kPanelPicture[] = "bg_history.png";
const char kFont[] = "Helvetica-Bold";
constexpr float kPanelWidth = 600;  // points, as the picture
constexpr float kPanelHeight = 800;
constexpr float kMargin = 44;     // points between the panel's edge and the lines
constexpr float kTitleBand = 92;  // points at the top for the title
constexpr float kCloseBand = 96;  // points at the bottom for the close button
constexpr float kTextSize = 22;
constexpr float kNameSize = 18;
constexpr float kGap = 14;  // points between two entries
constexpr eng::Color3 kWords(70, 41, 41);
constexpr eng::Color3 kNames(176, 104, 58);
constexpr eng::Color3 kNarration(110, 88, 80);
constexpr eng::Color3 kNotChosen(160, 146, 140);
constexpr eng::Color3 kChosen(46, 120, 70);

}  // namespace

eng::RefPtr<HistoryPanel> HistoryPanel::create(const DialogueHistory& history, std::function<void()> onClosed) {
    return eng::make<HistoryPanel>(history, std::move(onClosed));
}

HistoryPanel::HistoryPanel(const DialogueHistory& history, std::function<void()> onClosed)
    : MaskLayer(kPriority), onClosed_(std::move(onClosed)) {
    const eng::Size win = eng::Director::instance().winSize();
    setContentSize(win);
    setBackKeyEnabled(true);
    // The event stays in sight, dimmed, behind its history.
    addChild(eng::ColorLayer::create(eng::Color4(0, 0, 0, 110), win), 0);

    const float height = std::min(kPanelHeight, win.height - 40);
    auto panel = eng::Sprite::create(kPanelPicture);
    const eng::Size picture = panel->contentSize();
    if (picture.height > 0) panel->setScaleY(height / picture.height);
    panel->setPosition(win.width / 2, win.height / 2);
    addChild(panel, 1);
    const float bottom = win.height / 2 - height / 2;
    const float top = win.height / 2 + height / 2;
    const float left = win.width / 2 - kPanelWidth / 2;

    auto title = eng::TextLabel::create(Strings::get("reader.history"), kFont, 30);
    title->setColor(kNames);
    title->setPosition(win.width / 2, top - kTitleBand / 2 - 6);
    addChild(title, 2);

    const float viewWidth = kPanelWidth - 2 * kMargin;
    const float viewHeight = height - kTitleBand - kCloseBand;
    scroll_ = eng::ScrollView::create(eng::Size(viewWidth, viewHeight));
    scroll_->setDirection(eng::ScrollDirection::Vertical);
    scroll_->setTouchPriority(kPriority - 1);
    scroll_->setPosition(left + kMargin, bottom + kCloseBand);
    addChild(scroll_, 2);

    auto container = eng::make<eng::Node>();
    float y = 0;  // laid out downwards from 0, then lifted so the first line sits at the top
    for (const DialogueHistory::Entry& entry : history.entries()) y = addEntry(*container, entry, y, viewWidth);
    if (history.entries().empty())
        y = addText(*container, Strings::get("reader.historyEmpty"), y, viewWidth, kTextSize, kNarration, 0);
    float contentHeight = std::max(-y, viewHeight);
    // At the last line the view's top edge would cut a line in two under the title: a margin
    // below the last line lowers it to the top of the next line.
    const float viewTop = viewHeight - contentHeight;  // in the laid-out space, at the last line
    for (const LineSpan& line : lineSpans_) {
        if (line.top > viewTop + 0.5f && line.bottom < viewTop - 0.5f) contentHeight += viewTop - line.bottom;
    }
    for (const eng::RefPtr<eng::Node>& child : container->children())
        child->setPosition(child->position().x, child->position().y + contentHeight);
    for (LineSpan& line : lineSpans_) {
        line.top += contentHeight;
        line.bottom += contentHeight;
    }
    scroll_->setContainer(container);
    scroll_->setContentSize(eng::Size(viewWidth, contentHeight));
    scroll_->setContentOffset(eng::Vec2(0, scroll_->maxContainerOffset().y));  // the last line in view

    close_ = WordButton::create(Strings::get("reader.close"), eng::Size(168, 60), 24, [this] { close(); });
    close_->setPosition(win.width / 2, bottom + kCloseBand / 2 + 4);
    auto menu = MenuX::createWithPriority(kPriority - 1, close_);
    menu->setPosition(0, 0);
    addChild(menu, 3);
}

float HistoryPanel::addText(eng::Node& container, const std::string& text, float top, float width, float fontSize,
                            eng::Color3 colour, float indent) {
    const float boxWidth = width - indent;
    const float height = std::max(fontSize * 1.2f, EventLayer::wrappedTextHeight(text, boxWidth, fontSize));
    auto label =
        eng::TextLabel::create(text, kFont, fontSize, eng::Size(boxWidth, height), eng::HAlign::Left, eng::VAlign::Top);
    label->setColor(colour);
    label->setAnchorPoint({0, 1});
    label->setPosition(indent, top);
    container.addChild(label);
    ++lines_;
    // The label's lines: the first as tall as a line alone, each next one a line's step lower.
    const float first = EventLayer::wrappedTextHeight("A", boxWidth, fontSize);
    const float step = std::max(1.0f, EventLayer::wrappedTextHeight("A\nA", boxWidth, fontSize) - first);
    const int count = 1 + std::max(0, static_cast<int>(std::lround((height - first) / step)));
    for (int k = 0; k < count; ++k) {
        const float lineTop = top - static_cast<float>(k) * step;
        lineSpans_.push_back({lineTop, k + 1 == count ? top - height : lineTop - step});
    }
    return top - height;
}

float HistoryPanel::addEntry(eng::Node& container, const DialogueHistory::Entry& entry, float top, float width) {
    using Kind = DialogueHistory::Entry::Kind;
    switch (entry.kind) {
        case Kind::Line:
            if (!entry.speaker.empty()) {
                top = addText(container, entry.speaker, top, width, kNameSize, kNames, 0);
                top = addText(container, entry.text, top - 2, width, kTextSize, kWords, 0);
            } else {
                top = addText(container, entry.text, top, width, kTextSize, kNarration, 0);
            }
            break;
        case Kind::Caption: top = addText(container, entry.text, top, width, kTextSize, kNarration, 0); break;
        case Kind::Choice:
            for (size_t i = 0; i < entry.options.size(); ++i) {
                const bool chosen = static_cast<int>(i) == entry.chosen;
                std::string text = std::string(1, static_cast<char>('A' + i)) + ". " + entry.options[i];
                if (chosen) text += "  (" + Strings::get("reader.chosen") + ")";
                top = addText(container, text, top, width, kTextSize, chosen ? kChosen : kNotChosen, 16);
            }
            break;
    }
    return top - kGap;
}

void HistoryPanel::onEnter() {
    MaskLayer::onEnter();
    scheduleUpdate();
    eng::Director::instance().addKeyListener(this);
    listening_ = true;
}

void HistoryPanel::onExit() {
    unscheduleUpdate();
    if (listening_) eng::Director::instance().removeKeyListener(this);
    listening_ = false;
    MaskLayer::onExit();
}

void HistoryPanel::close() {
    if (closed_) return;
    closed_ = true;
    eng::RefPtr<HistoryPanel> keep(this);
    if (GameManager* manager = GameManager::sharedGameManager()) manager->playEffect(2);
    removeFromParent();
    if (onClosed_) onClosed_();
}

float HistoryPanel::offsetWithWholeLines(float y) const {
    const float low = scroll_->minContainerOffset().y, high = scroll_->maxContainerOffset().y;
    y = std::clamp(y, low, high);
    // The ends stand on whole lines already (the first line's top, the margin below the last).
    if (y <= low || y >= high) return y;
    const float viewHeight = scroll_->viewSize().height;
    float nearest = y;
    float distance = -1;
    for (const LineSpan& line : lineSpans_) {
        const float candidate = viewHeight - line.top;  // the offset that puts this line at the top
        if (distance < 0 || std::abs(candidate - y) < distance) {
            nearest = candidate;
            distance = std::abs(candidate - y);
        }
    }
    return std::clamp(nearest, low, high);
}

void HistoryPanel::scrollBy(float points) {
    const eng::Vec2 at = scroll_->contentOffset();
    // A turn by keys or the wheel stops with a whole line at the view's top.
    scroll_->setContentOffset(eng::Vec2(at.x, offsetWithWholeLines(at.y + points)));
}

void HistoryPanel::update(float dt) {
    (void)dt;
    // A finger's drag, once it has come to rest, settles on the nearest whole line.
    if (scroll_->isDragging() || scroll_->isDecelerating() || scroll_->isAnimatingOffset()) return;
    const eng::Vec2 at = scroll_->contentOffset();
    const float y = offsetWithWholeLines(at.y);
    if (std::abs(y - at.y) > 0.5f) scroll_->setContentOffset(eng::Vec2(at.x, y), true);
}

bool HistoryPanel::atLastLine() const { return scroll_->contentOffset().y >= scroll_->maxContainerOffset().y - 0.5f; }

bool HistoryPanel::atFirstLine() const { return scroll_->contentOffset().y <= scroll_->minContainerOffset().y + 0.5f; }

void HistoryPanel::onBackKey() { close(); }

bool HistoryPanel::onKeyPressed(eng::Key key) {
    const float page = scroll_->viewSize().height * 0.85f;
    if (key == eng::Key::PageUp) scrollBy(-page);
    if (key == eng::Key::PageDown) scrollBy(page);
    // Held keys wait while the history is open.
    return true;
}

bool HistoryPanel::onScrollWheel(eng::Vec2 point, float lines) {
    (void)point;
    // Turned down once more at the last line, the wheel goes back to the event.
    if (lines < 0 && atLastLine()) {
        close();
        return true;
    }
    scrollBy(-lines * kWheelStep);
    return true;
}
