// The event player's command words: what each row of a script does and how it goes on
// (after its action, after 0.5 s, or on a tap). Depends on EventLayer's state, PlayerSprite,
// GameManager (rewards, music), Player (settings, album) and the engine's actions and audio.
//
// Sections: the interpreter; scene and music; figures; speech; event pictures; rewards.
#include <cstdio>

#include "EventLayer.h"
#include "GameManager.h"
#include "KivStatic.h"
#include "KivUtils.h"
#include "Player.h"
#include "PlayerSprite.h"
#include "eng/Actions.h"
#include "eng/Audio.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/PropertyList.h"
#include "eng/TextFormat.h"
#include "eng/TextureCache.h"

namespace {

constexpr int kLastMusicTrack = 27;  // "music" numbers 1..27 are tracks, the rest effects

float winWidth() { return eng::Director::instance().winSize().width; }

// x of a figure slot after "move".
float moveTargetX(const std::string& slot) {
    // The same places playIn passes to KivStatic::spr, already doubled: 68 becomes 136, 252
    // becomes 504 and 160 becomes 320. Text other than "left" or "right" means the middle,
    // matching slotFor.
    if (slot == "left") return 136;
    if (slot == "right") return 504;
    return 320;
}

}  // namespace

// ---------------------------------------------------------------- the interpreter

void EventLayer::actionEvent() {
    // A continuation may still fire after the event has ended. Stopping here keeps it from playing
    // another row or reporting one to onRowPlayed.
    if (finished_) return;
    const std::string command = currentCommand();
    // The host hears of a row before its handler changes anything, and hears of skipped rows as
    // well.
    if (onRowPlayed) onRowPlayed(currentRowNumber_, currentRow_);
    // Words must match exactly. A handler has to arrange for the script to go on, by a
    // continuation, by nextAfter or by waiting for a tap; one that does none of these leaves the
    // event standing on its row.
    if (command == "scene") return playScene();
    if (command == "music") return playMusic();
    if (command == "emote") return playEmote();
    if (command == "move") return playMove();
    if (command == "in") return playIn();
    if (command == "out") return playOut();
    if (command == "say") return playSay();
    if (command == "word") return playWord();
    if (command == "cgin") return playCgIn();
    if (command == "cgout") return playCgOut();
    if (command == "reward") return playReward();
    if (command == "choose") return playChoose();
    if (command == "fin") return playFin();
    // Headings, blank command columns and unknown words are skipped.
    nextAfter(0.5);
}

// Returns the slot itself, so callers can fill or clear it. Its mapping has to stay the same as in
// selectCharaFromString, or a figure stored under one name would be looked up under another.
eng::RefPtr<PlayerSprite>& EventLayer::slotFor(const std::string& slot) {
    if (slot == "left") return left_;
    if (slot == "right") return right_;
    return middle_;
}

PlayerSprite* EventLayer::selectCharaFromString(const std::string& slot) const {
    if (slot == "left") return left_.get();
    if (slot == "right") return right_.get();
    return middle_.get();
}

// A slot can hold a figure that has already left. After a "move" from "left" to "right" both slots
// hold it; an "out" on "right" clears only that one, and "left" still refers to a figure without a
// parent, which counts as empty here.
PlayerSprite* EventLayer::shownFigure(const std::string& slot) const {
    PlayerSprite* figure = selectCharaFromString(slot);
    return figure && figure->parent() ? figure : nullptr;
}

// ---------------------------------------------------------------- scene and music

void EventLayer::playScene() {
    std::string name = "bg_" + field(currentRow_, 4) + ".jpg";
    if (wholeScreen_ && placeTitle_) {
        // The title's sequence lasts 3.6 s (0.3 + 3.0 + 0.3). A second "scene" row within that
        // time would otherwise have the old fade-out hide the new title early.
        placeTitle_->stopAllActions();
        showPlaceTitle(field(currentRow_, 6));
        placeTitle_->setOpacity(0);
        placeTitle_->runAction(eng::Sequence::create(
            {eng::FadeIn::create(0.3), eng::Delay::create(3.0), eng::FadeOut::create(0.3)}));
    }
    // With no background to replace, the picture simply fades in over 1 s. Backgrounds lie at
    // depth 1, figures at 2, event pictures and their covers at 3.
    if (!background_) {
        background_ = eng::Sprite::create(name);
        background_->setPosition(winWidth() / 2, eng::Director::instance().winSize().height / 2);
        background_->setOpacity(0);
        addChild(background_, 1);
        background_->runAction(eng::Sequence::create({eng::FadeIn::create(1.0), continuation()}));
        return;
    }
    // A new place: the words said in the old one do not stay over it.
    bubble_->setVisible(false);
    // The callback holds its own reference, so the layer outlives its removal from the screen for
    // as long as the action can still call it.
    eng::RefPtr<EventLayer> self(this);
    // The picture is swapped between the two fades, when the old one is fully transparent, so the
    // change is not seen. The next row starts after 1 s in all.
    background_->runAction(eng::Sequence::create({eng::FadeOut::create(0.5),
                                                  eng::CallFunc::create([self, name] { self->sceneCallFo(name); }),
                                                  eng::FadeIn::create(0.5), continuation()}));
}

void EventLayer::sceneCallFo(const std::string& backgroundName) {
    if (!background_) return;
    eng::RefPtr<eng::Texture> texture = eng::TextureCache::instance().get(backgroundName);
    if (!texture) {
        // Without a texture the node stays, only empty, so the rest of its sequence still runs and
        // the script goes on.
        background_->clearPicture();
        return;
    }
    eng::Size size = texture->size();
    // The rectangle is set anew along with the texture, since the new picture may differ in size
    // and the old rectangle would crop it or reach beyond it.
    background_->setTexture(texture, eng::Rect(0, 0, size.width, size.height));
    purgeReplacedPicture();  // the background it replaced
}

void EventLayer::playMusic() {
    int n = intField(currentRow_, 4);
    std::string file;
    if (n >= 1 && n <= kLastMusicTrack) {
        // A track number with music switched off plays nothing. The check is nested so that such a
        // row does not fall through to the effects branch.
        if (player && player->isMusicOn) {
            file = eng::format("music/%d-music.ogg", n);
            eng::AudioEngine::current().setBackgroundMusicVolume(player->settings.musicGain());
            eng::AudioEngine::current().playBackgroundMusic(file, false);
            // Set only when a track was really started; with music off the flag keeps its value.
            musicReplaced_ = true;
        }
    } else if (player && player->isEffectOn) {
        file = eng::format("music/%d-sound.ogg", n);
        eng::AudioEngine::current().setEffectsVolume(player->settings.effectsGain());
        eng::AudioEngine::current().playEffect(file);
    }
    // The row does not wait for the sound to end.
    nextAfter(0.5);
}

// ---------------------------------------------------------------- figures

void EventLayer::playEmote() {
    int emote = intField(currentRow_, 5);
    // Emote 0 changes no face. An empty slot is passed over too, unlike in "move" and "out", where
    // it ends the event.
    if (emote == 0) {
        eng::log("no face man");
    } else if (PlayerSprite* figure = shownFigure(field(currentRow_, 4))) {
        figure->setEmote(emote);
    }
    nextAfter(0.5);
}

void EventLayer::playMove() {
    std::string from = field(currentRow_, 4);
    std::string to = field(currentRow_, 5);
    PlayerSprite* figure = shownFigure(from);
    if (!figure) return endWithFault("\"move\" names the empty slot \"" + from + "\"");
    eng::RefPtr<EventLayer> self(this);
    eng::RefPtr<PlayerSprite> moved(figure);
    // The slot is updated after the glide but before the continuation, so the next row already
    // finds the figure under its new slot name.
    figure->runAction(eng::Sequence::create(
        {eng::MoveTo::create(0.5, eng::Vec2(moveTargetX(to), figure->position().y)),
         eng::CallFunc::create([self, moved, to] { self->moveCallFo(moved.get(), to); }), continuation()}));
}

void EventLayer::moveCallFo(PlayerSprite* figure, const std::string& targetSlot) {
    // The slot it came from keeps it too, until a later "in" fills that slot.
    slotFor(targetSlot) = figure;
}

void EventLayer::playIn() {
    int age = intField(currentRow_, 4);
    int character = intField(currentRow_, 5);
    std::string side = field(currentRow_, 6);
    std::string target = field(currentRow_, 7);
    int emote = intField(currentRow_, 8);
    // The row gives the age before the character, while the factory takes the character first.
    eng::RefPtr<PlayerSprite> figure = PlayerSprite::newWithIDAgeEmoteNictation(character, age, emote, false);
    float y = KivStatic::spr(0, 190).y;
    float width = figure->contentSize().width;
    // The figure starts outside the window. With a window 640 wide and a figure 200 wide, "left"
    // starts at -200 and any other side at 2 * (640 + 100) = 1480.
    figure->setPosition(side == "left" ? -width : 2 * (winWidth() + width / 2), y);
    addChild(figure, 2);
    slotFor(target) = figure;
    eng::Vec2 to = target == "left" ? KivStatic::spr(68, 190) : target == "right" ? KivStatic::spr(252, 190)
                                                                                   : KivStatic::spr(160, 190);
    figure->runAction(eng::Sequence::create({eng::MoveTo::create(0.5 * KivStatic::r(), to), continuation()}));
}

void EventLayer::playOut() {
    std::string slot = field(currentRow_, 4);
    PlayerSprite* figure = shownFigure(slot);
    if (!figure) return endWithFault("\"out\" names the empty slot \"" + slot + "\"");
    float half = figure->contentSize().width / 2;
    // Half a width past the edge is enough to hide a figure placed by its centre: one 200 wide
    // goes to -100, or to 100 beyond the right edge.
    float x = field(currentRow_, 5) == "left" ? -half : winWidth() + half;
    eng::RefPtr<EventLayer> self(this);
    figure->runAction(eng::Sequence::create({eng::MoveTo::create(0.5, eng::Vec2(x, figure->position().y)),
                                             eng::CallFunc::create([self, slot] { self->outCallFo(slot); })}));
}

void EventLayer::outCallFo(const std::string& slot) {
    eng::RefPtr<PlayerSprite>& figure = slotFor(slot);
    // `figure` is the slot itself, so clearing it drops the slot's reference. This copy keeps the
    // figure alive until it has been removed.
    eng::RefPtr<PlayerSprite> leaving = figure;
    figure = nullptr;
    // The removal stops the figure's own actions, this one included, so the row goes on from here.
    if (leaving) leaving->removeFromParent();
    actionFinCallFo();
}

// ---------------------------------------------------------------- speech

void EventLayer::playSay() {
    // "scene", "cgin" and "cgout" rows hide the bubble, so each "say" has to show it again.
    bubble_->setVisible(true);
    // The text holds its pages in one field: "Hello|Goodbye" is shown as two pages, starting with
    // the first.
    pages_ = KivUtils::split(field(currentRow_, 5), "|");
    pageIndex_ = 0;
    std::string speaker = field(currentRow_, 4);
    placeBubbleText(speaker != "aside");
    if (speaker == "aside") {
        portrait_->setVisible(false);
    } else {
        std::string picture;
        // These speakers have a portrait per age group: speaker "2" in age group 3 uses
        // "xt_2_3.png". Without a player, group 1 is taken. Others have a single picture, such as
        // "xt_5.png".
        if (speaker == "2" || speaker == "7" || speaker == "8" || speaker == "9") {
            picture = eng::format("xt_%s_%d.png", speaker.c_str(), player ? player->getAgeGroup() : 1);
        } else if (speaker == "1") {
            picture = "xt_1.png";
        } else {
            picture = eng::format("xt_%s.png", speaker.c_str());
        }
        setPortraitPicture(picture);
        portrait_->setVisible(true);
    }
    // Only speakers "1" and "2" get a name. For the rest it stays empty, which also takes away the
    // tag left by the previous speaker.
    std::string name;
    if (player && speaker == "1") name = player->call;
    if (player && speaker == "2") name = player->name;
    showSpeakerName(name);
    showPage();
    showTapArrow(true);
    // No continuation is set up here, because the row lasts until the player has tapped through
    // its pages.
    nothing();
}

void EventLayer::standCaptionLines() {
    // Text shown at once: every line stands in the middle of the screen until a tap.
    const float step = 42 * KivStatic::getOffSet() + 8;
    const float middle = eng::Director::instance().winSize().height / 2;
    // Centres the block of lines. With an offset factor of 1 the step is 50, so three lines stand
    // at 50 above the middle, on it and 50 below it.
    const float top = middle + step * static_cast<float>(captionLabels_.size() - 1) / 2;
    for (size_t i = 0; i < captionLabels_.size(); ++i) {
        captionLabels_[i]->setPosition(captionLabels_[i]->position().x, top - step * static_cast<float>(i));
        captionLabels_[i]->setVisible(true);
    }
    // Marks every label as already started, leaving none to be brought in later.
    nextCaptionLabel_ = captionLabels_.size();
}

// ---------------------------------------------------------------- event pictures

void EventLayer::recordInAlbum(int cgNumber) {
    if (!player) return;
    std::string number = std::to_string(cgNumber);
    static const std::pair<const char*, const char*> kLists[] = {
        {"cg_event.plist", "event"}, {"cg_holiday.plist", "holiday"}, {"cg_end.plist", "end"}};
    for (const auto& [file, list] : kLists) {
        // The first list that names the picture decides its album section, and the search ends
        // there even when nothing is added.
        if (!KivUtils::containsString(eng::PropertyList::readArray(file), number)) continue;
        eng::Value* album = player->imageDict.find(list);
        eng::Value::Array* pictures = album ? album->arrayOrNull() : nullptr;
        // `pictures` points into the player's own data, so the addition changes the album
        // directly. A picture already there is not added twice, and the album is saved only when
        // it changed.
        if (pictures && !KivUtils::containsString(*pictures, number)) {
            pictures->push_back(eng::Value(number));
            player->saveImageDict();
        }
        return;
    }
}

void EventLayer::playCgIn() {
    // The words said before the picture do not stay over it (the next "say" shows the bubble again).
    bubble_->setVisible(false);
    int number = intField(currentRow_, 4);
    recordInAlbum(number);
    colorLayer_ = eng::ColorLayer::create(eng::Color4(255, 255, 255, 255));
    eng::RefPtr<EventLayer> self(this);
    eng::RefPtr<eng::Action> finish = eng::CallFunc::create([self] { self->cginCallFo3(); });
    // The first picture is put up at once beneath an opaque cover, which holds for 0.5 s and then
    // fades, taking 1 s in all.
    if (!cgSprite_) {
        cgSprite_ = eng::Sprite::create(cgPictureName(number));
        cgSprite_->setPosition(winWidth() / 2, eng::Director::instance().winSize().height / 2);
        addChild(cgSprite_, 3);
        colorLayer_->runAction(eng::Sequence::create({eng::Delay::create(0.5), eng::FadeOut::create(0.5), finish}));
    } else {
        // With a picture already showing, the cover starts clear, closes over the old picture, and
        // the swap happens while it is opaque. This takes 2 s: four steps of 0.5 s.
        colorLayer_->setOpacity(0);
        colorLayer_->runAction(eng::Sequence::create(
            {eng::Delay::create(0.5), eng::FadeIn::create(0.5), eng::CallFunc::create([self] { self->cginCallFo1(); }),
             eng::Delay::create(0.5), eng::CallFunc::create([self, number] { self->cginCallFo2(number); }),
             eng::FadeOut::create(0.5), finish}));
    }
    // Added after the picture at the same depth, so the cover is drawn above it.
    addChild(colorLayer_, 3);
    int fade = intField(currentRow_, 5);
    // The cover was created white, so values other than 0, 1 and 3 leave it white. Only the colour
    // is set here; the opacity chosen above stays.
    if (fade == 0 || fade == 1) colorLayer_->setColor(eng::Color3(0, 0, 0));
    if (fade == 3) colorLayer_->setColor(eng::Color3(255, 0, 0));
}

void EventLayer::cginCallFo1() {
    if (colorLayer_) colorLayer_->setOpacity(255);
}

void EventLayer::cginCallFo2(int cgNumber) {
    if (cgSprite_) cgSprite_->setPicture(cgPictureName(cgNumber));
    purgeReplacedPicture();  // the picture it replaced
}

void EventLayer::cginCallFo3() {
    // The member is cleared before the script goes on, since the next row may be another "cgin"
    // that needs it. The local reference keeps the layer alive while it is removed from inside its
    // own action.
    eng::RefPtr<eng::ColorLayer> layer = colorLayer_;
    colorLayer_ = nullptr;
    if (layer) layer->removeFromParent();
    actionFinCallFo();
}

void EventLayer::playCgOut() {
    bubble_->setVisible(false);
    if (!cgSprite_) {
        eng::logWarningf("event %d, row %d: \"cgout\" without an event picture", eventID_, currentRowNumber_);
        // Waits as long as a real "cgout" takes (3.0 + 0.25 + 0.25 s), so the script keeps its
        // timing.
        nextAfter(3.5);
        return;
    }
    // The picture leaves through black: fading it out over the scene would show its figures as
    // ghosts over the figures and the place beneath, so a shade comes over it, the picture goes
    // and the shade lifts off the scene, in the same half second.
    eng::RefPtr<EventLayer> self(this);
    cgSprite_->runAction(
        eng::Sequence::create({eng::Delay::create(3.0), eng::CallFunc::create([self] {
                                   self->cgOutShade_ = eng::ColorLayer::create(eng::Color4(0, 0, 0, 0));
                                   self->addChild(self->cgOutShade_, 3);
                                   self->cgOutShade_->runAction(eng::FadeIn::create(0.25));
                               }),
                               eng::Delay::create(0.25), eng::CallFunc::create([self] { self->cgoutCallfo(); })}));
}

void EventLayer::cgoutCallfo() {
    eng::RefPtr<eng::Sprite> picture = cgSprite_;
    cgSprite_ = nullptr;
    if (picture) picture->removeFromParent();  // its own actions, this one included, stop here
    // The picture's sequence ended with its removal, so the second half runs on the shade. Without
    // a shade the row goes on directly.
    eng::RefPtr<eng::ColorLayer> shade = cgOutShade_;
    if (!shade) {
        actionFinCallFo();
        return;
    }
    eng::RefPtr<EventLayer> self(this);
    // The shade's fade-in and the picture's delay are timed on separate nodes, so the shade is set
    // to full black before it lifts.
    shade->setOpacity(255);
    shade->runAction(eng::Sequence::create({eng::FadeOut::create(0.25), eng::CallFunc::create([self] {
                                                eng::RefPtr<eng::ColorLayer> done = self->cgOutShade_;
                                                self->cgOutShade_ = nullptr;
                                                if (done) done->removeFromParent();
                                                self->actionFinCallFo();
                                            })}));
}

// ---------------------------------------------------------------- rewards

bool EventLayer::applyReward(const std::string& rewardID) {
    // Without a game or a player nothing is granted, and the caller treats the row as having shown
    // nothing.
    if (!gameManager || !player) return false;
    eng::Dictionary reward = gameManager->getRewardDicByRewardID(rewardID);
    player->mergeRewardValues(reward);
    return !gameManager->getAction(reward, this, true).empty();
}

void EventLayer::playReward() {
    if (!applyReward(field(currentRow_, 4))) {
        nextAfter(0.5);
        return;
    }
    eng::RefPtr<EventLayer> self(this);
    // A reward that showed something holds the script for 4 s (2.5 + 1.5); one that showed nothing
    // only for the usual 0.5 s.
    runAction(eng::Sequence::create({eng::Delay::create(2.5), eng::Delay::create(1.5),
                                     eng::CallFunc::create([self] { self->rewardCallF(); })}));
}
