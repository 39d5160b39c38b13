// StateLayer: the panel's identity block, attribute rows and relationship hearts, and the way home.
// Depends on GameManager, Player, KivStatic, TipsLayer, MenuItemSpriteScale, LoadingLayer,
// MainLayer and the engine's sprites, digit and text labels.
#include "StateLayer.h"

#include <algorithm>

#include "GameManager.h"
#include "KivStatic.h"
#include "LoadingLayer.h"
#include "MainLayer.h"
#include "MenuItemSpriteScale.h"
#include "Player.h"
#include "TipsLayer.h"
#include "eng/Director.h"
#include "eng/DigitLabel.h"
#include "eng/Menu.h"
#include "eng/TextLabel.h"

namespace {

// Builds a status page once, in init(), from the player's data as it stands at that moment;
// nothing here refreshes it later. The static helpers turn plain values into picture names and bar
// lengths, and the three add methods place the results on panel_, which therefore has to exist
// first. The player is only read, apart from the task entry init() may set. Both ways out disable
// closeMenu_ and replace the scene.
constexpr int kButtonTap = 2;


}  // namespace

// The order is part of the layout: addAttributes() derives column and line from the index, and
// gives the first row a bar picture of its own. Inserting a row moves all rows after it to the
// other column.
const std::vector<StateLayer::AttributeRow>& StateLayer::attributeRows() {
    static const std::vector<AttributeRow> rows = {
        {"tired", "number_stat1.png"},        {"brains", "number_stat1.png"},      {"physical_power", "number_stat1.png"},
        {"force", "number_stat1.png"},        {"proper_pride", "number_stat1.png"}, {"magic", "number_stat3.png"},
        {"feel", "number_stat3.png"},         {"glamour", "number_stat3.png"},     {"thoughtfulness", "number_stat3.png"},
        {"temperament", "number_stat1.png"},  {"sin", "number_stat1.png"},         {"morality", "number_stat1.png"},
        {"popularity", "number_stat1.png"},
    };
    return rows;
}

// The index also selects the place on the panel and the number in the stranger's picture, so
// reordering the slots has to go together with kPlaces and the "bg_statcha" pictures.
const std::vector<std::string>& StateLayer::relationshipSlots() {
    static const std::vector<std::string> slots = {"girl1Feel", "boy1Feel", "girl2Feel",
                                                   "boy2Feel",  "girl3Feel", "boy3Feel"};
    return slots;
}

std::vector<std::string> StateLayer::heartPictures(int value) {
    std::vector<std::string> hearts;
    if (value <= 0) return hearts;
    // Integer division rounds up here: 5 gives 3 hearts, the last one then swapped for the half
    // heart, and 4 gives 2 whole ones. The smallest value reaching this line is 1, which gives one
    // heart, so back() has an element.
    const int n = (value + 1) / 2;
    hearts.assign(static_cast<size_t>(n), "stat_heart.png");
    if (value % 2 == 1) hearts.back() = "stat_heart2.png";
    return hearts;
}

float StateLayer::heartStep(size_t hearts) {
    const float step = static_cast<float>(KivStatic::sprs(kHeartStep, 0).x);
    if (hearts <= kHeartsAtFullStep) return step;
    // More hearts than the slot holds side by side: they close up within the same width.
    return step * static_cast<float>(kHeartsAtFullStep - 1) / static_cast<float>(hearts - 1);
}

float StateLayer::barFraction(int value) {
    if (value <= 0) return 0;
    // 250 fills half of the bar, 10 would fill 0.02 and is raised to 0.08, and 700 is held at 1.
    // Between 500 and 999 only the digits still tell values apart.
    return std::max(kSmallestBar, std::min(1.0f, static_cast<float>(value) / kBarFull));
}

std::string StateLayer::facePicture(const std::string& slot, int ageGroup) {
    // The friends' characters: the girls grow up with her (a portrait per age group), the boys not.
    static const std::pair<const char*, int> kCharacters[] = {{"girl1Feel", 7}, {"girl2Feel", 8}, {"girl3Feel", 9},
                                                              {"boy1Feel", 4},  {"boy2Feel", 5},  {"boy3Feel", 6}};
    for (const auto& [key, character] : kCharacters) {
        if (slot != key) continue;
        // Only characters from 7 up have a picture per age group. The clamp keeps the name within
        // the three groups: "girl2Feel" at group 2 gives "xt_8_2.png", and a group of 0 is treated
        // as 1.
        if (character >= 7) return "xt_" + std::to_string(character) + "_" + std::to_string(std::clamp(ageGroup, 1, 3)) + ".png";
        return "xt_" + std::to_string(character) + ".png";
    }
    // A slot name outside the table yields an empty picture name.
    return {};
}

std::string StateLayer::bloodPicture(const std::string& bloodType) {
    if (bloodType == "A") return "img_blood_a.png";
    if (bloodType == "B") return "img_blood_b.png";
    if (bloodType == "AB") return "img_blood_ab.png";
    // Every text other than the three above ends here, an empty one included.
    return "img_blood_o.png";
}

eng::RefPtr<eng::Scene> StateLayer::scene() {
    auto scene = eng::Scene::create();
    if (auto layer = create()) scene->addChild(layer);
    return scene;
}

eng::RefPtr<StateLayer> StateLayer::create() {
    auto layer = eng::make<StateLayer>();
    if (!layer->init()) return nullptr;
    return layer;
}

bool StateLayer::init() {
    Player& p = *getPlayer();
    // Only a task still at 0 is raised to 1, so opening the page again does not set back a task
    // that holds another value.
    if (p._TaskDic.get("1").asInt() == 0) p._TaskDic.set("1", "1");

    setBackKeyEnabled(true);
    const eng::Size win = eng::Director::instance().winSize();
    auto background = eng::Sprite::create("bg_2.jpg");
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background);
    panel_ = eng::Sprite::create("bg_statnew.png");
    panel_->setPosition(win.width / 2, win.height / 2);
    addChild(panel_);
    if (auto tips = TipsLayer::create()) addChild(tips, 1);

    auto close = MenuItemSpriteScale::itemFromNormalSprite(eng::Sprite::create("button_close.png"),
                                                           eng::Sprite::create("button_close.png"), this,
                                                           &StateLayer::onClose);
    close->setPosition(KivStatic::sprs(300, 460));
    // Kept in a member because both onClose() and onBackKey() have to switch it off.
    closeMenu_ = eng::Menu::create({close});
    closeMenu_->setPosition(0, 0);
    panel_->addChild(closeMenu_, 2);

    addIdentity();
    addAttributes();
    addRelationships();
    return true;
}

void StateLayer::addIdentity() {
    const Player& p = *getPlayer();
    auto name = eng::TextLabel::create(p.name, "Helvetica-Bold", 16.0f * static_cast<float>(KivStatic::r()));
    name->setColor(eng::Color3(125, 57, 54));
    name->setAnchorPoint({0.5f, 0.5f});
    name->setPosition(KivStatic::sprs(190, 440));
    panel_->addChild(name);

    auto portrait = eng::Sprite::create("stat_headpic" + std::to_string(p.getAgeGroup()) + ".png");
    portrait->setPosition(KivStatic::sprs(74, 406));
    panel_->addChild(portrait);

    panel_->addChild(KivStatic::digits(std::to_string(p.age), "number_age.png", 10, 16, {0.5f, 0.5f}, KivStatic::sprs(148, 404)));
    // The anchor at the right edge makes one-digit and two-digit numbers end at the same place;
    // the day below is set the same way.
    panel_->addChild(
        KivStatic::digits(std::to_string(p.birth_months), "number_birth.png", 10, 16, {1, 0.5f}, KivStatic::sprs(203, 404)));
    panel_->addChild(
        KivStatic::digits(std::to_string(p.birth_days), "number_birth.png", 10, 16, {1, 0.5f}, KivStatic::sprs(235, 404)));

    auto blood = eng::Sprite::create(bloodPicture(p.bloodtype));
    blood->setPosition(KivStatic::sprs(282, 404));
    panel_->addChild(blood);
}

void StateLayer::addAttributes() {
    const Player& p = *getPlayer();
    const std::vector<AttributeRow>& rows = attributeRows();
    for (size_t index = 0; index < rows.size(); ++index) {
        // Counted from 1, so odd rows go to the right column and even rows to the left, two to a
        // line. Row 1 sits at x 239 and row 2 at x 107, both at y 352; row 13 is on the right at y
        // 352 - 18 * 6 = 244.
        const int i = static_cast<int>(index) + 1;
        // Read as 64 bits and capped before the cast, so a huge stored value shows as 999 instead
        // of wrapping. There is no lower limit: a negative value keeps its digits.
        const long long raw = p.dataDict.get(rows[index].key).asInt64();
        const int v = static_cast<int>(std::min<long long>(raw, kAttributeCap));
        // Both columns start on the same row, clear of the identity block above them.
        const int y = kFirstRowY - kRowStep * ((i - 1) / 2);
        panel_->addChild(
            KivStatic::digits(std::to_string(v), rows[index].digits, 8, 12, {1, 0.5f}, KivStatic::sprs(107 + 132 * (i % 2), y)));
        auto bar = eng::Sprite::create(i == 1 ? "img_stat_pl.png" : "img_stat.png");
        // Anchored at its left edge, so scaling shortens the bar from the right and its start
        // stays in line with the others.
        bar->setAnchorPoint({0, 0.5f});
        bar->setPosition(KivStatic::sprs(114 + 132 * (i % 2), y));
        // A negative value (data out of range) shows an empty bar rather than one drawn backwards;
        // the bar is full at kBarFull, and any value above 0 shows at least a sliver.
        bar->setScaleX(barFraction(v));
        panel_->addChild(bar);
    }
}

void StateLayer::addRelationships() {
    const Player& p = *getPlayer();
    // One pair of grid coordinates per entry of relationshipSlots(), in the same order; a seventh
    // slot would need a seventh pair, as the loop does not check this table's length.
    static const int kPlaces[6][2] = {{46, 196}, {190, 196}, {46, 144}, {190, 144}, {46, 96}, {190, 96}};
    const std::vector<std::string>& slots = relationshipSlots();
    // The number of entries, not their keys, limits the loop: with two entries only the first two
    // slots are drawn.
    const size_t known = p.opinionDict.size();
    for (size_t index = 0; index < slots.size() && index < known; ++index) {
        const int j = static_cast<int>(index) + 1;
        const int v = p.opinionDict.get(slots[index]).asInt();
        // At 0 a single picture stands for the whole card, so face and hearts are skipped.
        if (v == 0) {
            auto stranger = eng::Sprite::create("bg_statcha" + std::to_string(j) + ".png");
            stranger->setPosition(KivStatic::sprs(kPlaces[index][0], kPlaces[index][1]));
            panel_->addChild(stranger);
            continue;
        }
        // A friend she has met: her or his face, and the hearts of the friendship in rows of five
        // (grey ones for a friend who has turned cold).
        auto face = eng::Sprite::create(facePicture(slots[index], p.getAgeGroup()));
        face->setScale(kFaceScale);
        face->setPosition(KivStatic::sprs(kPlaces[index][0] - 20, kPlaces[index][1] - 6));
        panel_->addChild(face);
        // heartPictures() returns nothing for negative values, so the size is passed and the sign
        // comes back as the tint below: -3 shows two grey hearts, the second a half.
        const std::vector<std::string> hearts = heartPictures(std::abs(v));
        // Two cards to a line: slot 1 starts at (84, 183), slot 2 at (221, 183) and slot 3 at (84,
        // 135).
        const eng::Vec2 first = KivStatic::sprs(84 + 137 * ((j - 1) % 2), 183 - 48 * ((j - 1) / 2));
        const float step = static_cast<float>(KivStatic::sprs(kHeartStep, 0).x);
        for (size_t h = 0; h < hearts.size(); ++h) {
            auto heart = eng::Sprite::create(hearts[h]);
            // A value of 14 gives 7 hearts: the first five fill row 0, and the sixth starts again
            // at the left, 24 points higher. kHeartRowStep is already in points and so does not
            // pass through sprs(), unlike the step.
            const size_t row = h / kHeartsAtFullStep;
            heart->setPosition(first.x + step * static_cast<float>(h % kHeartsAtFullStep),
                               first.y + static_cast<float>(row) * kHeartRowStep);
            if (v < 0) heart->setColor(eng::Color3(150, 150, 160));
            panel_->addChild(heart);
        }
    }
}

void StateLayer::onClose(eng::MenuItem* sender) {
    (void)sender;
    getGameManager()->playEffect(kButtonTap);
    // Disabled before the scene is replaced, so a second tap cannot start the exit again.
    closeMenu_->setEnabled(false);
    eng::Director::instance().replaceScene(LoadingLayer::sceneWithTargetScene(kTargetMain));
}

void StateLayer::onBackKey() {
    getGameManager()->playEffect(kButtonTap);
    closeMenu_->setEnabled(false);
    // The back key goes straight to the main scene, while the close button passes through the
    // loading screen.
    eng::Director::instance().replaceScene(MainLayer::scene());
}
