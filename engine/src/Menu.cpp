// Menu: registration while in the running scene, hit tests in the menu's space, press tracking.
#include "eng/Menu.h"

#include <algorithm>
#include <cmath>

#include "eng/Director.h"

namespace eng {

// Turns touches into presses of menu items. The menu is registered with the touch dispatcher from
// onEnter to onExit, and in that time it follows one touch by its id, from its beginning on an
// item to its end or cancellation. pressed_ is the item under that finger, or null once the finger
// has slid off, and itemAt makes the hit decisions. The align methods only place items around the
// centre of the menu.
RefPtr<Menu> Menu::create(const std::vector<RefPtr<MenuItem>>& items) {
    return createWithPriority(TouchDispatcher::kDefaultMenuPriority, items);
}

RefPtr<Menu> Menu::createWithPriority(int priority, const std::vector<RefPtr<MenuItem>>& items) {
    auto menu = make<Menu>(priority);
    for (const auto& item : items) menu->addItem(item);
    return menu;
}

Menu::Menu(int priority) : priority_(priority) {}

void Menu::addItem(const RefPtr<MenuItem>& item) {
    if (item) addChild(item);
}

void Menu::addItem(const RefPtr<MenuItem>& item, int zOrder, int tag) {
    if (item) addChild(item, zOrder, tag);
}

// ---------------------------------------------------------------- registration

void Menu::onEnter() {
    // Before the children enter, so that handlers inside the menu register after it, as a
    // popup's own menus must register after the popup's mask.
    Director::instance().touchDispatcher().addHandler(this, this, priority_, true);
    registered_ = true;
    Layer::onEnter();
}

void Menu::onExit() {
    if (registered_) Director::instance().touchDispatcher().removeHandler(this);
    registered_ = false;
    // No end will come for a touch in progress.
    endPress();
    Layer::onExit();
}

// ---------------------------------------------------------------- hit tests

bool Menu::isShownOnScreen() const {
    for (const Node* n = this; n; n = n->parent())
        if (!n->isVisible()) return false;
    return true;
}

std::vector<MenuItem*> Menu::items() {
    // Sorting first puts the list in draw order, which itemAt relies on when it walks it
    // backwards.
    sortChildrenIfNeeded();
    std::vector<MenuItem*> out;
    for (const auto& child : children())
        if (auto* item = dynamic_cast<MenuItem*>(child.get())) out.push_back(item);
    return out;
}

MenuItem* Menu::itemAt(Vec2 worldPoint) {
    if (!isShownOnScreen()) return nullptr;
    const Vec2 local = convertToNodeSpace(worldPoint);
    auto list = items();
    // Drawn last is on top.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        MenuItem* item = *it;
        // Hidden and disabled items are passed over, so an item beneath one can still be hit.
        if (item->isVisible() && item->isEnabled() && item->rect().contains(local)) return item;
    }
    return nullptr;
}

// ---------------------------------------------------------------- touches

void Menu::endPress() {
    // The press is cleared before unselect runs, so code reached from there sees no touch in
    // progress. The local reference keeps the item alive meanwhile.
    RefPtr<MenuItem> item = std::move(pressed_);
    pressed_ = nullptr;
    tracking_ = false;
    if (item) item->unselect();
}

bool Menu::onTouchBegan(Touch& touch) {
    // One finger at a time works a menu.
    if (!enabled_ || !isRunning() || tracking_) return false;
    MenuItem* item = itemAt(touch.location);
    if (!item) return false;
    tracking_ = true;
    touchId_ = touch.id;
    pressed_ = item;
    item->select();
    return true;
}

void Menu::onTouchMoved(Touch& touch) {
    if (!tracking_ || touch.id != touchId_) return;
    RefPtr<MenuItem> under(enabled_ ? itemAt(touch.location) : nullptr);
    // Tracking goes on while the finger is off the items, so it may slide back or on to another
    // item, which then becomes the pressed one.
    if (under == pressed_) return;
    RefPtr<MenuItem> left = std::move(pressed_);
    pressed_ = under;
    if (left) left->unselect();
    // unselect may have led to endPress or another change of pressed_, so the new item is selected
    // only if it is still the pressed one.
    if (under && pressed_ == under) under->select();
}

void Menu::onTouchEnded(Touch& touch) {
    if (!tracking_ || touch.id != touchId_) return;
    RefPtr<Menu> keep(this);  // the item's callback may remove this menu or its scene
    RefPtr<MenuItem> item = pressed_;
    // Tested before endPress clears the press. Letting go anywhere but on the pressed item
    // activates nothing.
    const bool over = enabled_ && item && itemAt(touch.location) == item.get();
    endPress();
    if (over) item->activate();
}

// Applies the same conditions as onTouchBegan but changes no state.
bool Menu::wouldClaimTouchAt(Vec2 location) {
    return enabled_ && isRunning() && !tracking_ && itemAt(location) != nullptr;
}

void Menu::onTouchCancelled(Touch& touch) {
    if (!tracking_ || touch.id != touchId_) return;
    endPress();
}

// ---------------------------------------------------------------- layout

void Menu::alignItemsVertically(float padding) {
    auto list = items();
    if (list.empty()) return;
    float total = padding * static_cast<float>(list.size() - 1);
    for (MenuItem* item : list) total += item->contentSize().height * std::fabs(item->scaleY());
    const Size size = contentSize();
    // With height 100, two items 20 high and padding 10, total is 50 and top is 75, so the centres
    // fall at 65 and 35.
    float top = size.height / 2 + total / 2;
    for (MenuItem* item : list) {
        // w and h keep the sign of the scale, so the anchor offset below also holds for flipped
        // items; the space taken up uses the absolute value.
        const float w = item->contentSize().width * item->scaleX();
        const float h = item->contentSize().height * item->scaleY();
        const float centreY = top - std::fabs(h) / 2;
        const Vec2 a = item->anchorPoint();
        item->setPosition(size.width / 2 + (a.x - 0.5f) * w, centreY + (a.y - 0.5f) * h);
        top -= std::fabs(h) + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    auto list = items();
    if (list.empty()) return;
    float total = padding * static_cast<float>(list.size() - 1);
    for (MenuItem* item : list) total += item->contentSize().width * std::fabs(item->scaleX());
    const Size size = contentSize();
    // With width 200, items 40 and 60 wide and padding 10, total is 110 and left is 45, so the
    // centres fall at 65 and 125.
    float left = size.width / 2 - total / 2;
    for (MenuItem* item : list) {
        const float w = item->contentSize().width * item->scaleX();
        const float h = item->contentSize().height * item->scaleY();
        const float centreX = left + std::fabs(w) / 2;
        const Vec2 a = item->anchorPoint();
        item->setPosition(centreX + (a.x - 0.5f) * w, size.height / 2 + (a.y - 0.5f) * h);
        left += std::fabs(w) + padding;
    }
}

}  // namespace eng
