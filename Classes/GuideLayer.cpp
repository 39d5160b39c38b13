// The first month's guide: its plate of words, the pointing hand that follows the button it names
// and its Skip button. Depends on Player (the lasting flag), KivStatic and the engine's nodes.
#include "GuideLayer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "GameManager.h"
#include "MenuItemSpriteScale.h"
#include "Player.h"
#include "eng/Actions.h"
#include "eng/Director.h"
#include "eng/MenuItem.h"

namespace {

constexpr eng::Color4 kPlateColour(60, 36, 30, 240);
constexpr float kPlateWidth = 460;                 // points
constexpr float kPlatePadding = 14;
constexpr float kHandLift = 70;                    // points of the hand's tip above its target
constexpr float kHandInset = 10;                   // points the tip reaches into the target
constexpr float kSkipScale = 0.8f;
// The hand's turn (degrees clockwise) for each side it can point from; drawn, it points down.
constexpr float kFromAbove = 0, kFromBelow = 180, kFromRight = 90, kFromLeft = -90;
const char kHandPicture[] = "img_guide_hand.png";

bool shown(const eng::Node* node) {
    for (const eng::Node* n = node; n; n = n->parent()) {
        if (!n->isVisible()) return false;
    }
    return node && node->isRunning();
}

eng::Rect worldBox(const eng::Node& node) {
    return node.nodeToWorldTransform().applyToRect(eng::Rect({0, 0}, node.contentSize()));
}

// What the screen draws, in drawing order: the boxes of its words and numbers (the target's
// too) and of its whole pictures, the guide's own aside.
struct Drawn {
    eng::Rect box;
    bool words;
};

void collectDrawn(const eng::Node& node, const eng::Node& guide, std::vector<Drawn>& drawn) {
    if (!node.isVisible() || &node == &guide) return;
    std::vector<const eng::Node*> children;
    for (const auto& child : node.children()) children.push_back(child.get());
    std::stable_sort(children.begin(), children.end(),
                     [](const eng::Node* a, const eng::Node* b) { return a->zOrder() < b->zOrder(); });
    size_t i = 0;
    for (; i < children.size() && children[i]->zOrder() < 0; ++i) collectDrawn(*children[i], guide, drawn);
    if (!node.text().empty() && node.displayedOpacity() > 0) {
        drawn.push_back({worldBox(node), true});
    } else if (auto* sprite = dynamic_cast<const eng::Sprite*>(&node);
               sprite && !sprite->isEmpty() && sprite->displayedOpacity() == 255) {
        drawn.push_back({worldBox(node), false});
    }
    for (; i < children.size(); ++i) collectDrawn(*children[i], guide, drawn);
}

// The boxes of the words in sight: those that no picture drawn after them covers whole (the
// home screen's under the day's gift, the planner's days under its cards).
std::vector<eng::Rect> wordsInSight(const std::vector<Drawn>& drawn) {
    constexpr float kSlack = 1;
    std::vector<eng::Rect> words;
    for (size_t i = 0; i < drawn.size(); ++i) {
        if (!drawn[i].words) continue;
        const eng::Rect& w = drawn[i].box;
        bool hidden = false;
        for (size_t k = i + 1; k < drawn.size() && !hidden; ++k) {
            const eng::Rect& p = drawn[k].box;
            hidden = !drawn[k].words && p.minX() <= w.minX() + kSlack && p.maxX() >= w.maxX() - kSlack &&
                     p.minY() <= w.minY() + kSlack && p.maxY() >= w.maxY() - kSlack;
        }
        if (!hidden) words.push_back(w);
    }
    return words;
}

// The area of `box` that lies over words.
float coveredArea(const eng::Rect& box, const std::vector<eng::Rect>& words) {
    float area = 0;
    for (const eng::Rect& w : words) {
        const float x = std::min(box.maxX(), w.maxX()) - std::max(box.minX(), w.minX());
        const float y = std::min(box.maxY(), w.maxY()) - std::max(box.minY(), w.minY());
        if (x > 0 && y > 0) area += x * y;
    }
    return area;
}

}  // namespace

GuideLayer::Aim GuideLayer::aimAt(const eng::Node& target, bool wordsBelow) const {
    const eng::Size win = eng::Director::instance().winSize();
    const eng::Size size = target.contentSize();
    const eng::Vec2 centre = target.convertToWorldSpace({size.width / 2, size.height / 2});
    const eng::Vec2 low = target.convertToWorldSpace({0, 0});
    const eng::Vec2 high = target.convertToWorldSpace({size.width, size.height});
    const float length = hand_->contentSize().height > 0 ? hand_->contentSize().height : kHandLift;
    const float half = (hand_->contentSize().width > 0 ? hand_->contentSize().width : kHandLift) / 2;
    // The tip reaches a little into the target at its edge, never deep into a large one; from a
    // side, it stops short of a wide button's middle, where its words are.
    const float topY = std::min(high.y, centre.y + 40) - kHandInset;
    const float bottomY = std::max(low.y, centre.y - 40) + kHandInset;
    const float rightX = std::min(high.x, centre.x + 160) - kHandInset;
    const float leftX = std::max(low.x, centre.x - 160) + kHandInset;
    std::vector<Aim> aims = {
        {kFromAbove, {centre.x, topY}, eng::Rect(centre.x - half, topY, 2 * half, length)},
        {kFromBelow, {centre.x, bottomY}, eng::Rect(centre.x - half, bottomY - length, 2 * half, length)},
        {kFromRight, {rightX, centre.y}, eng::Rect(rightX, centre.y - half, length, 2 * half)},
        {kFromLeft, {leftX, centre.y}, eng::Rect(leftX - length, centre.y - half, length, 2 * half)},
    };
    // Words meant to go under the target leave no room for the hand there.
    if (wordsBelow) aims.erase(aims.begin() + 1);

    const eng::Node* root = this;
    while (root->parent()) root = root->parent();
    std::vector<Drawn> drawn;
    collectDrawn(*root, *this, drawn);
    const std::vector<eng::Rect> words = wordsInSight(drawn);
    // The first way in the window that hides no words, slid along the target's edge as far as it
    // takes (the tip stays on the target); where each hides some, the one hiding least.
    auto inWindow = [&win](const eng::Rect& box) {
        return box.minX() >= 0 && box.maxX() <= win.width && box.minY() >= 0 && box.maxY() <= win.height;
    };
    std::optional<Aim> best;
    float bestCovered = 0;
    for (const Aim& aim : aims) {
        const bool along = aim.rotation == kFromAbove || aim.rotation == kFromBelow;  // slides along x
        const float from = (along ? low.x : low.y) + kHandInset, to = (along ? high.x : high.y) - kHandInset;
        std::vector<float> slides = {0};
        for (const eng::Rect& w : words) {
            if (coveredArea(aim.box, {w}) <= 0) continue;
            slides.push_back(along ? w.maxX() - aim.box.minX() + 1 : w.maxY() - aim.box.minY() + 1);
            slides.push_back(along ? w.minX() - aim.box.maxX() - 1 : w.minY() - aim.box.maxY() - 1);
        }
        std::stable_sort(slides.begin(), slides.end(), [](float a, float b) { return std::abs(a) < std::abs(b); });
        for (const float slide : slides) {
            Aim moved = aim;
            (along ? moved.tip.x : moved.tip.y) += slide;
            moved.box.origin = along ? eng::Vec2(aim.box.minX() + slide, aim.box.minY())
                                     : eng::Vec2(aim.box.minX(), aim.box.minY() + slide);
            const float tipAlong = along ? moved.tip.x : moved.tip.y;
            if (tipAlong < from || tipAlong > to || !inWindow(moved.box)) continue;
            const float covered = coveredArea(moved.box, words);
            if (covered <= 0) return moved;
            if (!best || covered < bestCovered) {
                best = moved;
                bestCovered = covered;
            }
        }
    }
    if (best) return *best;
    // Nowhere in the window: from above, the tip kept on the screen.
    Aim above = aims.front();
    above.tip.y = std::max(0.0f, above.tip.y);
    return above;
}

eng::Node* GuideLayer::findShown(eng::Node* root, const std::string& picture) {
    if (!root) return nullptr;
    for (const auto& child : root->children()) {
        if (child->pictureName() == picture && shown(child.get())) {
            // A button's image: point at the button, which is what takes the tap.
            if (dynamic_cast<eng::MenuItem*>(root)) return root;
            return child.get();
        }
        if (eng::Node* found = findShown(child.get(), picture)) return found;
    }
    return nullptr;
}

bool GuideLayer::wanted() {
    Player* p = GameManager::sharedGameManager()->player.get();
    if (!p || p->guideDone) return false;
    // The first month and the homecoming after it; a game loaded later never starts the guide.
    return p->years == 2046 && (p->months == 1 || p->months == 2);
}

void GuideLayer::finish() {
    Player* p = GameManager::sharedGameManager()->player.get();
    if (p && !p->guideDone) p->rememberGuideDone();
}

eng::RefPtr<GuideLayer> GuideLayer::createIfWanted(StepOf stepOf) {
    if (!wanted()) return nullptr;
    return eng::make<GuideLayer>(std::move(stepOf));
}

GuideLayer::GuideLayer(StepOf stepOf) : stepOf_(std::move(stepOf)) {
    const eng::Size win = eng::Director::instance().winSize();
    setContentSize(win);
    plate_ = eng::ColorLayer::create(kPlateColour, eng::Size(kPlateWidth, 60));
    addChild(plate_, 0);
    words_ = eng::TextLabel::create("", "Helvetica-Bold", 22, eng::Size(kPlateWidth - 2 * kPlatePadding, 0),
                                    eng::HAlign::Center, eng::VAlign::Center);
    words_->setAnchorPoint({0.5f, 0.5f});
    addChild(words_, 1);
    // The holder stands at the hand's tip and turns it towards the target; the hand bobs inside it.
    handHolder_ = eng::make<eng::Node>();
    addChild(handHolder_, 2);
    hand_ = eng::Sprite::create(kHandPicture);
    hand_->setAnchorPoint({0.5f, 0});
    handHolder_->addChild(hand_);
    hand_->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::MoveBy::create(0.35, eng::Vec2(0, -12)), eng::MoveBy::create(0.35, eng::Vec2(0, 12))})));
    // "Skip guide": an event under the guide has a Skip of its own, for its words.
    auto skip = MenuItemSpriteScale::itemFromNormalSprite(eng::Sprite::create("button_skip_guide.png"),
                                                          eng::Sprite::create("button_skip_guide.png"), nullptr,
                                                          [this](eng::MenuItem&) { onSkip(); });
    skip->setScale(kSkipScale);
    skip_ = eng::RefPtr<eng::MenuItem>(skip.get());
    skipMenu_ = eng::Menu::create({skip});
    skipMenu_->setPosition(0, 0);
    addChild(skipMenu_, 3);
    setVisible(false);
}

void GuideLayer::onEnter() {
    eng::Layer::onEnter();
    scheduleUpdate();
    update(0);
}

void GuideLayer::update(float dt) {
    (void)dt;
    if (!wanted()) {
        removeFromParent();
        return;
    }
    place(stepOf_ ? stepOf_() : Step{});
}

void GuideLayer::place(const Step& step) {
    shown_ = step.text;
    target_ = step.target && shown(step.target) ? step.target : nullptr;
    setVisible(!shown_.empty());
    if (shown_.empty()) return;
    const eng::Size win = eng::Director::instance().winSize();
    // Pressed, Skip keeps the size its press gave it.
    const bool pressed = skip_->isSelected();
    if (!pressed) skip_->setScale(kSkipScale);
    const eng::Size skipSize(skip_->contentSize().width * kSkipScale, skip_->contentSize().height * kSkipScale);
    // Words placed at a window edge sit over a screen's header or footer, where a Skip above or
    // below them would cover the screen's own words: it goes beside the plate, which narrows.
    const bool skipBeside = step.wordsAtTop > 0;
    constexpr float kSkipGap = 8, kEdgeMargin = 6;
    const float plateWidth =
        skipBeside ? std::min(kPlateWidth, win.width - 2 * kEdgeMargin - kSkipGap - skipSize.width) : kPlateWidth;
    if (words_->style().box.width != plateWidth - 2 * kPlatePadding)
        words_->setBoxSize(eng::Size(plateWidth - 2 * kPlatePadding, 0));
    if (words_->text() != shown_) words_->setString(shown_);
    const eng::Size text = words_->contentSize();
    const float plateHeight = text.height + 2 * kPlatePadding;

    // The hand points at the target from above where it can; where that would cover words the
    // player reads (or leave the window) it points from below, then from either side. The words
    // sit on the far side of the hand from the edge.
    float plateY = win.height * 0.62f;
    handHolder_->setVisible(target_ != nullptr);
    if (target_) {
        const Aim aim = aimAt(*target_, step.wordsBelow);
        handHolder_->setPosition(aim.tip);
        handHolder_->setRotation(aim.rotation);
        const eng::Size size = target_->contentSize();
        const eng::Vec2 bottom = target_->convertToWorldSpace({size.width / 2, 0});
        const float handTop = aim.box.maxY();
        const float belowY = bottom.y - 12 - plateHeight / 2;
        plateY = handTop + 20 + plateHeight / 2;
        if (aim.rotation == kFromBelow) {
            plateY = aim.box.minY() - 20 - plateHeight / 2;
        } else if (step.wordsBelow && belowY - plateHeight / 2 >= 8) {
            plateY = belowY;
        } else if (plateY + plateHeight / 2 > win.height - 90) {
            plateY = std::max(90.0f, std::min(aim.tip.y, aim.box.minY()) - 80 - plateHeight / 2);
        }
    }
    if (step.wordsAtTop > 0) plateY = win.height - step.wordsAtTop;
    const float plateX =
        skipBeside ? (win.width - plateWidth - kSkipGap - skipSize.width) / 2 + plateWidth / 2 : win.width / 2;
    plate_->setContentSize(eng::Size(plateWidth, plateHeight));
    plate_->setPosition(plateX - plateWidth / 2, plateY - plateHeight / 2);
    words_->setPosition(plateX, plateY);
    // Otherwise Skip sits at the words' plate's right end, on the side away from the hand.
    const bool plateBelowHand = target_ && plateY < handHolder_->position().y;
    const bool roomAbove = plateY + plateHeight / 2 + 56 < win.height;
    const bool roomBelow = plateY - plateHeight / 2 - 56 > 0;
    if (skipBeside) {
        skip_->setPosition(plateX + plateWidth / 2 + kSkipGap + skipSize.width / 2, plateY);
    } else {
        skip_->setPosition(plateX + plateWidth / 2 - skipSize.width / 2, (plateBelowHand || !roomAbove) && roomBelow
                                                                             ? plateY - plateHeight / 2 - 28
                                                                             : plateY + plateHeight / 2 + 28);
    }
    // Never over the button the hand points at: beside it instead, on the side with room.
    if (target_) {
        const eng::Size size = target_->contentSize();
        const eng::Vec2 low = target_->convertToWorldSpace({0, 0});
        const eng::Vec2 high = target_->convertToWorldSpace({size.width, size.height});
        const eng::Vec2 at = skip_->position();
        const bool overlaps = at.x + skipSize.width / 2 > low.x && at.x - skipSize.width / 2 < high.x &&
                              at.y + skipSize.height / 2 > low.y && at.y - skipSize.height / 2 < high.y;
        if (overlaps) {
            // Where neither side holds it whole, it goes smaller on the side with more room.
            const float roomRight = win.width - high.x - kSkipGap, roomLeft = low.x - kSkipGap;
            const bool right = roomRight >= skipSize.width || roomRight >= roomLeft;
            const float room = std::max(1.0f, right ? roomRight : roomLeft);
            const float width = std::min(skipSize.width, room);
            if (!pressed) skip_->setScale(kSkipScale * width / skipSize.width);
            skip_->setPosition(right ? high.x + kSkipGap + width / 2 : low.x - kSkipGap - width / 2, at.y);
        }
    }
}

void GuideLayer::onSkip() {
    gameManager->playEffect(2);
    finish();
    removeFromParent();
}
