// MenuItem: state flags and a callback that may drop the item, its menu or its scene.
#include "eng/MenuItem.h"

namespace eng {

RefPtr<MenuItem> MenuItem::create(Callback callback) { return make<MenuItem>(std::move(callback)); }

MenuItem::MenuItem(Callback callback) : callback_(std::move(callback)) {
    // Screens place buttons by their centres.
    setAnchorPoint({0.5f, 0.5f});
}

void MenuItem::select() { selected_ = true; }

void MenuItem::unselect() { selected_ = false; }

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove this item or replace its own callback; both must outlive the call.
    RefPtr<MenuItem> keep(this);
    Callback callback = callback_;
    callback(*this);
}

}  // namespace eng
