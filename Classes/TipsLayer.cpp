// TipsLayer: the strip's pictures and label, and the tip cycle of move, pause and next tip.
#include "TipsLayer.h"

#include "KivStatic.h"
#include "Strings.h"
#include "eng/Actions.h"
#include "eng/Random.h"
#include "eng/Sprite.h"

namespace {
constexpr int kLabelX = 310, kLabelY = 26;  // grid point of the label's left-middle point
}

eng::RefPtr<TipsLayer> TipsLayer::create() {
    auto layer = eng::make<TipsLayer>();
    if (!layer->init()) return nullptr;
    return layer;
}

TipsLayer::~TipsLayer() {
    // The label's run calls back into this layer; it must not outlive it.
    if (label_) label_->stopAllActions();
}

bool TipsLayer::init() {
    // Keys count from 1 and indices from 0, so tips_[0] holds "tips.1".
    tips_.clear();
    for (int i = 1; i <= kTipCount; ++i) tips_.push_back(Strings::get("tips." + std::to_string(i)));

    auto frame = eng::Sprite::create("bg_wave.png");
    frame->setPosition(KivStatic::spr(160, 39));
    addChild(frame, 2);

    auto ground = eng::Sprite::create("bg_wavetips.png");
    ground->setPosition(KivStatic::spr(160, 26));
    // Drawn at z 0, under the label at 1 and the frame at 2, so the text passes behind the frame.
    addChild(ground, 0);

    label_ = eng::TextLabel::create("", "Helvetica-Bold", static_cast<float>(12 * KivStatic::r()));
    if (!label_) return false;
    label_->setColor({125, 57, 54});
    label_->setAnchorPoint({0, 0.5f});
    label_->setPosition(KivStatic::spr(kLabelX, kLabelY));
    addChild(label_, 1);

    runTips();
    return true;
}

// Picks evenly among the indices other than lastTip_: after tip 3 the candidates are 0, 1, 2, 4
// and so on, so a pick of 3 gives tip 4. Since lastTip_ starts at 0, the first tip shown is never
// tips_[0].
void TipsLayer::runTips() {
    std::vector<int> candidates;
    for (int i = 0; i < static_cast<int>(tips_.size()); ++i)
        if (i != lastTip_) candidates.push_back(i);
    if (candidates.empty()) return;
    const auto pick = eng::Random::instance().below(static_cast<uint32_t>(candidates.size()));
    lastTip_ = candidates[pick];
    label_->setString(tips_[static_cast<size_t>(lastTip_)]);

    // The width must be read after setString. Dividing by kSpeed keeps the pace equal for long and
    // short tips: a width of 380 travels 1000 points in 20 seconds.
    const float distance = label_->contentSize().width + kRunExtra;
    label_->runAction(eng::Sequence::create({
        eng::MoveBy::create(static_cast<double>(distance) / kSpeed, {-distance, 0}),
        eng::Delay::create(kPauseSeconds),
        eng::CallFunc::create([this] { tipsCallF(); }),
    }));
}

void TipsLayer::tipsCallF() {
    label_->setString("");
    // MoveBy is relative, so without this reset each run would start where the last one ended.
    label_->setPosition(KivStatic::spr(kLabelX, kLabelY));
    runTips();
}
