// TaskLayer: the page, the list of task cells, the collect pop-up and the way back home.
// Depends on GameManager, Player, KivStatic, MaskLayer, MenuX, TipsLayer, PopInAction, MainLayer,
// SceneRegistry and the engine's table view, labels and menus.
#include "TaskLayer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "GameManager.h"
#include "KivStatic.h"
#include "KivUtils.h"
#include "Strings.h"
#include "MainLayer.h"
#include "MaskLayer.h"
#include "MenuItemSpriteScale.h"
#include "MenuX.h"
#include "Player.h"
#include "PopInAction.h"
#include "TipsLayer.h"
#include "eng/Director.h"
#include "eng/MenuItemImage.h"
#include "eng/TextLabel.h"

namespace {

// Shows the player's tasks as a scrolling list and pays out the gold of those achieved. The state
// of each task is a string in the player's _TaskDic: "0" is still open, "1" is achieved and not
// yet paid, "-1" is paid. addTaskTableView() turns that dictionary into items_, and the table then
// asks this screen for its cells through cellCount() and cellAtIndex(). A tap on a cell's button
// leads to onComplete(), which pays, saves and builds the list anew behind a pop-up.
constexpr int kButtonTap = 2;
const char kFont[] = "Helvetica-Bold";
constexpr eng::Color3 kTitleColour(34, 134, 184);
constexpr eng::Color3 kTextColour(108, 66, 66);
constexpr float kDetailsWidth = 300, kDetailsHeight = 80;  // points
constexpr float kDetailsFontSize = 26, kSmallestDetailsFontSize = 16;
constexpr float kTitleOverlap = 45;  // points of the page's top edge under the title

// Anchored at the middle of its left edge, so `at` is where the text begins and a longer text
// grows to the right.
eng::RefPtr<eng::TextLabel> label(const std::string& text, float size, eng::Color3 colour, eng::Vec2 at) {
    auto l = eng::TextLabel::create(text, kFont, size);
    l->setColor(colour);
    l->setAnchorPoint({0, 0.5f});
    l->setPosition(at);
    return l;
}

// The description in its box; a long one is set smaller until all of it fits.
eng::RefPtr<eng::TextLabel> detailsLabel(const std::string& text) {
    float size = kDetailsFontSize;
    // Height 0 leaves the label free to grow downwards, so that the loop below can measure how
    // tall the wrapped text really is.
    auto l = eng::TextLabel::create(text, kFont, size, eng::Size(kDetailsWidth, 0), eng::HAlign::Left,
                                    eng::VAlign::Center);
    // Goes down one point at a time from 26 and stops at 16 at the latest, after ten steps, even
    // if the text is still taller than 80.
    while (l->contentSize().height > kDetailsHeight && size > kSmallestDetailsFontSize) {
        size -= 1;
        l->setFontSize(size);
    }
    // Fixed only after measuring: from here the label reports the box's height and centres its
    // text vertically in it.
    l->setBoxSize(eng::Size(kDetailsWidth, kDetailsHeight));
    l->setColor(kTextColour);
    l->setAnchorPoint({0, 0.5f});
    l->setPosition(30, 70);
    return l;
}

// Gives -1 for a key that is not a plain number, which listItems() then skips. At most six digits
// are accepted, so the value stays at or below 999999 and fits an int.
int taskNumber(const std::string& key) {
    for (char c : key) {
        if (c < '0' || c > '9') return -1;
    }
    int number = -1;
    return key.size() <= 6 && KivUtils::readInt(key, number) ? number : -1;
}

}  // namespace

eng::RefPtr<eng::Scene> TaskLayer::scene() {
    auto scene = eng::Scene::create();
    if (auto layer = create()) scene->addChild(layer);
    return scene;
}

// A layer whose init() fails is dropped here, and scene() then returns a scene without it.
eng::RefPtr<TaskLayer> TaskLayer::create() {
    auto layer = eng::make<TaskLayer>();
    if (!layer->init()) return nullptr;
    return layer;
}

TaskLayer::TaskLayer() = default;

TaskLayer::~TaskLayer() {
    // The table calls back into this screen; it must not outlive it.
    if (table_) {
        table_->setDataSource(nullptr);
        table_->setDelegate(nullptr);
    }
}

// Builds from back to front, and the list comes last because addTaskTableView() places it by the
// size of page_ and adds it there.
bool TaskLayer::init() {
    setBackKeyEnabled(true);
    const eng::Size win = eng::Director::instance().winSize();
    auto background = eng::Sprite::create("bg_0.png");
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background);

    page_ = eng::Sprite::create("bg_ward.png");
    page_->setPosition(KivStatic::spr(160, 250));
    // On a short window the page (and the list on it) shrinks to lie between the tips strip and
    // just under the title, as it does by itself on the tall one.
    const float pageHeight = page_->contentSize().height;
    const float top = win.height - kTitleOverlap, bottom = KivStatic::spr(0, 39).y;
    if (pageHeight > 0 && top - bottom < pageHeight) {
        // The list and the close button are children of the page and shrink with it. A page 1000
        // high with 800 free between the two edges gets scale 0.8 and is centred between them.
        page_->setScale((top - bottom) / pageHeight);
        page_->setPosition(win.width / 2, (top + bottom) / 2);
    }
    addChild(page_);

    auto title = eng::Sprite::create("task_title.png");
    title->setAnchorPoint({0.5f, 1});
    title->setPosition(win.width / 2, win.height);
    addChild(title);
    if (auto tips = TipsLayer::create()) addChild(tips, 2);

    auto close = MenuItemSpriteScale::itemFromNormalSprite(eng::Sprite::create("button_close.png"),
                                                           eng::Sprite::create("button_close.png"), this,
                                                           &TaskLayer::onCloseTaskLayer);
    // The page is wider than the window: its corner button is kept whole within the window.
    eng::Vec2 corner = KivStatic::sprs(330, 485);
    const float scale = page_->scale();
    const float pageLeft = page_->position().x - page_->contentSize().width * scale / 2;
    const float inset = (close->contentSize().width / 2 + 4) * scale;
    // Turns the window's right edge into the page's own coordinates and keeps the button left of
    // it. With a window 640 wide, an unscaled page 700 wide centred at 320 and a button 60 wide,
    // pageLeft is -30 and the inset 34, so x is at most 640 - 34 + 30 = 636.
    corner.x = std::min(corner.x, (win.width - inset - pageLeft) / scale);
    close->setPosition(corner);
    closeMenu_ = MenuX::createWithPriority(-129, close);
    page_->addChild(closeMenu_, 1);

    addTaskTableView();
    return true;
}

// Achieved tasks come first, then open ones, each group in order of number, with a spacer at the
// end. Any other state is left out, which is how a paid task ("-1") disappears from the list.
std::vector<int> TaskLayer::listItems(const eng::Dictionary& tasks) {
    std::vector<int> achieved, open;
    for (const auto& [key, state] : tasks) {
        const int n = taskNumber(key);
        if (n < 0) continue;
        const std::string s = state.asString();
        if (s == "1") achieved.push_back(n);
        if (s == "0") open.push_back(n);
    }
    // Sorted as numbers, so 10 follows 9; as text it would come before 2.
    std::sort(achieved.begin(), achieved.end());
    std::sort(open.begin(), open.end());
    std::vector<int> items = achieved;
    items.insert(items.end(), open.begin(), open.end());
    items.push_back(kSpacer);
    return items;
}

void TaskLayer::addTaskTableView() {
    getGameManager()->pressedListItem = nullptr;
    // The old table is cut off from this screen before it is removed, so it cannot call back while
    // items_ is being replaced.
    if (table_) {
        table_->setDataSource(nullptr);
        table_->setDelegate(nullptr);
        table_->removeFromParent();
        table_ = nullptr;
    }
    // Has to be filled before reloadData() below, since the table's questions about count and
    // cells are answered from it.
    items_ = listItems(getPlayer()->_TaskDic);
    table_ = eng::TableView::create(nullptr, eng::Size(kListWidth, kListHeight));
    if (!table_) return;
    table_->setDirection(eng::ScrollDirection::Vertical);
    table_->setDelegate(this);
    table_->setDataSource(this);
    table_->setAnchorPoint({0.5f, 1});
    const eng::Size page = page_->contentSize();
    table_->setPosition(page.width / 2, page.height - 75);
    page_->addChild(table_);
    table_->reloadData();
}

int TaskLayer::cellCount(eng::TableView& table) {
    (void)table;
    return static_cast<int>(items_.size());
}

eng::Size TaskLayer::uniformCellSize(eng::TableView& table) {
    (void)table;
    return {kCellWidth, kCellHeight};
}

eng::RefPtr<eng::TableViewCell> TaskLayer::cellAtIndex(eng::TableView& table, int index) {
    eng::RefPtr<eng::TableViewCell> cell = table.dequeueCell();
    if (!cell) cell = eng::TableViewCell::create();
    // A reused cell still carries the contents of the row it showed before, which would lie under
    // the new ones.
    cell->removeAllChildren();
    const int count = static_cast<int>(items_.size());
    // With the items 2, 5, 1 and the spacer, count is 4: index 3 gives position 0, task 2 at the
    // top, and index 0 gives position 3, the spacer, which stays an empty cell at the bottom.
    const int at = count - index - 1;  // the table fills from the bottom; the first item is on top
    if (at < 0 || at >= count || items_[static_cast<size_t>(at)] == kSpacer) return cell;

    const int n = items_[static_cast<size_t>(at)];
    const std::string key = std::to_string(n);
    const eng::Dictionary& row = getGameManager()->taskTable.get(key).asDictionary();
    auto ground = eng::Sprite::create("task_bg.png");
    ground->setPosition(260, 84);
    cell->addChild(ground);
    ground->addChild(label(row.get("title").asString(), 30, kTitleColour, {30, 124}));
    ground->addChild(detailsLabel(row.get("details").asString()));
    ground->addChild(label(row.get("gold").asString(), 26, kTextColour, {412, 124}));

    auto collect = eng::MenuItemImage::create("task_finish.png", "task_finish.png", "task_finish_1.png",
                                              MenuItemSpriteScale::bindHandler(this, &TaskLayer::onComplete));
    // The tag is how onComplete() learns which task was tapped.
    collect->setTag(n);
    collect->setPosition(430, 62);
    // An open task shows its button greyed with the third picture and takes no tap.
    collect->setEnabled(getPlayer()->_TaskDic.get(key).asString() != "0");
    // Below the pop-up's mask (-129), so that a list rebuilt under the pop-up stays behind it.
    auto menu = eng::Menu::create({collect});
    menu->setPosition(0, 0);
    ground->addChild(menu);
    return cell;
}

// Nothing happens on a tap on the cell itself; collecting goes through its button.
void TaskLayer::cellTouched(eng::TableView& table, eng::TableViewCell& cell) {
    (void)table;
    (void)cell;
}

void TaskLayer::onComplete(eng::MenuItem* sender) {
    GameManager* manager = getGameManager();
    manager->playEffect(kButtonTap);
    Player& p = *getPlayer();
    const std::string key = std::to_string(sender ? sender->tag() : 0);
    // Only an achieved task pays: a second tap before the list is rebuilt finds it paid.
    if (p._TaskDic.get(key).asString() != "1") return;
    // Marked as paid before the pop-up and the gold, so a repeated call for this task stops at the
    // check above.
    p._TaskDic.set(key, "-1");
    const int gold = manager->taskTable.get(key).asDictionary().get("gold").asInt();

    const float r = static_cast<float>(KivStatic::r());
    // Only one pop-up is held at a time; an earlier one makes way for the new one.
    if (alert_) alert_->removeFromParent();
    alert_ = MaskLayer::createWithPriority(-129);
    alert_->setPosition(KivStatic::spr(160, 240));
    auto popup = eng::Sprite::create("bg_popup1.png");
    popup->setPosition(0, 0);
    auto title = eng::TextLabel::create(Strings::get("tasks.congratulation"), kFont, 23 * r, eng::Size(180 * r, 60 * r),
                                        eng::HAlign::Center, eng::VAlign::Center);
    title->setColor(kTextColour);
    title->setPosition(KivStatic::sprs(125, 145));
    popup->addChild(title);
    auto amount = eng::TextLabel::create(Strings::format("tasks.goldReceived", gold), kFont, 17 * r, eng::Size(180 * r, 50 * r), eng::HAlign::Center,
                                         eng::VAlign::Center);
    amount->setColor(kTextColour);
    amount->setPosition(KivStatic::sprs(125, 95));
    popup->addChild(amount);
    auto ok = MenuItemSpriteScale::itemFromNormalSprite(eng::Sprite::create("button_gotta.png"),
                                                        eng::Sprite::create("button_gotta.png"), this,
                                                        &TaskLayer::onCloseAlert);
    ok->setPosition(KivStatic::sprs(120, 40));
    popup->addChild(MenuX::createWithPriority(-129, ok));
    alert_->addChild(popup);
    addChild(alert_, 100);
    PopInAction::run(*popup);

    p.addGoldNum(gold);
    // Comes after both the paid mark and the gold, so that one save holds the two together. Saved
    // in between, a reloaded game could have the task paid without its gold.
    p.saveProfile(0);
    // Done last, because it takes away the table with the tapped button in it; `sender` is not
    // used after this.
    addTaskTableView();
}

// Also called by onBackKey() with a null sender. Clearing alert_ is what tells the back key that
// no pop-up is open.
void TaskLayer::onCloseAlert(eng::MenuItem* sender) {
    (void)sender;
    getGameManager()->playEffect(kButtonTap);
    if (alert_) alert_->removeFromParent();
    alert_ = nullptr;
}

void TaskLayer::onCloseTaskLayer(eng::MenuItem* sender) {
    (void)sender;
    getGameManager()->playEffect(kButtonTap);
    // Keeps a second tap on the button from asking for another change of scene.
    closeMenu_->setEnabled(false);
    eng::Director::instance().replaceScene(MainLayer::scene());
}

// Steps back one level at a time: with the pop-up open the first press closes it, and the next one
// leaves for home.
void TaskLayer::onBackKey() {
    if (alert_) {
        onCloseAlert(nullptr);
        return;
    }
    onCloseTaskLayer(nullptr);
}
