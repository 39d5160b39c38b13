// The base of every menu item: an enabled and a selected state, a tag (the node's) and a callback
// run when the item is activated. Menus decide when to select, unselect and activate.
// Depends on Node; subclasses show images (MenuItemSprite) or switch sub-items (MenuItemToggle).
#pragma once

#include <functional>

#include "eng/Node.h"

namespace eng {

class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem&)>;

    static RefPtr<MenuItem> create(Callback callback = {});
    explicit MenuItem(Callback callback = {});

    virtual void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    bool hasCallback() const { return static_cast<bool>(callback_); }

    // The finger went down on the item or came back onto it.
    virtual void select();
    // The finger left the item, was lifted or the touch was cancelled.
    virtual void unselect();
    // The finger was lifted over the item: calls back when the item is enabled.
    virtual void activate();

    // The content rectangle in the parent's (the menu's) space; the area that takes touches.
    Rect rect() const { return boundingBox(); }

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace eng
