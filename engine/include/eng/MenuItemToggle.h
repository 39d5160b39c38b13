// A menu item that cycles through sub-items (its states): it shows the selected sub-item only,
// and a tap moves on to the next one (after the last, the first) before it calls back.
// Depends on MenuItem; the sub-items are any menu items, usually MenuItemImage.
#pragma once

#include <vector>

#include "eng/MenuItem.h"

namespace eng {

class MenuItemToggle : public MenuItem {
public:
    static RefPtr<MenuItemToggle> create(const std::vector<RefPtr<MenuItem>>& subItems, Callback callback = {});
    MenuItemToggle(const std::vector<RefPtr<MenuItem>>& subItems, Callback callback);

    void addSubItem(const RefPtr<MenuItem>& item);
    const std::vector<RefPtr<MenuItem>>& subItems() const { return subItems_; }
    size_t subItemCount() const { return subItems_.size(); }

    int selectedIndex() const { return selectedIndex_; }  // -1 while there are no sub-items
    // An index out of range logs one line and changes nothing. Does not call back; takes the
    // size of the state again even when it is already on show.
    void setSelectedIndex(int index);
    MenuItem* selectedItem() const;

    void setEnabled(bool on) override;
    void select() override;
    void unselect() override;
    void activate() override;

    std::string pictureName() const override;

private:
    void show(int index);

    std::vector<RefPtr<MenuItem>> subItems_;
    int selectedIndex_ = -1;
};

}  // namespace eng
