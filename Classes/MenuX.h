// A menu whose touch priority is chosen by its caller, so that popups can lay menus at their own
// level (-128, -129, -130) over a screen's menus. Depends on the engine's Menu, which registers
// for touches before its items enter and swallows the touches it claims.
#pragma once

#include <vector>

#include "eng/Menu.h"

class MenuX : public eng::Menu {
public:
    // The items are taken in order up to the first missing one, which ends the list; a missing
    // first item gives no menu (and a log line).
    static eng::RefPtr<MenuX> createWithPriority(int priority, const std::vector<eng::RefPtr<eng::MenuItem>>& items);
    template <class... Items>
    static eng::RefPtr<MenuX> createWithPriority(int priority, const eng::RefPtr<eng::MenuItem>& first,
                                                 const Items&... more) {
        return createWithPriority(priority, std::vector<eng::RefPtr<eng::MenuItem>>{first, more...});
    }

    explicit MenuX(int priority);
};
