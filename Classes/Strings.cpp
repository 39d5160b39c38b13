// The table of player texts and the choice of language. The Chinese column is the game's original
// wording where it has one (kept character for character, full-width marks and all), and a plain
// translation for the texts added since.
#include "Strings.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "eng/Log.h"

namespace {

struct Entry {
    const char* key;
    const char* english;
    const char* chinese;  // "" where the English serves both
};

const Entry kTable[] = {
    // title
    {"title.quit", "Are you sure you want to leave this lovely game?", "請注意：\n您確定要退出如此可\n愛的遊戲嗎？"},
    {"title.newGameCaution", "Caution: your previous game progress will be replaced, continue?", ""},
    // settings pop-up: the volume rows
    {"settings.music", "Music", "音樂"},
    {"settings.effects", "Effects", "音效"},
    // save and load
    {"load.saved", "Saved!", "Save complete！"},
    {"load.empty", "This slot is empty.", "Archive no content！"},
    {"load.replaceCaution", "Caution: your previous game progress will be replaced, continue?", ""},
    {"load.autosaveEmpty", "Empty: the game saves here by itself each time she comes home.", "空的：每次回家時遊戲會自動存在這裡。"},
    // reading an event: its buttons, its history, the reading speeds of the settings
    {"reader.history", "History", "記錄"},
    {"reader.auto", "Auto", "自動"},
    {"reader.skip", "Skip", "快進"},
    {"reader.close", "Close", "關閉"},
    {"reader.historyEmpty", "Nothing has been said yet.", "還沒有說過話。"},
    {"reader.narration", "Story", "旁白"},
    {"reader.chosen", "Chosen", "已選"},
    {"settings.textSpeed", "Text speed", "文字速度"},
    {"settings.autoSpeed", "Auto speed", "自動速度"},
    {"settings.textSpeedNote", "Text speed is for captions; spoken pages show at once.", "文字速度只用於字幕；對話整頁即時顯示。"},
    {"speed.slow", "Slow", "慢"},
    {"speed.normal", "Normal", "普通"},
    {"speed.fast", "Fast", "快"},
    {"speed.instant", "Instant", "立即"},
    // stores
    {"store.bought", "Purchased!", ""},
    {"mystical.tooPoor", "Sorry~\nyou do not have\nenough gold left", "對不起~\n您的金幣餘\n额不足了"},
    {"mystical.bought", "Purchase complete!", "購買成功！"},
    // wardrobe and album
    {"wardrobe.noFit", "Sorry, size does not fit!", ""},
    {"album.special", "Explore these special \n endings by yourself.", ""},
    // tasks
    {"tasks.congratulation", "Congratulations!", "Congratulation！"},
    {"tasks.goldReceived", "%d gold coins received!", "%i gold goins received！"},
    // home
    {"home.videoFatigue", "The video took %d fatigue off her.", "观看广告减少您%d疲劳度"},
    {"home.videoTitle", "Note", "提示"},
    {"home.freeWhat", "a video: less fatigue", "看影片：減少疲勞"},
    {"home.age", "age %d", "%d歲"},
    {"home.fatigue", "Fatigue %s", "疲勞 %s"},
    {"gift.today", "today's gift", "今天的禮物"},
    {"gift.dayGold", "%d gold", "%d金幣"},
    {"gift.run", "Play on each day in a row: day 7 gives %d gold!", "連續每天遊玩：第七天送%d金幣！"},
    // planner
    {"planner.perDay", "/day", "/天"},
    {"planner.hintFirst", "Tap a day of the first ten days, then choose what she does.", "點一下前十天中的一天，再選擇她要做什麼。"},
    {"planner.hintSecond", "Now tap a day of the middle ten days.", "現在點一下中間十天中的一天。"},
    {"planner.hintThird", "Now tap a day from the 21st on.", "現在點一下二十一日以後的一天。"},
    {"planner.hintDone", "All planned! Tap Confirm to start the month.", "都安排好了！點「確認」開始這個月。"},
    {"planner.locked", "Locked", "未開放"},
    // the first month's guide
    {"guide.plan", "Welcome home! Tap Plan to choose what she does this month.", "歡迎回家！點「計劃」安排她這個月做什麼。"},
    {"guide.day", "Tap one of the pulsing days to plan that third of the month.", "點一下跳動的日子，安排這三分之一個月。"},
    {"guide.category", "Lessons teach, jobs earn gold, rest takes fatigue away. Pick one.", "上課學習，打工賺錢，休息消除疲勞。選一個吧。"},
    {"guide.tile", "Each card says its price a day and what it raises and lowers. Tap one.", "每張卡片寫著每天的價錢和增減的屬性。點一張吧。"},
    {"guide.locked", "This one is still locked. Tap OK and choose another.", "這個還沒開放。點「OK」再選別的。"},
    {"guide.confirm", "All three thirds are planned. Tap Confirm to start the month.", "三段都安排好了。點「確認」開始這個月。"},
    {"guide.watch", "The days now pass on their own. Watch how she grows!", "日子會自己過去。看看她的成長吧！"},
    {"guide.gift", "A gift comes each day you play. Tap Collect.", "每天遊玩都有禮物。點「領取」。"},
    {"guide.out", "Tap Out to visit the town's store. Enjoy your years together!", "點「外出」去鎮上的商店。祝你們共度美好時光！"},
};

Strings::Language current = Strings::Language::English;

const std::map<std::string, const Entry*>& index() {
    static const std::map<std::string, const Entry*> byKey = [] {
        std::map<std::string, const Entry*> m;
        for (const Entry& e : kTable) m[e.key] = &e;
        return m;
    }();
    return byKey;
}

// The formats hold one "%d" (or the original's "%i"); anything else is shown as written.
std::string fill(const std::string& pattern, const std::string& value) {
    for (const char* mark : {"%d", "%i", "%s"}) {
        size_t at = pattern.find(mark);
        if (at != std::string::npos) return pattern.substr(0, at) + value + pattern.substr(at + 2);
    }
    return pattern;
}

}  // namespace

const std::string& Strings::get(const std::string& key) {
    static std::map<std::string, std::string> texts[2];
    std::map<std::string, std::string>& cache = texts[current == Language::Chinese ? 1 : 0];
    auto found = cache.find(key);
    if (found != cache.end()) return found->second;
    auto entry = index().find(key);
    std::string text;
    if (entry == index().end()) {
        eng::logWarningf("no player text is called \"%s\"", key.c_str());
        text = key;
    } else {
        const Entry& e = *entry->second;
        text = current == Language::Chinese && *e.chinese ? e.chinese : e.english;
    }
    return cache.emplace(key, text).first->second;
}

std::string Strings::format(const std::string& key, long long number) { return fill(get(key), std::to_string(number)); }

std::string Strings::format(const std::string& key, const std::string& text) { return fill(get(key), text); }

void Strings::setLanguage(Language language) { current = language; }

Strings::Language Strings::language() { return current; }

bool Strings::parse(const std::string& name, Language& out) {
    std::string lower;
    for (char c : name) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower == "en" || lower == "english" || lower.rfind("en_", 0) == 0 || lower == "c" || lower == "posix") {
        out = Language::English;
        return true;
    }
    if (lower == "zh" || lower == "chinese" || lower.rfind("zh_", 0) == 0 || lower.rfind("zh-", 0) == 0) {
        out = Language::Chinese;
        return true;
    }
    return false;
}

Strings::Language Strings::fromLocale(const std::string& locale) {
    return locale.rfind("zh", 0) == 0 ? Language::Chinese : Language::English;
}

Strings::Language Strings::fromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return fromLocale(value);
    }
    return Language::English;
}

std::vector<std::string> Strings::keys() {
    std::vector<std::string> all;
    for (const Entry& e : kTable) all.push_back(e.key);
    return all;
}
