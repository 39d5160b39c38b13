// The photo album: event, holiday and ending pictures in three tabs of a drag scroller; seen
// pictures as thumbnails that open full-window (with save and share through the host), unseen
// ones locked, and a locked ending telling the conditions that lead to it.
// Depends on BOLayer, GameObject, GameManager, Player, the widgets, Zorvan_android, TitleLayer.
#pragma once

#include <string>
#include <vector>

#include "BOLayer.h"
#include "BoScrollview.h"
#include "GameObject.h"
#include "MaskLayer.h"
#include "MenuX.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"

class PhotoAlbumLayer : public BOLayer, private GameObject {
public:
    enum AlertState : int { kNothingOpen = 0, kHintOpen = 1, kPictureOpen = 2 };
    static constexpr int kLockedTag = -1;
    static constexpr int kEndingTagBase = 778;  // a locked ending at position i has tag 778 + i
    static constexpr float kTile = 188;         // points between tiles
    static constexpr int kTabEvent = 1, kTabHoliday = 2, kTabEnding = 3;

    // `showAll` shows every picture as seen (for review), without touching the album.
    static eng::RefPtr<eng::Scene> scene(bool showAll = false);
    explicit PhotoAlbumLayer(bool showAll = false);

    void loadImageArray();
    void onPhotoAlbum(int tab);
    void onBigPhoto(int tag);
    void savePic(int picture);
    void sharePic(int picture);
    void onCloseBigPhoto();
    void onCloseHideAlert();
    void onBackToTitleLayer();

    // The scroller's content height for a list of n elements: (n div 3 + 1.5) x 188.
    static float contentHeight(size_t count);
    // The condition lines of a locked ending, in the order they are shown.
    std::vector<std::string> conditionLines(int endingID) const;
    // The endings whose conditions are left for the player to find.
    static bool isSpecialEnding(int tag);

    int alertState() const { return alertState_; }
    int currentTab() const { return tab_; }
    const std::vector<std::string>& list(int tab) const;
    BoScrollview* scroller() const { return scroller_.get(); }

    void onEnter() override;
    void onBackKey() override;

private:
    eng::RefPtr<eng::Node> tile(int tab, size_t index, const std::string& value, float contentH);

    bool showAll_ = false;
    int alertState_ = kNothingOpen;
    int tab_ = 0;
    std::vector<std::string> events_, holidays_, endings_;
    std::vector<std::string> endingNames_;
    std::vector<eng::RefPtr<eng::MenuItem>> tabButtons_;  // the three tabs, then the back button
    eng::RefPtr<MenuX> tabMenu_;
    eng::RefPtr<eng::Sprite> tabBackground_;
    eng::RefPtr<BoScrollview> scroller_;
    eng::RefPtr<MenuX> bigPhotoMenu_;
    eng::RefPtr<MenuX> saveShareMenu_;
    eng::RefPtr<MaskLayer> hint_;
};
