// A menu: a full-window layer holding menu items that takes targeted touches at a priority fixed
// at creation (-128 unless told), swallows the touches it claims, and presses, drags and activates
// its items. Depends on Layer, MenuItem and the director's TouchDispatcher.
#pragma once

#include <vector>

#include "eng/Layer.h"
#include "eng/MenuItem.h"
#include "eng/TouchDispatcher.h"

namespace eng {

class Menu : public Layer, public TouchHandler {
public:
    // Empty entries in the list are skipped.
    static RefPtr<Menu> create(const std::vector<RefPtr<MenuItem>>& items = {});
    static RefPtr<Menu> createWithPriority(int priority, const std::vector<RefPtr<MenuItem>>& items = {});
    explicit Menu(int priority = TouchDispatcher::kDefaultMenuPriority);

    int priority() const { return priority_; }
    // A disabled menu claims no touch; a press in progress ends without activating.
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    void addItem(const RefPtr<MenuItem>& item);
    void addItem(const RefPtr<MenuItem>& item, int zOrder, int tag);
    // The topmost enabled, visible item under a point of the running scene, if any.
    MenuItem* itemAt(Vec2 worldPoint);
    // The item the finger holds now (none between touches or while it is off every item).
    MenuItem* pressedItem() const { return pressed_.get(); }

    // Stack the items, centred on the menu, top to bottom / left to right in child order,
    // `padding` points apart.
    void alignItemsVertically(float padding = 5);
    void alignItemsHorizontally(float padding = 5);

    void onEnter() override;
    void onExit() override;

    bool onTouchBegan(Touch& touch) override;
    void onTouchMoved(Touch& touch) override;
    void onTouchEnded(Touch& touch) override;
    void onTouchCancelled(Touch& touch) override;
    bool wouldClaimTouchAt(Vec2 location) override;

private:
    bool isShownOnScreen() const;
    std::vector<MenuItem*> items();
    void endPress();

    int priority_;
    bool enabled_ = true;
    bool registered_ = false;
    bool tracking_ = false;      // a touch this menu claimed is still down
    int touchId_ = 0;            // that touch
    RefPtr<MenuItem> pressed_;   // held so an item removed mid-press can still be unselected
};

}  // namespace eng
