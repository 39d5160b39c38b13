// The first month's guide: its plate of words, the pointing hand that follows the button it names
// and its Skip button. Depends on Player (the lasting flag), KivStatic and the engine's nodes.
#include "GuideLayer.h"

#include <algorithm>
#include <cmath>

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
const char kHandPicture[] = "img_guide_hand.png";

bool shown(const eng::Node* node) {
    for (const eng::Node* n = node; n; n = n->parent()) {
        if (!n->isVisible()) return false;
    }
    return node && node->isRunning();
}

}  // namespace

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
    hand_ = eng::Sprite::create(kHandPicture);
    hand_->setAnchorPoint({0.5f, 0});
    addChild(hand_, 2);
    hand_->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::MoveBy::create(0.35, eng::Vec2(0, -12)), eng::MoveBy::create(0.35, eng::Vec2(0, 12))})));
    // "Skip guide": an event under the guide has a Skip of its own, for its words.
    auto skip = MenuItemSpriteScale::itemFromNormalSprite(eng::Sprite::create("button_skip_guide.png"),
                                                          eng::Sprite::create("button_skip_guide.png"), nullptr,
                                                          [this](eng::MenuItem&) { onSkip(); });
    skip->setScale(0.8f);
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
    const eng::Size skipSize(skip_->contentSize().width * skip_->scale(), skip_->contentSize().height * skip_->scale());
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

    // The hand stands over the target; the words sit on the far side of the hand from the edge.
    float plateY = win.height * 0.62f;
    hand_->setVisible(target_ != nullptr);
    if (target_) {
        const eng::Size size = target_->contentSize();
        const eng::Vec2 centre = target_->convertToWorldSpace({size.width / 2, size.height / 2});
        const eng::Vec2 top = target_->convertToWorldSpace({size.width / 2, size.height});
        const float handHeight = hand_->contentSize().height > 0 ? hand_->contentSize().height : kHandLift;
        const eng::Vec2 bottom = target_->convertToWorldSpace({size.width / 2, 0});
        float tipY = std::min(top.y, centre.y + 40) - 10;
        // A button at the window's top edge leaves no room above it: the hand points up from below.
        const bool fromBelow = tipY + handHeight > win.height;
        if (fromBelow) tipY = std::max(bottom.y, centre.y - 40) + 10;
        hand_->setScaleY(fromBelow ? -1.0f : 1.0f);
        hand_->setPosition(centre.x, std::max(0.0f, tipY));
        const float handTop = fromBelow ? tipY : tipY + handHeight;
        const float belowY = bottom.y - 12 - plateHeight / 2;
        plateY = handTop + 20 + plateHeight / 2;
        if (fromBelow) {
            plateY = tipY - handHeight - 20 - plateHeight / 2;
        } else if (step.wordsBelow && belowY - plateHeight / 2 >= 8) {
            plateY = belowY;
        } else if (plateY + plateHeight / 2 > win.height - 90) {
            plateY = std::max(90.0f, tipY - 80 - plateHeight / 2);
        }
    }
    if (step.wordsAtTop > 0) plateY = win.height - step.wordsAtTop;
    const float plateX =
        skipBeside ? (win.width - plateWidth - kSkipGap - skipSize.width) / 2 + plateWidth / 2 : win.width / 2;
    plate_->setContentSize(eng::Size(plateWidth, plateHeight));
    plate_->setPosition(plateX - plateWidth / 2, plateY - plateHeight / 2);
    words_->setPosition(plateX, plateY);
    // Otherwise Skip sits at the words' plate's right end, on the side away from the hand.
    const bool plateBelowHand = target_ && plateY < hand_->position().y;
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
            const float right = high.x + 8 + skipSize.width / 2;
            const float left = low.x - 8 - skipSize.width / 2;
            skip_->setPosition(right + skipSize.width / 2 <= win.width ? right : std::max(skipSize.width / 2, left),
                               at.y);
        }
    }
}

void GuideLayer::onSkip() {
    gameManager->playEffect(2);
    finish();
    removeFromParent();
}
