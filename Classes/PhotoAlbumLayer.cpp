// The photo album.
// Sections: building and the catalogues; the tabs and their tiles; the full-window picture;
// the locked endings' hints; leaving.
// Depends on GameManager, Player, KivStatic, KivUtils, PopupPanel, BoScrollview, MenuX,
// MenuItemSpriteScaleScroll, TipsLayer, TitleLayer, Zorvan_android and the engine.
#include "PhotoAlbumLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "GameManager.h"
#include "KivStatic.h"
#include "Strings.h"
#include "KivUtils.h"
#include "MenuItemSpriteScaleScroll.h"
#include "Player.h"
#include "PopupPanel.h"
#include "TipsLayer.h"
#include "TitleLayer.h"
#include "Zorvan_android.h"
#include "eng/Actions.h"
#include "eng/Director.h"
#include "eng/MenuItemImage.h"
#include "eng/PropertyList.h"
#include "eng/TextFormat.h"
#include "eng/TextLabel.h"

namespace {

const eng::Color3 kHintColor{108, 66, 66};

// Keeps one string for each element in the plist's order, so a position in the result can serve as
// an index into a parallel list.
std::vector<std::string> texts(const eng::Value::Array& array) {
    std::vector<std::string> out;
    for (const eng::Value& v : array) out.push_back(v.asString());
    return out;
}

}  // namespace

// ---------------------------------------------------------------- building and the catalogues

eng::RefPtr<eng::Scene> PhotoAlbumLayer::scene(bool showAll) {
    auto scene = eng::Scene::create();
    scene->addChild(eng::make<PhotoAlbumLayer>(showAll));
    return scene;
}

// Builds the album from back to front: the background, the tab picture at depth 1, then the tips
// and the tab buttons at depth 2, so the buttons stay above whichever tab is shown.
PhotoAlbumLayer::PhotoAlbumLayer(bool showAll) : showAll_(showAll) {
    eng::Size win = eng::Director::instance().winSize();
    setContentSize(win);
    setBackKeyEnabled(true);
    alertState_ = kNothingOpen;
    // Runs parallel to "cg_end.plist": tile() looks up a locked ending's name by its position in
    // that catalogue, so the two lists must keep the same order.
    endingNames_ = texts(eng::PropertyList::readArray("endname.plist"));

    auto background = eng::Sprite::create("bg_0.png");
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background);
    if (auto tips = TipsLayer::create()) addChild(tips, 2);

    const char* pictures[] = {"button_album_event.png", "button_album_vacation.png", "button_album_ending.png"};
    const int xs[] = {40, 120, 200};
    // The tags 1 to 3 are the kTab values, so tab - 1 indexes the pictures, the positions and
    // tabButtons_ alike. t is captured by value because the callback runs long after the loop.
    for (int t = 1; t <= 3; ++t) {
        auto button = eng::MenuItemImage::create(pictures[t - 1], pictures[t - 1], [this, t](eng::MenuItem&) {
            onPhotoAlbum(t);
        });
        button->setTag(t);
        button->setPosition(KivStatic::spr(xs[t - 1], 80));
        tabButtons_.push_back(button);
    }
    auto back = eng::MenuItemImage::create("backback.png", "backback.png", [this](eng::MenuItem&) {
        gameManager->playEffect(2);
        onBackToTitleLayer();
    });
    back->setPosition(KivStatic::spr(280, 80));
    // Added after the three tabs, at index 3, so that onPhotoAlbum() can move indices 0 to 2
    // without touching the back button.
    tabButtons_.push_back(back);
    // The tabs listen at -129. The pop-ups use -130 and -131, lower numbers that hear a touch
    // earlier.
    tabMenu_ = MenuX::createWithPriority(-129, tabButtons_);
    tabMenu_->setPosition(0, 0);
    addChild(tabMenu_, 2);

    // The catalogues must be filled before a tab opens, because onPhotoAlbum() sizes the scroller
    // and makes its tiles from them.
    loadImageArray();
    onPhotoAlbum(kTabEnding);
}

void PhotoAlbumLayer::onEnter() {
    BOLayer::onEnter();
    PopupPanel::purgeCaches();
}

// Reads the three full catalogues, then overwrites each picture the player has not collected with
// "0". Overwriting instead of erasing keeps the positions: an unseen third ending stays at index
// 2, and so still finds its own name and conditions.
void PhotoAlbumLayer::loadImageArray() {
    auto seen = [this](const char* key) {
        const eng::Value& list = player->imageDict.get(key);
        // An entry that is not an array gives nullptr, which mark() below takes as nothing
        // collected, so that whole tab is locked.
        return list.isArray() ? &list.asArray() : nullptr;
    };
    const eng::Value::Array* seenEvents = seen("event");
    const eng::Value::Array* seenHolidays = seen("holiday");
    const eng::Value::Array* seenEndings = seen("end");
    events_ = texts(eng::PropertyList::readArray("cg_event.plist"));
    holidays_ = texts(eng::PropertyList::readArray("cg_holiday.plist"));
    endings_ = texts(eng::PropertyList::readArray("cg_end.plist"));
    // Leaving before the marking is what shows every picture: the catalogue numbers simply stay in
    // place.
    if (showAll_) return;
    auto mark = [](std::vector<std::string>& catalogue, const eng::Value::Array* collected) {
        for (std::string& element : catalogue)
            if (!collected || !KivUtils::containsString(*collected, element)) element = "0";
    };
    mark(events_, seenEvents);
    mark(holidays_, seenHolidays);
    mark(endings_, seenEndings);
}

// Any value other than the event or holiday tab gives the endings. onPhotoAlbum() has already
// checked the range when it calls this.
const std::vector<std::string>& PhotoAlbumLayer::list(int tab) const {
    return tab == kTabEvent ? events_ : tab == kTabHoliday ? holidays_ : endings_;
}

// The division is a whole-number one, so both 9 and 10 elements give (3 + 1.5) x 188 = 846 points.
// The extra 1.5 covers a started last row and leaves at least half a tile free below it.
float PhotoAlbumLayer::contentHeight(size_t count) { return (static_cast<float>(count / 3) + 1.5f) * kTile; }

// ---------------------------------------------------------------- the tabs and their tiles

void PhotoAlbumLayer::onPhotoAlbum(int tab) {
    // Rebuilds the tab from scratch, even when it is the one already showing. The range check
    // comes first because tab - 1 indexes fixed arrays below.
    if (tab < kTabEvent || tab > kTabEnding) return;
    gameManager->playEffect(2);
    const int xs[] = {40, 120, 200};
    const float lift = 15.0f * static_cast<float>(KivStatic::r());
    for (int t = 1; t <= 3; ++t) {
        // A button may still be rising from an earlier tap. Without the stop, that move would go
        // on and pull it up again after it has been put back.
        tabButtons_[t - 1]->stopAllActions();
        tabButtons_[t - 1]->setPosition(KivStatic::spr(xs[t - 1], 80));
    }
    // The old tab's tiles are about to go, so the new tab starts with no list item marked as
    // pressed.
    gameManager->pressedListItem = nullptr;
    eng::Vec2 up = KivStatic::spr(xs[tab - 1], 80);
    tabButtons_[tab - 1]->runAction(eng::MoveTo::create(0.2, {up.x, up.y + lift}));
    tab_ = tab;

    const char* backgrounds[] = {"bg_corritor.png", "bg_ward.png", "bg_gem.png"};
    // The scroller and its tiles are children of this picture, so removing it takes the whole old
    // tab off the screen.
    if (tabBackground_) tabBackground_->removeFromParent();
    tabBackground_ = eng::Sprite::create(backgrounds[tab - 1]);
    tabBackground_->setPosition(KivStatic::spr(160, 270));
    // On a short window the background shrinks until its top edge is on the screen.
    const float room = eng::Director::instance().winSize().height - tabBackground_->position().y;
    const float halfHeight = tabBackground_->contentSize().height / 2;
    // With a half height of 450 and 360 points of room the scale is 0.8, and it stops at 0.5
    // however short the window is. The scroller, being a child, shrinks along with the picture.
    if (halfHeight > 0 && room < halfHeight) tabBackground_->setScale(std::max(0.5f, room / halfHeight));
    addChild(tabBackground_, 1);

    const std::vector<std::string>& items = list(tab);
    const float h = contentHeight(items.size());
    auto container = eng::Node::create();
    scroller_ = BoScrollview::create(eng::Size(600, 870), container);
    if (!scroller_) return;
    scroller_->setDirection(eng::ScrollDirection::Vertical);
    scroller_->setContentSize(eng::Size(600, h));
    // The unscaled size is the right one here, since the scroller is placed in the picture's own
    // space. For a picture 640 x 1000 the 600 x 870 view stands at (20, 55), and its top at 925 is
    // 75 under the edge.
    eng::Size bg = tabBackground_->contentSize();
    // Its top edge at 75 points under the background's top, centred across it.
    scroller_->setPosition(bg.width / 2 - 300, bg.height - 75 - 870);
    for (size_t i = 0; i < items.size(); ++i) container->addChild(tile(tab, i, items[i], h));
    // From the first row: the top of the content at the top of the view.
    scroller_->setContentOffset(scroller_->minContainerOffset());
    tabBackground_->addChild(scroller_);
}

// Makes one tile as a menu holding a single button. The button's tag tells onBigPhoto() what was
// tapped: a picture's number, 778 plus the position for a locked ending, or kLockedTag for another
// locked picture.
eng::RefPtr<eng::Node> PhotoAlbumLayer::tile(int tab, size_t index, const std::string& value, float contentH) {
    const int number = KivUtils::intOf(value);
    eng::RefPtr<MenuItemSpriteScaleScroll> button;
    auto open = [this](eng::MenuItem& item) {
        // A tile scrolled out of the view is hidden, not gone: it must not open under the tabs or the tips.
        if (scroller_) {
            // Both corners are taken to world space, so the comparison holds when the background
            // is scaled and the content is scrolled. The tile's centre decides: a tile showing
            // less than half its height at the edge ignores the tap.
            eng::Vec2 a = scroller_->convertToWorldSpace({0, 0});
            eng::Vec2 b = scroller_->convertToWorldSpace({scroller_->viewSize().width, scroller_->viewSize().height});
            eng::Vec2 centre = item.convertToWorldSpace({item.contentSize().width / 2, item.contentSize().height / 2});
            if (!eng::Rect(a, eng::Size(b.x - a.x, b.y - a.y)).contains(centre)) return;
        }
        onBigPhoto(item.tag());
    };
    if (number != 0) {
        std::string thumb = "cg/cg_" + std::to_string(number) + "s.jpg";
        button = MenuItemSpriteScaleScroll::itemFromNormalSprite(eng::Sprite::create(thumb), eng::Sprite::create(thumb),
                                                                 nullptr, open);
        // onBigPhoto() reads every tag from kEndingTagBase up as a locked ending, so picture
        // numbers have to stay below 778.
        button->setTag(number);
    } else {
        auto lockImage = [&] {
            auto lock = eng::Sprite::create("album_lock.png");
            if (tab != kTabEnding) return lock;
            // A catalogue longer than the name list leaves the extra endings without a name
            // instead of reading past the end.
            std::string name = index < endingNames_.size() ? endingNames_[index] : std::string();
            std::vector<std::string> lines = KivUtils::split(name, "/");
            // Tile points in grid units, centred across the tile; two lines stand a little
            // higher and closer than one would, so the second stays inside the tile's border.
            for (size_t k = 0; k < lines.size(); ++k) {
                auto label = eng::TextLabel::create(lines[k], "Helvetica", 24);
                label->setColor({46, 115, 162});
                label->setAnchorPoint({0.5f, 0.5f});
                // A single line stands at 13 grid units; two lines stand at 23 and 10.
                label->setPosition(lines.size() == 1 ? KivStatic::sprs(40, 13)
                                                     : KivStatic::sprs(40, 23 - 13 * static_cast<int>(k)));
                lock->addChild(label);
            }
            return lock;
        };
        // Called twice because the normal and the pressed state each need a node of their own: a
        // node can have just one parent.
        button = MenuItemSpriteScaleScroll::itemFromNormalSprite(lockImage(), lockImage(), nullptr, open);
        button->setTag(tab == kTabEnding ? kEndingTagBase + static_cast<int>(index) : kLockedTag);
    }
    // Three columns, filled row by row from the top of the content. Index 4 is column 1 of row 1:
    // x = 1.5 x 188 + 18 = 300, the middle of the 600-point view, and y lies 282 points below the
    // top.
    button->setPosition((static_cast<float>(index % 3) + 0.5f) * kTile + 18,
                        contentH - (static_cast<float>(index / 3) + 0.5f) * kTile);
    auto menu = eng::Menu::create({button});
    menu->setPosition(0, 0);
    return menu;
}

// ---------------------------------------------------------------- the full-window picture

void PhotoAlbumLayer::onBigPhoto(int tag) {
    gameManager->playEffect(2);
    // The sound has played by now, even for a locked tile. The state check allows one pop-up at a
    // time, so a second tap cannot overwrite the members that the close methods use to remove the
    // first.
    if (tag == kLockedTag || tag == 0 || alertState_ != kNothingOpen) return;
    if (tag >= kEndingTagBase) {
        alertState_ = kHintOpen;
        hint_ = MaskLayer::createWithPriority(-130);
        hint_->setContentSize(eng::Director::instance().winSize());
        eng::Size win = eng::Director::instance().winSize();
        // This test takes the tag itself, while conditionLines() below takes the ending's number,
        // which is tag - 777: the first ending has tag 778 and number 1.
        const bool special = isSpecialEnding(tag);
        auto panel = eng::Sprite::create(special ? "bg_popup2.png" : "bg_popup1.png");
        panel->setPosition(win.width / 2, win.height / 2);
        hint_->addChild(panel);
        if (special) {
            auto label = eng::TextLabel::create(Strings::get("album.special"), "Helvetica-Bold", 30);
            label->setColor(kHintColor);
            label->setPosition(KivStatic::sprs(125, 94));
            panel->addChild(label);
        } else {
            // Attribute lines two to a row, then the wider "love" and "times" lines one to a row.
            int row = 0, column = 0;
            for (const std::string& line : conditionLines(tag - 777)) {
                // Wide lines are recognised by the wording that conditionLines() gives them, so a
                // change to those formats must be made here too.
                const bool wide = line.find(" love>") != std::string::npos || line.find(" times>") != std::string::npos;
                // A wide line cannot share a row. After three attributes the third stands alone on
                // the left of row 1, and a following "love" line moves to row 2, at height 130.
                if (wide && column != 0) {
                    ++row;
                    column = 0;
                }
                auto label = eng::TextLabel::create(line, "Helvetica-Bold", 20, eng::Size(wide ? 400 : 200, 40),
                                                    eng::HAlign::Left, eng::VAlign::Center);
                label->setColor(kHintColor);
                label->setAnchorPoint({0, 0.5f});
                label->setPosition(KivStatic::sprs(column == 0 ? 26 : 120, 170 - 20 * row));
                panel->addChild(label);
                if (wide || column == 1) {
                    ++row;
                    column = 0;
                } else {
                    column = 1;
                }
            }
        }
        auto ok = PopupPanel::button("button_gotta.png", [this] { onCloseHideAlert(); });
        ok->setPosition(KivStatic::sprs(120, 40));
        auto menu = MenuX::createWithPriority(-130, ok);
        menu->setPosition(0, 0);
        panel->addChild(menu);
        addChild(hint_, 100);
        return;
    }
    alertState_ = kPictureOpen;
    eng::Size win = eng::Director::instance().winSize();
    std::string picture = "cg/cg_" + std::to_string(tag) + ".jpg";
    // The picture is itself the close button: a tap anywhere on it ends the view.
    auto big = eng::MenuItemSprite::create(eng::Sprite::create(picture), eng::Sprite::create(picture),
                                           [this](eng::MenuItem&) {
                                               gameManager->playEffect(2);
                                               onCloseBigPhoto();
                                           });
    big->setTag(tag);
    big->setPosition(win.width / 2, win.height / 2);
    big->setScale(0);
    // The fade is run on the menu item, and the opacity has to reach the sprite inside it for the
    // picture to fade in.
    big->setCascadeOpacity(true);
    big->setOpacity(0);
    big->runAction(eng::Spawn::create({eng::ScaleTo::create(0.5, 1.0f), eng::FadeIn::create(0.5)}));
    bigPhotoMenu_ = MenuX::createWithPriority(-130, big);
    bigPhotoMenu_->setPosition(0, 0);
    addChild(bigPhotoMenu_, 100);

    // The one-second wait lets the picture finish its half-second entrance first; the button then
    // overshoots to 1.1, dips to 0.95 and settles at its full size.
    auto popLater = [](eng::Node* node) {
        node->setScale(0);
        node->runAction(eng::Sequence::create({eng::Delay::create(1.0), eng::ScaleTo::create(0.1, 1.1f),
                                               eng::ScaleTo::create(0.05, 0.95f), eng::ScaleTo::create(0.01, 1.0f)}));
    };
    auto save = PopupPanel::button("button_saveto.png", [this, tag] { savePic(tag); });
    save->setTag(tag);
    save->setPosition(win.width / 2, 188);
    popLater(save.get());
    auto share = PopupPanel::button("button_share.png", [this, tag] { sharePic(tag); });
    share->setTag(tag);
    share->setPosition(win.width / 2, 288);
    popLater(share.get());
    // Lies over the picture and listens at -131, before the picture's -130, so a tap on save or
    // share is not taken as a tap that closes the picture.
    saveShareMenu_ = MenuX::createWithPriority(-131, save, share);
    saveShareMenu_->setPosition(0, 0);
    addChild(saveShareMenu_, 100);
}

void PhotoAlbumLayer::savePic(int picture) { Zorvan_android::c2d_savePhotoablum(picture); }

void PhotoAlbumLayer::sharePic(int picture) { Zorvan_android::c2d_sharepic(picture); }

// Resetting the state is what lets the next tile open. Both menus go together, since the buttons
// act on the picture being shown.
void PhotoAlbumLayer::onCloseBigPhoto() {
    alertState_ = kNothingOpen;
    if (bigPhotoMenu_) bigPhotoMenu_->removeFromParent();
    if (saveShareMenu_) saveShareMenu_->removeFromParent();
    bigPhotoMenu_ = nullptr;
    saveShareMenu_ = nullptr;
}

// ---------------------------------------------------------------- the locked endings' hints

bool PhotoAlbumLayer::isSpecialEnding(int tag) {
    // These are tile tags, not ending numbers: "781" is the ending at position 3, whose row in the
    // ending table is 4.
    static const char* const kSpecial[] = {"781", "784", "786", "793", "809", "811",
                                           "812", "813", "814", "815", "816", "817"};
    std::string text = std::to_string(tag);
    for (const char* s : kSpecial)
        if (text == s) return true;
    return false;
}

// Turns one row of the ending table into readable lines. Attributes and the other conditions are
// gathered apart, so the order shown does not depend on where they stand in the row. An ending
// without a row gives no lines.
std::vector<std::string> PhotoAlbumLayer::conditionLines(int endingID) const {
    std::vector<std::string> attributes, others;
    const eng::Value& row = gameManager->endingTable.get(std::to_string(endingID));
    if (!row.isDictionary()) return attributes;
    const eng::Dictionary& conditions = row.asDictionary();
    const eng::Dictionary names = eng::PropertyList::readDictionary("AttributeName.plist");
    const std::vector<std::string> characters = texts(eng::PropertyList::readArray("charactername.plist"));
    const std::vector<std::string> classes = texts(eng::PropertyList::readArray("classname.plist"));
    // The table counts characters and classes from 1, so callers pass v - 1; a position outside
    // the list gives an empty name.
    auto nameAt = [](const std::vector<std::string>& list, int position) {
        return position >= 0 && position < static_cast<int>(list.size()) ? list[position] : std::string();
    };
    std::string line;
    for (const auto& [key, value] : conditions) {
        const int v = value.asInt();
        if (v == 0) continue;
        if (const eng::Value* name = names.find(key)) {
            // The sign picks the direction and is then dropped: 120 reads "Name>120" and -30 reads
            // "Name<30". Zero was skipped above as no condition.
            line = eng::format(v >= 1 ? "%s>%i" : "%s<%i", name->asString().c_str(), std::abs(v));
            attributes.push_back(line);
        } else if (key == "others_num") {
            // The threshold comes from the separate "opinion" entry of the same row, halved and
            // rounded up: 45 becomes 23.
            int hearts = static_cast<int>(std::ceil(conditions.get("opinion").asDouble() * 0.5));
            line = eng::format("%s love>%i", nameAt(characters, v - 1).c_str(), hearts);
            others.push_back(line);
        } else if (key == "class") {
            // Here too the count sits in a second entry, "num", while "class" says which class is
            // meant.
            line = eng::format("%s times>%i", nameAt(classes, v - 1).c_str(),
                               conditions.get("num").asInt());
            others.push_back(line);
        }
    }
    // onBigPhoto() sets attributes in two columns, so they come first and the full-width lines
    // follow without breaking up the pairs.
    attributes.insert(attributes.end(), others.begin(), others.end());
    return attributes;
}

void PhotoAlbumLayer::onCloseHideAlert() {
    alertState_ = kNothingOpen;
    if (hint_) hint_->removeFromParent();
    hint_ = nullptr;
}

// ---------------------------------------------------------------- leaving

void PhotoAlbumLayer::onBackKey() {
    // The key undoes one step at a time: an open picture closes first, and another press leaves
    // the album. While a hint is open the key does nothing, and the hint's own button closes it.
    switch (alertState_) {
        case kNothingOpen: onBackToTitleLayer(); break;
        case kPictureOpen: onCloseBigPhoto(); break;
        default: break;
    }
}

void PhotoAlbumLayer::onBackToTitleLayer() {
    // Keeps a second tap on the tabs or the back button from acting while the scene is being
    // replaced.
    tabMenu_->setEnabled(false);
    eng::Director::instance().replaceScene(TitleLayer::scene());
}
