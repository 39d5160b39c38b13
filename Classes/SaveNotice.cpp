// The messages about saves: the strip over a screen after a failed automatic save and the
// title's notice about the store at start.
// Depends on KivStatic, MaskLayer, MenuX, Player (the failure's words), PopupPanel, Strings and the engine.
#include "SaveNotice.h"

#include "KivStatic.h"
#include "MenuX.h"
#include "Player.h"
#include "PopupPanel.h"
#include "Strings.h"
#include "eng/Actions.h"
#include "eng/ColorLayer.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"
#include "eng/TextBackend.h"
#include "eng/TextLabel.h"

namespace {

struct NoticeState {
    int quiet = 0;              // living SaveNotice::Quiet guards
    bool told = false;          // the current failing streak was told
    bool startNoticeShown = false;
    eng::RefPtr<eng::Node> timerOwner;  // never in a scene: runs the one-frame wait
};

// Never destroyed: the game manager, a static made before it, still calls unwatch at exit.
NoticeState& state() {
    static NoticeState& s = *new NoticeState;
    return s;
}

constexpr const char* kShowTimer = "saveNotice.show";

// A failure inside a scene change (a screen saving as it is built) is shown on the screen that
// comes of it: the message waits for the next frame, when the change has been made.
void showOnNextFrame(const std::string& text) {
    NoticeState& s = state();
    if (!s.timerOwner) {
        s.timerOwner = eng::make<eng::Node>();
        s.timerOwner->resume();
    }
    s.timerOwner->unschedule(kShowTimer);
    s.timerOwner->schedule(
        kShowTimer,
        [text](float) {
            eng::Scene* scene = eng::Director::instance().runningScene();
            if (!scene) return;
            if (eng::Node* old = scene->childByTag(SaveNotice::kTagMessage)) old->removeFromParent();
            scene->addChild(SaveNotice::message(text), SaveNotice::kMessageZOrder, SaveNotice::kTagMessage);
        },
        0, 1, 0);
}

}  // namespace

void SaveNotice::watch(eng::KeyValueStore& store) {
    NoticeState& s = state();
    s.quiet = 0;
    s.told = false;
    s.startNoticeShown = false;
    store.setFlushObserver([&store](bool written) {
        NoticeState& now = state();
        if (written) {
            now.told = false;
            return;
        }
        if (now.quiet > 0 || now.told) return;
        now.told = true;
        showOnNextFrame(Player::saveFailureMessage(store.lastFlushProblem()) + "\n" + Strings::get("save.playingOn"));
    });
}

void SaveNotice::unwatch(eng::KeyValueStore& store) {
    store.setFlushObserver(nullptr);
    if (state().timerOwner) state().timerOwner->unschedule(kShowTimer);
}

SaveNotice::Quiet::Quiet() { ++state().quiet; }
SaveNotice::Quiet::~Quiet() { --state().quiet; }

void SaveNotice::markTold() { state().told = true; }

float SaveNotice::fittingFontSize(const std::string& text, eng::Size box, float largest, float smallest) {
    for (float size = largest; size > smallest; size -= 1) {
        eng::TextStyle style;
        style.font = "Helvetica-Bold";
        style.fontSize = size;
        style.box = eng::Size(box.width, 0);
        const auto lines = eng::FallbackTextMetrics::wrap(text, style);
        if (static_cast<float>(lines.size()) * 1.25f * size <= box.height) return size;
    }
    return smallest;
}

eng::RefPtr<eng::Node> SaveNotice::message(const std::string& text) {
    eng::Size win = eng::Director::instance().winSize();
    const float r = static_cast<float>(KivStatic::r());
    const eng::Size box(win.width - 40 * r, 76 * r);
    auto strip = eng::ColorLayer::create(eng::Color4{60, 30, 20, 220}, eng::Size(win.width - 20 * r, box.height + 16 * r));
    strip->setPosition(10 * r, win.height - strip->contentSize().height - 40 * r);
    auto label = eng::TextLabel::create(text, "Helvetica-Bold", fittingFontSize(text, box, 14 * r, 9 * r), box,
                                        eng::HAlign::Center, eng::VAlign::Center);
    label->setColor({255, 245, 225});
    label->setPosition(strip->contentSize().width / 2, strip->contentSize().height / 2);
    strip->addChild(label);
    strip->runAction(eng::Sequence::create({eng::Delay::create(kMessageSeconds), eng::RemoveSelf::create()}));
    return strip;
}

std::string SaveNotice::startText(const eng::KeyValueStore& store) {
    const eng::KeyValueStore::OpenReport& report = store.openReport();
    using Outcome = eng::KeyValueStore::OpenReport::Outcome;
    switch (report.outcome) {
        case Outcome::Opened: return "";
        case Outcome::Restored: return Strings::format("save.restoredAtStart", {report.copyTakenAt, report.asidePath});
        case Outcome::SetAside: return Strings::format("save.setAsideAtStart", report.asidePath);
        case Outcome::CannotSave: return Strings::format("save.cannotSaveAtStart", report.problem);
    }
    return "";
}

bool SaveNotice::startNoticeDue(const eng::KeyValueStore& store) {
    return !state().startNoticeShown && !startText(store).empty();
}

void SaveNotice::setStartNoticeShown() {
    state().startNoticeShown = true;
    // Playing on without saving was the player's choice: the failures to come are known.
    markTold();
}

eng::RefPtr<MaskLayer> SaveNotice::notice(const std::string& text, std::function<void()> onOk) {
    eng::Size win = eng::Director::instance().winSize();
    auto mask = MaskLayer::createWithPriority(kNoticePriority);
    mask->setContentSize(win);
    auto panel = eng::Sprite::create("bg_popup1.png");
    panel->setPosition(win.width / 2, win.height / 2);
    mask->addChild(panel);
    const float r = static_cast<float>(KivStatic::r());
    eng::Size size = panel->contentSize();
    const eng::Size box(size.width - 40 * r, size.height - 90 * r);
    auto label = eng::TextLabel::create(text, "Helvetica-Bold", fittingFontSize(text, box, 14 * r, 9 * r), box,
                                        eng::HAlign::Center, eng::VAlign::Center);
    label->setColor(PopupPanel::kTextColor);
    label->setPosition(size.width / 2, size.height / 2 + 28 * r);
    panel->addChild(label);
    MaskLayer* raw = mask.get();
    auto ok = PopupPanel::button("button_gotta.png", [raw, onOk] {
        eng::RefPtr<MaskLayer> keep(raw);
        raw->removeFromParent();
        if (onOk) onOk();
    });
    ok->setPosition(size.width / 2, 30 * r);
    auto menu = MenuX::createWithPriority(kNoticePriority, ok);
    menu->setPosition(0, 0);
    panel->addChild(menu);
    PopupPanel::popIn(panel.get());
    return mask;
}
