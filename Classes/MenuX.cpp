// MenuX: building a menu at a given priority from a list that a missing item ends.
#include "MenuX.h"

#include "eng/Log.h"

eng::RefPtr<MenuX> MenuX::createWithPriority(int priority, const std::vector<eng::RefPtr<eng::MenuItem>>& items) {
    if (items.empty() || !items.front()) {
        eng::logf("MenuX: no first item, no menu at priority %d", priority);
        return nullptr;
    }
    auto menu = eng::make<MenuX>(priority);
    for (const auto& item : items) {
        if (!item) break;
        menu->addItem(item);
    }
    return menu;
}

MenuX::MenuX(int priority) : eng::Menu(priority) {}
