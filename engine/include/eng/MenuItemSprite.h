// A menu item drawn by image nodes: a normal, a selected and an optional disabled image, of which
// it shows the one that fits its state. Its content size is the normal image's.
// Depends on MenuItem; the images are any nodes (usually sprites) and become the item's children.
#pragma once

#include "eng/MenuItem.h"

namespace eng {

class MenuItemSprite : public MenuItem {
public:
    static RefPtr<MenuItemSprite> create(const RefPtr<Node>& normal, const RefPtr<Node>& selected,
                                         const RefPtr<Node>& disabled = nullptr, Callback callback = {});
    static RefPtr<MenuItemSprite> create(const RefPtr<Node>& normal, const RefPtr<Node>& selected,
                                         Callback callback);
    MenuItemSprite(const RefPtr<Node>& normal, const RefPtr<Node>& selected, const RefPtr<Node>& disabled,
                   Callback callback);

    // Replacing an image drops the old one; an empty normal image leaves the item blank and 0 by 0.
    void setNormalImage(const RefPtr<Node>& image);
    void setSelectedImage(const RefPtr<Node>& image);
    void setDisabledImage(const RefPtr<Node>& image);
    Node* normalImage() const { return normal_.get(); }
    Node* selectedImage() const { return selected_.get(); }
    Node* disabledImage() const { return disabled_.get(); }
    // The image on show now (none when the item has no image for its state).
    Node* shownImage() const;

    void setEnabled(bool on) override;
    void select() override;
    void unselect() override;

    // The picture of the image on show, so test drivers can find buttons by what they show.
    std::string pictureName() const override;

private:
    void replaceImage(RefPtr<Node>& slot, const RefPtr<Node>& image);
    void updateShownImage();

    RefPtr<Node> normal_;
    RefPtr<Node> selected_;
    RefPtr<Node> disabled_;
};

}  // namespace eng
