// The planner's item tile: sticker, price of a day on the tag across its top, and below the sticker
// the name of its reward row and what a period of it raises and lowers. The price digits are the
// bright strip for jobs and for lessons whose group is at the top level, the plain one otherwise.
// Depends on Player (classDic), KivStatic and the engine's labels.
#include "ClassSprite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "KivStatic.h"
#include "EventLayer.h"
#include "KivUtils.h"
#include "Player.h"
#include "Strings.h"
#include "eng/TextBackend.h"
#include "eng/TextFormat.h"

namespace {
constexpr int kTopLevel = 4;
const char kFont[] = "Helvetica-Bold";
constexpr float kTextWidth = 98;      // points of a line under the sticker, clear of the card's edge
constexpr float kEffectSize = 13;     // points of the lines of rises and falls
constexpr float kPriceRoom = 78;      // points of the tag right of the coin
const eng::Color3 kNameColour(70, 41, 41);
const eng::Color3 kRaiseColour(46, 122, 60);
const eng::Color3 kLowerColour(176, 58, 46);
const eng::Color3 kGrayColour(130, 120, 116);

float lineWidth(const std::string& text, float size) {
    eng::TextStyle style;
    style.font = kFont;
    style.fontSize = size;
    eng::TextBackend* backend = eng::TextBackend::current();
    return (backend ? backend->measure(text, style) : eng::FallbackTextMetrics::measure(text, style)).width;
}

// One line at `size` points, or smaller until it fits the width under the sticker.
eng::RefPtr<eng::TextLabel> line(const std::string& text, float size, eng::Color3 colour, float y) {
    float width = lineWidth(text, size);
    if (width > kTextWidth && width > 0) size = std::max(9.0f, std::floor(size * kTextWidth / width));
    auto label = eng::TextLabel::create(text, kFont, size);
    label->setColor(colour);
    label->setPosition(ClassSprite::kWidth / 2, y);
    return label;
}

// The middle of a change: "3" is 3, "2|6" is 4; 0 for anything else.
double meanOf(const std::string& field) {
    std::vector<std::string> bounds = KivUtils::split(field, "|");
    if (bounds.empty() || field.empty()) return 0;
    double sum = 0;
    for (const std::string& b : bounds) sum += std::atof(b.c_str());
    return sum / static_cast<double>(bounds.size());
}
}  // namespace

eng::RefPtr<ClassSprite> ClassSprite::newWithStickerTagGoldNumGray(int key, int gold, bool gray) {
    return eng::make<ClassSprite>(key, gold, gray);
}

int ClassSprite::pictureNumber(int key) {
    if (isLesson(key)) return (key - 1) / 4 * 4 + 1;
    if (key >= 30 && key <= 47) return key / 2 * 2;
    return key;
}

std::string ClassSprite::stickerPicture(int key, bool gray) {
    return eng::format(gray ? "aclass/aclass_%i_2.png" : "aclass/aclass_%i.png", pictureNumber(key));
}

ClassSprite::ClassSprite(int key, int gold, bool gray) : key_(key), gray_(gray) {
    setPicture("button_classbg1.png");
    const float r = static_cast<float>(KivStatic::r());

    // The sticker and the price tag keep their places from the tile's top edge; the words go below.
    const float top = contentSize().height > 0 ? contentSize().height : kHeight;
    sticker_ = eng::Sprite::create(stickerPicture(key, gray));
    sticker_->setPosition(KivStatic::sprs(29, 0).x, top - 76);  // below the tag, so the price reads on plain card
    addChild(sticker_, 1);

    auto coin = eng::Sprite::create("img_classprice.png");
    coin->setPosition(KivStatic::sprs(8, 0).x, top - 18);
    addChild(coin, 2);

    bool bright = isJob(key);
    if (isLesson(key) && player) {
        const eng::Value& group = player->classDic.get(std::to_string(pictureNumber(key)));
        bright = !group.asArray().empty() && group.asArray()[0].asInt() == kTopLevel;
    }
    price_ = eng::DigitLabel::create(std::to_string(shownAmount(key, gold)),
                                     bright ? "number_classprice.png" : "number_classprice2.png", 12 * r, 16 * r, '0');
    price_->setAnchorPoint({0, 0.5f});
    price_->setPosition(KivStatic::sprs(15, 0).x, top - 18);
    addChild(price_, 2);
    // A large price is drawn smaller rather than past its tag, with room left for "/day".
    auto perDay = eng::TextLabel::create(Strings::get("planner.perDay"), kFont, 13);
    perDay->setColor(kNameColour);
    perDay->setAnchorPoint({0, 0.5f});
    const float room = kPriceRoom - perDay->contentSize().width - 2;
    const float digits = price_->contentSize().width;
    if (digits > room && digits > 0) price_->setScale(room / digits);
    perDay->setPosition(price_->position().x + std::min(digits, room) + 2, top - 18);
    addChild(perDay, 2);
}

void ClassSprite::showDetails(const std::string& name, const std::pair<std::string, std::string>& effects,
                              const std::string& unlock) {
    for (auto* old : {&name_, &raises_, &lowers_}) {
        if (*old) (*old)->removeFromParent();
        *old = nullptr;
    }
    name_ = line(name, 16, gray_ ? kGrayColour : kNameColour, 53);
    addChild(name_, 2);
    if (!unlock.empty()) {
        // What opens a locked item, under its name, as large as the card's lower part allows.
        const eng::Size box(kTextWidth + 6, 40);  // clear of the card's rounded edge
        const float size = EventLayer::fittedFontSizeIn(unlock, kFont, box, 15, 11);
        auto hint = eng::TextLabel::create(unlock, kFont, size, box, eng::HAlign::Center, eng::VAlign::Center);
        hint->setColor(kLowerColour);
        hint->setPosition(kWidth / 2, 24);
        raises_ = hint;
        addChild(raises_, 2);
        return;
    }
    raises_ = line(effects.first, kEffectSize, gray_ ? kGrayColour : kRaiseColour, 34);
    lowers_ = line(effects.second, kEffectSize, gray_ ? kGrayColour : kLowerColour, 17);
    addChild(raises_, 2);
    addChild(lowers_, 2);
}

std::pair<std::string, std::string> ClassSprite::effectLines(const eng::Dictionary& row, const eng::Dictionary& names) {
    struct Change {
        std::string name;
        double amount;
    };
    std::vector<Change> rises, falls;
    double fatigue = 0;
    for (const auto& [key, shown] : names) {
        if (key == "goldChange") continue;
        const double amount = meanOf(row.get(key).asString());
        if (amount == 0) continue;
        if (key == "tired") {
            fatigue = amount;
            continue;
        }
        (amount > 0 ? rises : falls).push_back({shown.asString(), std::fabs(amount)});
    }
    auto largestFirst = [](const Change& a, const Change& b) { return a.amount > b.amount; };
    std::stable_sort(rises.begin(), rises.end(), largestFirst);
    std::stable_sort(falls.begin(), falls.end(), largestFirst);
    // Fatigue: a rise is a cost, shown after the falls; rest takes it away, shown after the gains.
    const std::string tired = names.get("tired").asString();
    if (fatigue > 0 && !tired.empty()) falls.push_back({tired, -1});
    // Taking fatigue away is what rest is for: it leads the gains.
    if (fatigue < 0 && !tired.empty()) rises.insert(rises.begin(), {tired, -1});
    // As many as fit one line at full size, largest first (always the largest one).
    auto join = [](const std::vector<Change>& list, bool rising) {
        std::string text;
        for (const Change& change : list) {
            const bool fatigueRow = change.amount < 0;
            const std::string sign = fatigueRow ? (rising ? "-" : "+") : (rising ? "+" : "-");
            std::string longer = text + (text.empty() ? "" : " ") + sign + change.name;
            if (!text.empty() && lineWidth(longer, kEffectSize) > kTextWidth) break;
            text = longer;
        }
        return text;
    };
    return {join(rises, true), join(falls, false)};
}
