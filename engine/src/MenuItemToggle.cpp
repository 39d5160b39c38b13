// MenuItemToggle: only the selected sub-item is a child, so only it is drawn and found by drivers.
#include "eng/MenuItemToggle.h"

#include "eng/Log.h"

namespace eng {

RefPtr<MenuItemToggle> MenuItemToggle::create(const std::vector<RefPtr<MenuItem>>& subItems, Callback callback) {
    return make<MenuItemToggle>(subItems, std::move(callback));
}

MenuItemToggle::MenuItemToggle(const std::vector<RefPtr<MenuItem>>& subItems, Callback callback)
    : MenuItem(std::move(callback)) {
    setCascadeOpacity(true);
    setCascadeColor(true);
    for (const auto& item : subItems) addSubItem(item);
}

void MenuItemToggle::addSubItem(const RefPtr<MenuItem>& item) {
    if (!item) return;
    item->setEnabled(isEnabled());
    subItems_.push_back(item);
    if (selectedIndex_ < 0) show(0);
}

MenuItem* MenuItemToggle::selectedItem() const {
    if (selectedIndex_ < 0 || selectedIndex_ >= static_cast<int>(subItems_.size())) return nullptr;
    return subItems_[static_cast<size_t>(selectedIndex_)].get();
}

void MenuItemToggle::setSelectedIndex(int index) {
    if (index < 0 || index >= static_cast<int>(subItems_.size())) {
        logf("MenuItemToggle: no state %d (it has %zu)", index, subItems_.size());
        return;
    }
    show(index);
}

void MenuItemToggle::show(int index) {
    if (index == selectedIndex_) {
        setContentSize(selectedItem()->contentSize());  // the state may have been resized
        return;
    }
    if (MenuItem* old = selectedItem()) {
        old->unselect();
        removeChild(old, false);  // kept in subItems_ with its actions, to come back later
    }
    selectedIndex_ = index;
    MenuItem* item = selectedItem();
    // The toggle is as large as its state on show; the sub-item fills it.
    item->setAnchorPoint({0, 0});
    item->setPosition(0, 0);
    setContentSize(item->contentSize());
    addChild(item);
    if (isSelected()) item->select();
}

void MenuItemToggle::setEnabled(bool on) {
    MenuItem::setEnabled(on);
    for (auto& item : subItems_) item->setEnabled(on);
}

void MenuItemToggle::select() {
    MenuItem::select();
    if (MenuItem* item = selectedItem()) item->select();
}

void MenuItemToggle::unselect() {
    MenuItem::unselect();
    if (MenuItem* item = selectedItem()) item->unselect();
}

void MenuItemToggle::activate() {
    if (!isEnabled()) return;
    if (!subItems_.empty()) show((selectedIndex_ + 1) % static_cast<int>(subItems_.size()));
    MenuItem::activate();
}

std::string MenuItemToggle::pictureName() const {
    MenuItem* item = selectedItem();
    return item ? item->pictureName() : std::string();
}

}  // namespace eng
